/*
 * Gives sound tests four small packaged clips in a temporary assets folder and a device that
 * records what is played.
 */
#pragma once

#include "platform/audio/AudioDevice.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/io/AppPaths.h"
#include "platform/io/FileSystem.h"
#include "platform/io/Resources.h"
#include "tests/support/FrameworkFixture.h"
#include "tests/support/TemporaryDirectory.h"

#include <string>
#include <vector>

namespace bingo::test {

// Packaged clips in a temporary assets folder, played on the recording device.
class SoundFixture : public FrameworkFixture {
protected:
    using Kind = plat::RecordingAudioBackend::Kind;
    using Clips = std::vector<std::string>;

    SoundFixture() {
        plat::AppPaths::SetStreamingAssetsPath(assets_.Path());
        for (const auto* clip : {"background", "bingo", "click", "numbers/b1"}) {
            WriteClip(clip);
        }
    }

    void WriteClip(const std::string& name) const {
        const auto file = assets_.Path() / "Sound" / (name + ".wav");
        ASSERT_TRUE(plat::FileSystem::CreateDirectories(file.parent_path()).IsOk());
        // The content is just the four letters that open a WAV file, with no audio data behind
        // them.
        ASSERT_TRUE(plat::FileSystem::WriteAtomically(file, "RIFF").IsOk());
    }

    plat::test::TemporaryDirectory assets_;
    // Member initialisers run before the constructor's body, so the recording device is chosen
    // before the clips are written.
    plat::RecordingAudioBackend& device_ = plat::AudioDevice::UseRecording();
};

} // namespace bingo::test
