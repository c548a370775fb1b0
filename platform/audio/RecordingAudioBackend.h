#pragma once

#include "platform/audio/AudioBackend.h"

#include <set>
#include <string>
#include <vector>

namespace plat {

// The null device: plays nothing and records every request, for tests and machines without sound. Looping
// voices play until stopped, others count as ended at once.
class RecordingAudioBackend final : public AudioBackend {
public:
    enum class Kind { Play, Loop, Stop, OneShot };

    struct Event {
        Kind kind;
        std::string clip;
        Voice voice;
    };

    [[nodiscard]] Voice Play(const AudioClip& clip, bool loop) override;
    void Stop(Voice voice) override;
    [[nodiscard]] bool IsPlaying(Voice voice) const override;
    void PlayOneShot(const AudioClip& clip, Vector3 position) override;

    [[nodiscard]] const std::vector<Event>& events() const noexcept { return events_; }
    // The clips of the events of that kind, in order.
    [[nodiscard]] std::vector<std::string> Clips(Kind kind) const;
    [[nodiscard]] std::size_t playingCount() const noexcept { return looping_.size(); }

private:
    std::vector<Event> events_;
    std::vector<std::string> voiceClips_;
    std::set<Voice> looping_;
};

} // namespace plat
