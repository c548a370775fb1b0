/*
 * Wraps the file operations of the standard library and POSIX so that system errors come back as
 * an IoStatus with a message, an empty optional, false or a shorter list. Reads, appends and
 * atomic writes share a descriptor owner and an open helper; the text forms pass the same bytes
 * through the byte forms. An atomic write fills a temporary file beside the target and renames it
 * over the target. Temporary files left by interrupted writes are recognised by their name pattern
 * and removed by a separate call.
 */
#include "platform/io/FileSystem.h"

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {
namespace {

namespace fs = std::filesystem;

// An atomic write's temporary file: kTemporaryPrefix, the target's name, kTemporaryMarker, then the
// letters or digits mkostemp puts in place of kTemporaryUnique.
constexpr std::string_view kTemporaryPrefix = ".";
constexpr std::string_view kTemporaryMarker = ".tmp-";
constexpr std::string_view kTemporaryUnique = "XXXXXX";
constexpr std::size_t kReadChunkBytes = 64 * 1024;

std::string Describe(std::string_view action, const fs::path& path, int errorNumber) {
    return std::string{action} + " " + path.string() + ": " + std::system_category().message(errorNumber);
}

std::string Describe(std::string_view action, const fs::path& path, const std::error_code& error) {
    return std::string{action} + " " + path.string() + ": " + error.message();
}

// Owns one open file descriptor.
class FileDescriptor {
public:
    explicit FileDescriptor(int descriptor) : descriptor_(descriptor) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() { Close(); }

    [[nodiscard]] bool IsOpen() const { return descriptor_ >= 0; }
    [[nodiscard]] int Get() const { return descriptor_; }

    // Closes now; false when the system reports a failed close (data may not have been written).
    bool Close() {
        if (descriptor_ < 0) {
            return true;
        }
        // The member is set to -1 before the close, so the destructor does not close the number
        // again even if this close fails. By then the system may have given the same number to
        // another file.
        const int result = ::close(std::exchange(descriptor_, -1));
        return result == 0;
    }

private:
    int descriptor_;
};

// O_CLOEXEC keeps the descriptor out of programs that this process starts. An open interrupted by
// a signal is tried again; after any other failure errno is still set for the caller.
FileDescriptor OpenFile(const fs::path& path, int flags, mode_t mode = 0) {
    int descriptor = -1;
    do {
        descriptor = ::open(path.c_str(), flags | O_CLOEXEC, mode);
    } while (descriptor < 0 && errno == EINTR);
    // Built in place in the caller, which is why this works although FileDescriptor cannot be
    // copied.
    return FileDescriptor{descriptor};
}

// Writes every byte, going on after partial writes and interruptions; the errno of a failure, else 0.
int WriteAll(const FileDescriptor& file, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(file.Get(), bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        // Drops what was written: if 4 of 10 bytes went out, the next round starts at the fifth
        // with 6 left.
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return 0;
}

// The span points into the text and copies nothing, so the text has to outlive it.
std::span<const std::uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// The mkostemp template of the temporary file that stands in for the target until the rename.
std::string TemporaryTemplate(const fs::path& folder, const fs::path& target) {
    // For the target "save.json" the name is ".save.json.tmp-XXXXXX". It lies in the target's own
    // folder because a rename cannot cross file systems.
    std::string name{kTemporaryPrefix};
    name += target.filename().string();
    name += kTemporaryMarker;
    name += kTemporaryUnique;
    return (folder / name).string();
}

// The letters and digits mkostemp chooses from, whatever the locale.
bool IsUniqueCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool IsTemporaryFileName(std::string_view name) {
    // The fixed parts take 1 + 5 + 6 = 12 characters, and a name must be longer, so at least one
    // character of a target's name is present.
    const std::size_t fixedLength =
        kTemporaryPrefix.size() + kTemporaryMarker.size() + kTemporaryUnique.size();
    if (name.size() <= fixedLength || !name.starts_with(kTemporaryPrefix)) {
        return false;
    }
    // ".save.json.tmp-a1B2c3" splits into ".save.json.tmp-" and "a1B2c3". The marker has to stand
    // directly before the last six characters.
    const std::string_view beforeUnique = name.substr(0, name.size() - kTemporaryUnique.size());
    const std::string_view unique = name.substr(beforeUnique.size());
    return beforeUnique.ends_with(kTemporaryMarker) && std::ranges::all_of(unique, IsUniqueCharacter);
}

// Makes the rename durable; some file systems cannot sync a folder, which leaves the file whole anyway.
void SyncDirectory(const fs::path& directory) {
    const FileDescriptor folder = OpenFile(directory, O_RDONLY | O_DIRECTORY);
    if (folder.IsOpen()) {
        ::fsync(folder.Get());
    }
}

} // namespace

bool FileSystem::FileExists(const fs::path& path) {
    std::error_code error;
    // Follows links, so a link to a regular file counts. A path that cannot be examined gives
    // false, the same as a missing one.
    return fs::is_regular_file(path, error);
}

bool FileSystem::DirectoryExists(const fs::path& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

IoStatus FileSystem::CreateDirectories(const fs::path& path) {
    std::error_code error;
    fs::create_directories(path, error);
    if (error) {
        return IoStatus::Failure(Describe("cannot create folder", path, error));
    }
    // Checked separately, so that success means a folder is there and not merely that no error was
    // reported.
    if (!DirectoryExists(path)) {
        return IoStatus::Failure("cannot create folder " + path.string() + ": a file is in the way");
    }
    return IoStatus::Ok();
}

IoStatus FileSystem::DeleteFile(const fs::path& path) {
    std::error_code statusError;
    // fs::remove would also delete an empty folder, so folders are refused first. The link itself
    // is examined, not its target, so a link to a folder can be deleted as a file.
    if (fs::symlink_status(path, statusError).type() == fs::file_type::directory) {
        return IoStatus::Failure("cannot delete file " + path.string() + ": it is a folder");
    }
    std::error_code error;
    // A file that is already missing is no error for fs::remove, so the result is Ok.
    fs::remove(path, error);
    if (error) {
        return IoStatus::Failure(Describe("cannot delete file", path, error));
    }
    return IoStatus::Ok();
}

IoStatus FileSystem::DeleteDirectory(const fs::path& path) {
    // True for an empty path and for the root "/", neither of which has a part after the root.
    if (!path.has_relative_path()) {
        return IoStatus::Failure("refusing to delete the folder '" + path.string() + "'");
    }
    std::error_code error;
    // Does not follow links: a link to a folder is reported as not being a folder, and the
    // target's content stays. A missing folder counts as already deleted.
    const fs::file_status status = fs::symlink_status(path, error);
    if (status.type() == fs::file_type::not_found) {
        return IoStatus::Ok();
    }
    if (status.type() != fs::file_type::directory) {
        return IoStatus::Failure("cannot delete folder " + path.string() + ": it is not a folder");
    }
    fs::remove_all(path, error);
    if (error) {
        return IoStatus::Failure(Describe("cannot delete folder", path, error));
    }
    return IoStatus::Ok();
}

IoStatus FileSystem::MoveDirectory(const fs::path& from, const fs::path& to) {
    std::error_code error;
    if (fs::symlink_status(from, error).type() != fs::file_type::directory) {
        return IoStatus::Failure("cannot move folder " + from.string() + ": it is not a folder");
    }
    // A POSIX rename would replace an empty folder at the destination, so anything there is
    // refused, even a dangling link. A destination that cannot be examined is refused as well.
    if (fs::symlink_status(to, error).type() != fs::file_type::not_found) {
        return IoStatus::Failure("cannot move folder " + from.string() + ": " + to.string() + " exists");
    }
    // Moves by renaming only, with no copying, so a destination on another file system ends in a
    // failure.
    fs::rename(from, to, error);
    if (error) {
        return IoStatus::Failure(Describe("cannot move folder", from, error));
    }
    return IoStatus::Ok();
}

std::vector<fs::path> FileSystem::ListFiles(const fs::path& directory) {
    std::vector<fs::path> files;
    std::error_code error;
    fs::directory_iterator entry{directory, error};
    // Looks at this folder only, not at its subfolders. A folder that cannot be opened gives an
    // empty list, and an error on the way ends the loop with the files found so far.
    for (; !error && entry != fs::directory_iterator{}; entry.increment(error)) {
        std::error_code statusError;
        if (entry->is_regular_file(statusError)) {
            files.push_back(entry->path());
        }
    }
    // The system lists entries in no set order; sorting gives callers the same order each time.
    std::ranges::sort(files);
    return files;
}

std::optional<std::uintmax_t> FileSystem::FileSize(const fs::path& path) {
    std::error_code error;
    const std::uintmax_t size = fs::file_size(path, error);
    if (error) {
        return std::nullopt;
    }
    return size;
}

std::optional<std::chrono::system_clock::time_point> FileSystem::LastWriteTime(const fs::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return std::nullopt;
    }
    // Adds whole seconds and the nanosecond rest: 5 and 250000000 give 5.25 seconds after the
    // epoch. The cast then cuts this to the tick of system_clock, which may be coarser.
    const auto sinceEpoch =
        std::chrono::seconds{info.st_mtim.tv_sec} + std::chrono::nanoseconds{info.st_mtim.tv_nsec};
    return std::chrono::system_clock::time_point{
        std::chrono::duration_cast<std::chrono::system_clock::duration>(sinceEpoch)};
}

std::optional<std::vector<std::uint8_t>> FileSystem::ReadAllBytes(const fs::path& path) {
    const FileDescriptor file = OpenFile(path, O_RDONLY);
    struct stat info {};
    // The check uses the open descriptor, so it concerns the very file that is read, even if the
    // path is replaced meanwhile. Folders and devices give none.
    if (!file.IsOpen() || ::fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> content;
    // The size only saves reallocations. The loop reads until the end of the file, so a file that
    // grows or shrinks meanwhile is still handled.
    content.reserve(static_cast<std::size_t>(info.st_size));
    std::vector<std::uint8_t> chunk(kReadChunkBytes);
    while (true) {
        const ssize_t count = ::read(file.Get(), chunk.data(), chunk.size());
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return std::nullopt;
        }
        // Zero marks the end of the file. With full reads, 150000 bytes arrive as 65536, 65536 and
        // 18928, and the fourth read returns 0.
        if (count == 0) {
            return content;
        }
        content.insert(content.end(), chunk.begin(), chunk.begin() + count);
    }
}

std::optional<std::string> FileSystem::ReadAllText(const fs::path& path) {
    auto bytes = ReadAllBytes(path);
    if (!bytes) {
        return std::nullopt;
    }
    // The bytes are taken as they are, with no change of encoding or line ends.
    return std::string{bytes->begin(), bytes->end()};
}

IoStatus FileSystem::AppendBytes(const fs::path& path, std::span<const std::uint8_t> bytes) {
    // Read and write for the owner only. It applies when the file is created; an existing file
    // keeps its mode.
    constexpr mode_t kNewFileMode = 0600;
    FileDescriptor file = OpenFile(path, O_WRONLY | O_APPEND | O_CREAT, kNewFileMode);
    if (!file.IsOpen()) {
        return IoStatus::Failure(Describe("cannot open", path, errno));
    }
    // If this fails part-way, the bytes already written stay in the file, unlike with an atomic
    // write.
    if (const int error = WriteAll(file, bytes); error != 0) {
        return IoStatus::Failure(Describe("cannot append to", path, error));
    }
    // Closed by hand because the destructor would drop the result of a failed close.
    if (!file.Close()) {
        return IoStatus::Failure(Describe("cannot append to", path, errno));
    }
    return IoStatus::Ok();
}

IoStatus FileSystem::AppendText(const fs::path& path, std::string_view text) {
    return AppendBytes(path, AsBytes(text));
}

IoStatus FileSystem::WriteAtomically(const fs::path& path, std::span<const std::uint8_t> bytes) {
    // The case for an empty path or one that ends in a slash.
    if (path.filename().empty()) {
        return IoStatus::Failure("cannot write '" + path.string() + "': no file name");
    }
    // A bare file name has no parent, so the current folder is named explicitly for the temporary
    // file and the folder sync.
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path{"."};
    std::string temporaryName = TemporaryTemplate(folder, path);
    // mkostemp replaces the X characters in the string itself, so the final name can be read from
    // it only after this call. It creates the file with access for the owner only, and the target
    // takes over that mode with the rename.
    FileDescriptor file{::mkostemp(temporaryName.data(), O_CLOEXEC)};
    if (!file.IsOpen()) {
        return IoStatus::Failure(Describe("cannot write", path, errno));
    }
    const fs::path temporary{temporaryName};
    // Takes the error as a value, because unlink may change errno before the message is built.
    auto fail = [&](int error) {
        ::unlink(temporary.c_str());
        return IoStatus::Failure(Describe("cannot write", path, error));
    };
    if (const int error = WriteAll(file, bytes); error != 0) {
        return fail(error);
    }
    // The data has to reach the disk before the rename; otherwise a crash could leave the target's
    // name on an incomplete file.
    if (::fsync(file.Get()) != 0 || !file.Close()) {
        return fail(errno);
    }
    // Replaces an existing target in one step, so a reader opening the path gets either the old
    // content or the new one.
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        return fail(errno);
    }
    SyncDirectory(folder);
    return IoStatus::Ok();
}

IoStatus FileSystem::WriteAtomically(const fs::path& path, std::string_view text) {
    return WriteAtomically(path, AsBytes(text));
}

// Goes by the name alone, so it must not run while an atomic write is busy in the same folder:
// that write's temporary file would be deleted and its rename would fail.
IoStatus FileSystem::RemoveStaleTemporaryFiles(const fs::path& directory) {
    IoStatus outcome = IoStatus::Ok();
    for (const fs::path& file : ListFiles(directory.empty() ? fs::path{"."} : directory)) {
        if (!IsTemporaryFileName(file.filename().string())) {
            continue;
        }
        // One that cannot go does not keep the others.
        if (IoStatus removed = DeleteFile(file); !removed && outcome) {
            // Only the first failure is kept, since outcome no longer tests true after it.
            outcome = std::move(removed);
        }
    }
    return outcome;
}

} // namespace plat
