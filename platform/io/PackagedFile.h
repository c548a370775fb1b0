#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string_view>

namespace plat {

// Finds the file of a packaged asset: its path without extension followed by one of the extensions its
// type accepts, tried in order.
class PackagedFile {
public:
    [[nodiscard]] static std::optional<std::filesystem::path>
    Find(const std::filesystem::path& stem, std::span<const std::string_view> extensions);
};

} // namespace plat
