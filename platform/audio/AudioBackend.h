#pragma once

#include "platform/core/Vector3.h"
#include "platform/io/AudioClip.h"

namespace plat {

// Where sounds go: a voice plays one clip, once or looping, until it ends or is stopped.
class AudioBackend {
public:
    using Voice = int;
    static constexpr Voice kNoVoice = -1;

    AudioBackend() = default;
    AudioBackend(const AudioBackend&) = delete;
    AudioBackend& operator=(const AudioBackend&) = delete;
    virtual ~AudioBackend() = default;

    // kNoVoice when the clip cannot be played.
    [[nodiscard]] virtual Voice Play(const AudioClip& clip, bool loop) = 0;
    virtual void Stop(Voice voice) = 0;
    [[nodiscard]] virtual bool IsPlaying(Voice voice) const = 0;
    // A one-shot nobody tracks; one-shots overlap freely.
    virtual void PlayOneShot(const AudioClip& clip, Vector3 position) = 0;
};

} // namespace plat
