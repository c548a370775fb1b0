/*
 * Remembers the voice of the clip last started, so that it can be stopped or queried later.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioDevice.h"

namespace plat {

void AudioSource::Play() {
    // Comes first because voice_ holds just one voice: overwriting it would leave a looping clip
    // with no way to stop it.
    Stop();
    if (clip_) {
        voice_ = AudioDevice::Current().Play(*clip_, loop_);
    }
}

void AudioSource::Stop() {
    if (voice_ != AudioBackend::kNoVoice) {
        AudioDevice::Current().Stop(voice_);
        voice_ = AudioBackend::kNoVoice;
    }
}

bool AudioSource::isPlaying() const {
    return voice_ != AudioBackend::kNoVoice && AudioDevice::Current().IsPlaying(voice_);
}

void AudioSource::PlayClipAtPoint(const AudioClip& clip, Vector3 position) {
    AudioDevice::Current().PlayOneShot(clip, position);
}

void AudioSource::OnDestroy() {
    Stop();
}

} // namespace plat
