#pragma once

#include "platform/audio/AudioBackend.h"
#include "platform/audio/RecordingAudioBackend.h"

namespace plat {

// The process's audio output: SDL_mixer when an audio device opens (on first use), else the recording
// null device. Main thread only.
class AudioDevice {
public:
    [[nodiscard]] static AudioBackend& Current();
    // Switches to a fresh recording device, for tests; returns it.
    static RecordingAudioBackend& UseRecording();
    // Back to the state before first use.
    static void Reset();
};

} // namespace plat
