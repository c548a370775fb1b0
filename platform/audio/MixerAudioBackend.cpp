/*
 * Plays clips on SDL_mixer channels, with the channel number serving as the voice. Open brings up
 * SDL audio and then the mixer, and the destructor takes them down in reverse. Decoded files stay
 * cached until then.
 */
#include "platform/audio/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace plat {
namespace {

constexpr int kSampleRate = 44100;
constexpr int kChannels = 2;
constexpr int kChunkSize = 1024;
constexpr int kMixingChannels = 32;
constexpr int kLoopForever = -1;
// Means the first free channel to Mix_PlayChannel, but all channels to Mix_HaltChannel.
constexpr int kAnyChannel = -1;

} // namespace

void MixerAudioBackend::ChunkDeleter::operator()(Mix_Chunk* chunk) const noexcept {
    Mix_FreeChunk(chunk);
}

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return nullptr;
    }
    if (Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, kChannels, kChunkSize) != 0) {
        // SDL counts subsystem starts, so the successful one above must be paired with a quit.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kMixingChannels);
    return std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend());
}

MixerAudioBackend::~MixerAudioBackend() {
    Mix_HaltChannel(kAnyChannel);
    // Frees the chunks while the mixer is still open; left to the member's own destructor, this
    // would happen after Mix_CloseAudio.
    chunks_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

AudioBackend::Voice MixerAudioBackend::Play(const AudioClip& clip, bool loop) {
    Mix_Chunk* chunk = ChunkOf(clip);
    if (chunk == nullptr) {
        return kNoVoice;
    }
    // The loop count is the number of repeats, so 0 plays once. With all 32 channels busy the
    // result is -1 and the sound is dropped.
    const int channel = Mix_PlayChannel(kAnyChannel, chunk, loop ? kLoopForever : 0);
    return channel < 0 ? kNoVoice : channel;
}

void MixerAudioBackend::Stop(Voice voice) {
    // kNoVoice is -1, which Mix_HaltChannel would take as an order to silence every channel.
    if (voice != kNoVoice) {
        Mix_HaltChannel(voice);
    }
}

bool MixerAudioBackend::IsPlaying(Voice voice) const {
    return voice != kNoVoice && Mix_Playing(voice) != 0;
}

void MixerAudioBackend::PlayOneShot(const AudioClip& clip, Vector3 /*position*/) {
    if (Mix_Chunk* chunk = ChunkOf(clip)) {
        Mix_PlayChannel(kAnyChannel, chunk, 0);
    }
}

Mix_Chunk* MixerAudioBackend::ChunkOf(const AudioClip& clip) {
    const std::string file = clip.file().string();
    auto found = chunks_.find(file);
    if (found == chunks_.end()) {
        // A failed load is stored as null too, so that file is not tried again.
        found = chunks_.emplace(file, Chunk(Mix_LoadWAV(file.c_str()))).first;
    }
    return found->second.get();
}

} // namespace plat
