#pragma once

#include "platform/io/IoStatus.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// File and folder helpers of the game. Nothing here throws for an I/O failure: queries answer false or
// none, changes answer an IoStatus with the reason.
class FileSystem {
public:
    // True for a regular file (or a link to one).
    [[nodiscard]] static bool FileExists(const std::filesystem::path& path);
    [[nodiscard]] static bool DirectoryExists(const std::filesystem::path& path);

    // Makes the folder and its missing parents; fine when it already exists.
    static IoStatus CreateDirectories(const std::filesystem::path& path);
    // Fine when nothing is there; refuses a folder.
    static IoStatus DeleteFile(const std::filesystem::path& path);
    // Removes the folder with everything in it (links are removed, not followed); fine when nothing is
    // there; refuses a file, an empty path and a file-system root.
    static IoStatus DeleteDirectory(const std::filesystem::path& path);
    // Renames the folder to the path, which must not exist (its parent must); refuses a missing folder.
    static IoStatus MoveDirectory(const std::filesystem::path& from, const std::filesystem::path& to);

    // The regular files directly inside the folder, sorted by name; empty when it is missing or unreadable.
    [[nodiscard]] static std::vector<std::filesystem::path> ListFiles(const std::filesystem::path& directory);
    [[nodiscard]] static std::optional<std::uintmax_t> FileSize(const std::filesystem::path& path);
    [[nodiscard]] static std::optional<std::chrono::system_clock::time_point>
    LastWriteTime(const std::filesystem::path& path);

    // The whole content of a regular file; none when it is missing or cannot be read.
    [[nodiscard]] static std::optional<std::vector<std::uint8_t>>
    ReadAllBytes(const std::filesystem::path& path);
    [[nodiscard]] static std::optional<std::string> ReadAllText(const std::filesystem::path& path);

    // Adds to the end of the file, making the file (not its folder) when missing.
    static IoStatus AppendBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
    static IoStatus AppendText(const std::filesystem::path& path, std::string_view text);

    // Replaces the file whole: writes a temporary file in the same folder, flushes it to the disk and
    // renames it over the target, so a reader sees the old content or the new, never a part. The folder
    // must exist. The file is private to the user (mode 0600), like a phone app's own files. The temporary
    // file is named "." + the target's name + ".tmp-" + six letters or digits.
    static IoStatus WriteAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
    static IoStatus WriteAtomically(const std::filesystem::path& path, std::string_view text);

    // Removes the temporary files that atomic writes left directly inside the folder when the process was
    // killed mid-save; other files stay. A store calls it when it opens its folder, before its own first
    // write there. Fine when the folder is missing; an empty path is the current folder. A file that cannot
    // be removed does not keep the others; the answer names the first one.
    static IoStatus RemoveStaleTemporaryFiles(const std::filesystem::path& directory);
};

} // namespace plat
