/*
 * Answers playback requests by logging them as events, without making a sound. A voice number is
 * an index into voiceClips_, which only grows, so numbers are not reused and Stop can still name
 * the clip.
 */
#include "platform/audio/RecordingAudioBackend.h"

namespace plat {

AudioBackend::Voice RecordingAudioBackend::Play(const AudioClip& clip, bool loop) {
    const auto voice = static_cast<Voice>(voiceClips_.size());
    voiceClips_.push_back(clip.name());
    if (loop) {
        looping_.insert(voice);
    }
    events_.push_back({loop ? Kind::Loop : Kind::Play, clip.name(), voice});
    return voice;
}

void RecordingAudioBackend::Stop(Voice voice) {
    // Rejects kNoVoice and numbers not handed out. A voice that has already ended passes, so
    // stopping it is still recorded.
    if (voice < 0 || voice >= static_cast<Voice>(voiceClips_.size())) {
        return;
    }
    looping_.erase(voice);
    events_.push_back({Kind::Stop, voiceClips_[static_cast<std::size_t>(voice)], voice});
}

bool RecordingAudioBackend::IsPlaying(Voice voice) const {
    // Only looping voices are in the set, so a clip played once reports false straight away.
    return looping_.contains(voice);
}

void RecordingAudioBackend::PlayOneShot(const AudioClip& clip, Vector3 /*position*/) {
    events_.push_back({Kind::OneShot, clip.name(), kNoVoice});
}

std::vector<std::string> RecordingAudioBackend::Clips(Kind kind) const {
    std::vector<std::string> clips;
    for (const auto& event : events_) {
        if (event.kind == kind) {
            clips.push_back(event.clip);
        }
    }
    return clips;
}

} // namespace plat
