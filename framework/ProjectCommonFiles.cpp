/*
 * Stores data in files named by their MD5, tracks when cache files were last used, and deletes
 * those unused for too long. Access times live in the preference store under a prefix plus the
 * bare file name, so equal names in different folders share one record. Writing a file does not
 * record an access; the caller does that through SetFileLastAccessTime.
 */
#include "framework/ProjectCommonFunction.h"
#include "framework/Util.h"
#include "platform/core/WallClock.h"
#include "platform/io/FileSystem.h"
#include "platform/io/PreferenceStore.h"

#include <array>
#include <charconv>
#include <filesystem>
#include <fstream>

namespace bingo {
namespace {

constexpr std::size_t kFileVersionBytes = 8;
constexpr unsigned kBitsPerByte = 8;

std::string RecordKey(std::string_view name) {
    return std::string(ProjectCommonFunction::kAccessRecordPrefix) + std::string(name);
}

std::int64_t ToTicks(std::chrono::nanoseconds span) {
    // A tick is 100 ns, so one second is 10,000,000 ticks; a remainder below one tick is dropped.
    constexpr std::int64_t kNanosecondsPerTick = 100;
    return span.count() / kNanosecondsPerTick;
}

} // namespace

bool ProjectCommonFunction::IsValidCacheFileName(std::string_view name) {
    // Two dots are refused anywhere in the name, so "a..b" is invalid too.
    return !name.empty() && name.find('/') == std::string_view::npos &&
           name.find('\\') == std::string_view::npos && name.find("..") == std::string_view::npos;
}

void ProjectCommonFunction::SetFileLastAccessTime(std::string_view name, std::int64_t ticks) {
    if (!IsValidCacheFileName(name)) {
        return;
    }
    plat::PreferenceStore::Shared().SetString(RecordKey(name), std::to_string(ticks));
}

std::int64_t ProjectCommonFunction::GetFileLastAccessTime(std::string_view name) {
    if (!IsValidCacheFileName(name)) {
        return 0;
    }
    const std::string text = plat::PreferenceStore::Shared().GetString(RecordKey(name));
    std::int64_t ticks = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), ticks);
    // The whole text must be a number that fits: empty text, "12x" or an overflow reads as 0.
    if (error != std::errc() || end != text.data() + text.size()) {
        return 0;
    }
    return ticks;
}

void ProjectCommonFunction::DeleteTimeOutFile(const std::string& dir, std::chrono::nanoseconds interval) {
    const std::int64_t now = plat::WallClock::NowTicks();
    const std::int64_t maxAge = ToTicks(interval);
    for (const auto& file : plat::FileSystem::ListFiles(dir)) {
        const std::string name = file.filename().string();
        // A file whose access time reads as 0 has an age equal to the present time, so it is
        // deleted under any ordinary interval. An age of exactly maxAge is still kept.
        if (now - GetFileLastAccessTime(name) <= maxAge) {
            continue;
        }
        if (auto deleted = plat::FileSystem::DeleteFile(file); !deleted) {
            Util::LogWarning("Cache file: " + deleted.Message());
            continue;
        }
        // Reached only once the file is gone; after a failed delete the record stays and the next
        // call tries again.
        plat::PreferenceStore::Shared().DeleteKey(RecordKey(name));
    }
}

std::string ProjectCommonFunction::WritFileDiskBuyMD5(std::optional<std::span<const std::byte>> data,
                                                      const std::string& dir, std::string_view extend) {
    // Absent data is refused, but an empty span passes this check.
    if (!data || dir.empty() || extend.find_first_of("/\\") != std::string_view::npos ||
        extend.find("..") != std::string_view::npos) {
        return {};
    }
    if (auto made = plat::FileSystem::CreateDirectories(dir); !made) {
        Util::LogWarning("WritFileDiskBuyMD5: " + made.Message());
        return {};
    }
    const std::string name = Util::MD5Bytes(data);
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(data->data()),
                                              data->size());
    if (auto written = plat::FileSystem::WriteAtomically(
            std::filesystem::path(dir) / (name + std::string(extend)), bytes);
        !written) {
        Util::LogWarning("WritFileDiskBuyMD5: " + written.Message());
        return {};
    }
    // Returned without extend, which the caller must add to get the file name that the access
    // records use.
    return name;
}

std::int64_t ProjectCommonFunction::GetFileVersion(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::array<char, kFileVersionBytes> bytes{};
    // A file that cannot be opened or holds fewer than 8 bytes gives -1.
    if (!file.read(bytes.data(), bytes.size())) {
        return -1;
    }
    std::uint64_t value = 0;
    // Reads the bytes as little-endian by going from the last to the first: 01 02 followed by six
    // zeros gives 513. The cast to an unsigned byte keeps a negative char from spreading its sign
    // over the higher bits.
    for (std::size_t index = kFileVersionBytes; index-- > 0;) {
        value = (value << kBitsPerByte) | static_cast<std::uint8_t>(bytes[index]);
    }
    return static_cast<std::int64_t>(value);
}

} // namespace bingo
