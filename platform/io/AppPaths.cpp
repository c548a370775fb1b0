/*
 * Works out the data root and the assets folder on each call by trying sources in order: a stored
 * explicit setting, an environment variable, then a computed default. Explicit settings are made
 * absolute when they are set, the other values on the way out. Only the explicit settings are kept
 * between calls, both in one static object.
 */
#include "platform/io/AppPaths.h"

#include "platform/device/PlatformProfile.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include <pwd.h>
#include <unistd.h>

namespace plat {
namespace {

namespace fs = std::filesystem;

constexpr const char* kXdgDataHomeVariable = "XDG_DATA_HOME";
constexpr const char* kHomeVariable = "HOME";
constexpr const char* kHomeDataFolder = ".local/share";
constexpr const char* kAndroidFilesFolder = "android/files";
constexpr const char* kExecutableLink = "/proc/self/exe";
// Used when the system does not say how large a passwd entry may be.
constexpr long kFallbackPasswdBufferBytes = 16384;

struct ExplicitPaths {
    std::optional<fs::path> dataRoot;
    std::optional<fs::path> assets;
};

ExplicitPaths& Explicit() {
    static ExplicitPaths paths;
    return paths;
}

// The variable's value, or none when it is unset or empty.
std::optional<fs::path> Variable(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    return fs::path{value};
}

fs::path Absolute(const fs::path& path) {
    std::error_code error;
    // Normalising works on the text and does not look at links on disk: "../x/./y" taken against
    // /a/b gives /a/x/y. If the path cannot be made absolute, it is returned unchanged.
    fs::path absolute = fs::absolute(path, error);
    return error ? path : absolute.lexically_normal();
}

std::optional<fs::path> AccountHome() {
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when the system states no limit.
    if (size <= 0) {
        size = kFallbackPasswdBufferBytes;
    }
    std::vector<char> buffer(static_cast<std::size_t>(size));
    passwd entry{};
    passwd* found = nullptr;
    // getpwuid_r also returns 0 when the user has no entry and then leaves found null, so both are
    // tested. pw_dir points into the buffer, so the path is built before the buffer goes away.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr ||
        found->pw_dir == nullptr || *found->pw_dir == '\0') {
        return std::nullopt;
    }
    return fs::path{found->pw_dir};
}

fs::path DefaultDataRoot() {
    // The XDG rules ignore a relative XDG_DATA_HOME.
    if (const auto xdg = Variable(kXdgDataHomeVariable); xdg && xdg->is_absolute()) {
        return *xdg / AppPaths::kAppFolderName;
    }
    // Reached also when XDG_DATA_HOME is relative: with that set to "data" and HOME to /home/me,
    // the result is /home/me/.local/share/bingo.
    auto home = Variable(kHomeVariable);
    if (!home) {
        home = AccountHome();
    }
    if (home) {
        return *home / kHomeDataFolder / AppPaths::kAppFolderName;
    }
    // Still relative here; DataRoot resolves it against the current folder.
    return fs::path{AppPaths::kAppFolderName};
}

fs::path DefaultAssets() {
    std::error_code error;
    // The link leads to the running program's file, so the assets are found whatever the current
    // folder is.
    const fs::path executable = fs::read_symlink(kExecutableLink, error);
    if (error) {
        return fs::path{AppPaths::kAssetsFolderName};
    }
    return executable.parent_path() / AppPaths::kAssetsFolderName;
}

} // namespace

fs::path AppPaths::DataRoot() {
    if (Explicit().dataRoot) {
        return *Explicit().dataRoot;
    }
    if (const auto fromEnvironment = Variable(kDataRootVariable)) {
        return Absolute(*fromEnvironment);
    }
    return Absolute(DefaultDataRoot());
}

void AppPaths::SetDataRoot(const fs::path& root) {
    // Resolved now, so a later change of the current folder does not move the root. A relative
    // value in the environment variable is resolved anew on each call instead.
    Explicit().dataRoot = root.empty() ? std::nullopt : std::optional{Absolute(root)};
}

fs::path AppPaths::PersistentDataPath() {
    if (PlatformProfile::Current() == Platform::Android) {
        return DataRoot() / kAndroidFilesFolder;
    }
    return DataRoot();
}

fs::path AppPaths::StreamingAssetsPath() {
    if (Explicit().assets) {
        return *Explicit().assets;
    }
    if (const auto fromEnvironment = Variable(kAssetsVariable)) {
        return Absolute(*fromEnvironment);
    }
    return Absolute(DefaultAssets());
}

void AppPaths::SetStreamingAssetsPath(const fs::path& assets) {
    Explicit().assets = assets.empty() ? std::nullopt : std::optional{Absolute(assets)};
}

void AppPaths::Reset() {
    Explicit() = ExplicitPaths{};
}

} // namespace plat
