#pragma once

#include <filesystem>

namespace plat {

// Where the app keeps its data and finds its packaged assets. Both are settings resolved on every use,
// so a change of the environment or of an explicit setting is seen at once. Main thread only.
class AppPaths {
public:
    static constexpr const char* kDataRootVariable = "BINGO_DATA_ROOT";
    static constexpr const char* kAssetsVariable = "BINGO_ASSETS";
    static constexpr const char* kAppFolderName = "bingo";
    static constexpr const char* kAssetsFolderName = "assets";

    // Data root, by precedence: the explicit setting (--data-root), $BINGO_DATA_ROOT,
    // $XDG_DATA_HOME/bingo, $HOME/.local/share/bingo (the account's home when HOME is unset), and last
    // ./bingo. Always absolute; none of these calls creates the folder.
    [[nodiscard]] static std::filesystem::path DataRoot();
    // A relative path is taken against the current folder at the time of the call; an empty path, like
    // an empty variable, counts as not set.
    static void SetDataRoot(const std::filesystem::path& root);

    // The engine's per-app persistent folder. Desktop: the data root itself. Android: the data root
    // followed by "android/files", standing in for a phone's private app folder.
    [[nodiscard]] static std::filesystem::path PersistentDataPath();

    // The packaged assets folder, by precedence: the explicit setting, $BINGO_ASSETS, and the folder
    // "assets" beside the running executable. Set like the data root.
    [[nodiscard]] static std::filesystem::path StreamingAssetsPath();
    static void SetStreamingAssetsPath(const std::filesystem::path& assets);

    // Forgets both explicit settings.
    static void Reset();
};

} // namespace plat
