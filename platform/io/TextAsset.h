#pragma once

#include "platform/core/Object.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// A packaged text or binary file, read whole: its bytes, and the same bytes as UTF-8 text.
class TextAsset final : public Object {
public:
    TextAsset(std::string name, std::vector<std::uint8_t> bytes);

    // The file at the path followed by ".txt", ".json", ".bytes", ".xml" or ".csv" (tried in that order);
    // empty when there is none or it cannot be read.
    [[nodiscard]] static std::vector<std::shared_ptr<TextAsset>>
    LoadPackaged(const std::filesystem::path& stem);

    [[nodiscard]] std::span<const std::uint8_t> bytes() const noexcept { return bytes_; }
    // The bytes as text, without a leading UTF-8 byte-order mark.
    [[nodiscard]] std::string_view text() const;

private:
    std::vector<std::uint8_t> bytes_;
};

} // namespace plat
