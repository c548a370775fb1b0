#pragma once

#include "platform/core/Object.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace plat {

// A handle on a packaged sound file; the audio module decodes and plays it.
class AudioClip final : public Object {
public:
    AudioClip(std::string name, std::filesystem::path file);

    // The file at the path followed by ".wav", ".ogg" or ".mp3" (tried in that order); empty when there
    // is none.
    [[nodiscard]] static std::vector<std::shared_ptr<AudioClip>>
    LoadPackaged(const std::filesystem::path& stem);

    [[nodiscard]] const std::filesystem::path& file() const noexcept { return file_; }

private:
    std::filesystem::path file_;
};

} // namespace plat
