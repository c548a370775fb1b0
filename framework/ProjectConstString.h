#pragma once

#include <string>

namespace bingo {

// Folder texts of the game's data and cache.
class ProjectConstString {
public:
    // File name of the photo taken for a custom head picture.
    static constexpr const char* GameTempTextureName = "temp.jpg";

    // Folder of the log file.
    [[nodiscard]] static std::string logPath();
    // Folder of the photo for a custom head picture.
    [[nodiscard]] static std::string gameTempTextureDir();
    // Folder of downloaded head pictures, named by the server's picture name.
    [[nodiscard]] static std::string headPicLocalCacheDir();
};

} // namespace bingo
