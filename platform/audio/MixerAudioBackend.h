#pragma once

#include "platform/audio/AudioBackend.h"

#include <map>
#include <memory>
#include <string>

struct Mix_Chunk;

namespace plat {

// Sound through SDL_mixer on the default output device.
class MixerAudioBackend final : public AudioBackend {
public:
    // None when no audio device opens.
    [[nodiscard]] static std::unique_ptr<MixerAudioBackend> Open();
    ~MixerAudioBackend() override;

    [[nodiscard]] Voice Play(const AudioClip& clip, bool loop) override;
    void Stop(Voice voice) override;
    [[nodiscard]] bool IsPlaying(Voice voice) const override;
    void PlayOneShot(const AudioClip& clip, Vector3 position) override;

private:
    struct ChunkDeleter {
        void operator()(Mix_Chunk* chunk) const noexcept;
    };
    using Chunk = std::unique_ptr<Mix_Chunk, ChunkDeleter>;

    MixerAudioBackend() = default;
    // The decoded clip, loaded once per file; null when it does not decode.
    [[nodiscard]] Mix_Chunk* ChunkOf(const AudioClip& clip);

    std::map<std::string, Chunk> chunks_;
};

} // namespace plat
