/*
 * Plays clips through an AudioSource and reads back what reached the recording backend, so no
 * sound output is needed. The fixture puts that backend in place, then makes a clip and a source
 * on a new node. The tests compare recorded events by kind and clip name, and the number of voices
 * still playing.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioDevice.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/core/World.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace plat::test {
namespace {

using Kind = RecordingAudioBackend::Kind;
using Clips = std::vector<std::string>;

class AudioSourceTest : public ::testing::Test {
protected:
    ~AudioSourceTest() override {
        // The world goes first: a destroyed source stops its sound, and the device has to be there
        // for that.
        World::Instance().Reset();
        AudioDevice::Reset();
    }

    // Members are initialised in the order they are declared, so the recording device is current
    // before the source is made.
    RecordingAudioBackend& device_ = AudioDevice::UseRecording();
    Ref<AudioClip> music_{std::make_shared<AudioClip>("background", "background.wav")};
    Ref<AudioSource> source_ = World::Instance().CreateNode("Sounds")->AddComponent<AudioSource>();
};

TEST_F(AudioSourceTest, LoopPlaysUntilStopped) {
    source_->SetClip(music_);
    source_->SetLoop(true);
    source_->Play();
    EXPECT_TRUE(source_->isPlaying());

    source_->Stop();
    EXPECT_FALSE(source_->isPlaying());
    EXPECT_EQ(device_.Clips(Kind::Loop), Clips{"background"});
    EXPECT_EQ(device_.Clips(Kind::Stop), Clips{"background"});
}

TEST_F(AudioSourceTest, PlayingAgainRestartsOnOneVoice) {
    source_->SetClip(music_);
    source_->SetLoop(true);
    source_->Play();
    // The second Play stops the running voice before it starts again, which is why one Stop is
    // recorded.
    source_->Play();

    EXPECT_EQ(device_.playingCount(), 1U);
    EXPECT_EQ(device_.Clips(Kind::Stop), Clips{"background"});
}

TEST_F(AudioSourceTest, DestroyingTheSourceStopsItsSound) {
    source_->SetClip(music_);
    source_->SetLoop(true);
    source_->Play();

    World::Instance().DestroyImmediate(source_->node());

    EXPECT_EQ(device_.playingCount(), 0U);
}

TEST_F(AudioSourceTest, WithoutClipNothingPlays) {
    source_->Play();
    EXPECT_FALSE(source_->isPlaying());
    EXPECT_TRUE(device_.events().empty());
}

TEST_F(AudioSourceTest, OneShotsAreRecordedAndNotTracked) {
    AudioSource::PlayClipAtPoint(*music_, Vector3{});
    AudioSource::PlayClipAtPoint(*music_, Vector3{});

    EXPECT_EQ(device_.Clips(Kind::OneShot), (Clips{"background", "background"}));
    EXPECT_EQ(device_.playingCount(), 0U);
}

} // namespace
} // namespace plat::test
