#include "platform/audio/AudioDevice.h"

#include "platform/audio/RecordingAudioBackend.h"
#include "tests/support/ScopedEnvironment.h"

#include <gtest/gtest.h>

namespace plat::test {
namespace {

bool IsRecording(AudioBackend& backend) {
    return dynamic_cast<RecordingAudioBackend*>(&backend) != nullptr;
}

// SDL's dummy audio driver opens on every machine, so that the output is there to be opened or not.
class AudioDeviceTest : public ::testing::Test {
protected:
    AudioDeviceTest() {
        environment_.Set("SDL_AUDIODRIVER", "dummy");
        AudioDevice::Reset();
    }
    ~AudioDeviceTest() override { AudioDevice::Reset(); }

    ScopedEnvironment environment_;
};

TEST_F(AudioDeviceTest, SoundStaysRecordedUntilTheOutputIsOpened) {
    EXPECT_TRUE(IsRecording(AudioDevice::Current())) << "a program without a window plays nothing";

    ASSERT_TRUE(AudioDevice::OpenOutput());
    AudioBackend& output = AudioDevice::Current();
    EXPECT_FALSE(IsRecording(output));
    EXPECT_TRUE(AudioDevice::OpenOutput());
    EXPECT_EQ(&AudioDevice::Current(), &output) << "an open output is kept";
}

} // namespace
} // namespace plat::test
