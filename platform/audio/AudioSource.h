#pragma once

#include "platform/audio/AudioBackend.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"
#include "platform/io/AudioClip.h"

#include <utility>

namespace plat {

// Plays its clip on the current audio device, once or looping; stops when it is destroyed.
class AudioSource final : public Component {
public:
    [[nodiscard]] const Ref<AudioClip>& clip() const noexcept { return clip_; }
    void SetClip(Ref<AudioClip> clip) noexcept { clip_ = std::move(clip); }
    [[nodiscard]] bool loop() const noexcept { return loop_; }
    void SetLoop(bool loop) noexcept { loop_ = loop; }

    // Starts the clip from its beginning (stopping what this source played); nothing without a clip.
    void Play();
    void Stop();
    [[nodiscard]] bool isPlaying() const;

    // A one-shot on a short-lived voice that nobody tracks.
    static void PlayClipAtPoint(const AudioClip& clip, Vector3 position);

protected:
    void OnDestroy() override;

private:
    Ref<AudioClip> clip_;
    bool loop_ = false;
    AudioBackend::Voice voice_ = AudioBackend::kNoVoice;
};

} // namespace plat
