#pragma once

#include "platform/audio/AudioBackend.h"
#include "platform/audio/RecordingAudioBackend.h"

namespace plat {

// The process's audio output: the recording null device until a program with a window opens the sound
// card (OpenOutput), so that headless runs and tests never play. Main thread only.
class AudioDevice {
public:
    [[nodiscard]] static AudioBackend& Current();
    // Plays through SDL_mixer on the default output device from now on; true when it opened. When none
    // opens the recording device stays.
    static bool OpenOutput();
    // Switches to a fresh recording device, for tests; returns it.
    static RecordingAudioBackend& UseRecording();
    // Back to the state before first use.
    static void Reset();
};

} // namespace plat
