/*
 * Wraps a packaged sound file in a named handle that holds its path and reads no sound data. The
 * name is the last part of the stem, so "sounds/win" gives a clip called "win".
 */
#include "platform/io/AudioClip.h"

#include "platform/io/PackagedFile.h"

#include <array>
#include <string_view>
#include <utility>

namespace plat {
namespace {

constexpr std::array<std::string_view, 3> kSoundExtensions{".wav", ".ogg", ".mp3"};

} // namespace

AudioClip::AudioClip(std::string name, std::filesystem::path file)
    : Object(std::move(name)), file_(std::move(file)) {}

std::vector<std::shared_ptr<AudioClip>> AudioClip::LoadPackaged(const std::filesystem::path& stem) {
    auto file = PackagedFile::Find(stem, kSoundExtensions);
    if (!file) {
        return {};
    }
    return {std::make_shared<AudioClip>(stem.filename().string(), std::move(*file))};
}

} // namespace plat
