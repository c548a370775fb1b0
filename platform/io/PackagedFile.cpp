/*
 * Appends each extension to the stem in the caller's order and returns the first path that is a
 * regular file, so earlier extensions win.
 */
#include "platform/io/PackagedFile.h"

#include "platform/io/FileSystem.h"

namespace plat {

std::optional<std::filesystem::path> PackagedFile::Find(const std::filesystem::path& stem,
                                                        std::span<const std::string_view> extensions) {
    for (const std::string_view extension : extensions) {
        std::filesystem::path file = stem;
        // Plain appending adds no dot, so the extension must bring its own.
        file += extension;
        if (FileSystem::FileExists(file)) {
            return file;
        }
    }
    return std::nullopt;
}

} // namespace plat
