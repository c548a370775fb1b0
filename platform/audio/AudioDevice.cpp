/*
 * Owns the process's one audio backend. Current fills an empty slot with a recording backend;
 * OpenOutput and UseRecording put another in its place, which destroys the one before, so
 * references from Current must not be kept across them.
 */
#include "platform/audio/AudioDevice.h"

#include "platform/audio/MixerAudioBackend.h"

#include <memory>

namespace plat {
namespace {

std::unique_ptr<AudioBackend>& Backend() {
    static std::unique_ptr<AudioBackend> backend;
    return backend;
}

} // namespace

AudioBackend& AudioDevice::Current() {
    auto& backend = Backend();
    if (!backend) {
        backend = std::make_unique<RecordingAudioBackend>();
    }
    return *backend;
}

bool AudioDevice::OpenOutput() {
    if (dynamic_cast<MixerAudioBackend*>(Backend().get()) != nullptr) {
        return true;
    }
    // Opened into a local first, so a failure leaves the present backend untouched.
    auto mixer = MixerAudioBackend::Open();
    if (!mixer) {
        return false;
    }
    Backend() = std::move(mixer);
    return true;
}

RecordingAudioBackend& AudioDevice::UseRecording() {
    auto recording = std::make_unique<RecordingAudioBackend>();
    // Stays valid after the move, which passes on ownership and not the object.
    RecordingAudioBackend& device = *recording;
    Backend() = std::move(recording);
    return device;
}

void AudioDevice::Reset() {
    Backend().reset();
}

} // namespace plat
