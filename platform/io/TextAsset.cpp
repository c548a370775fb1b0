/*
 * Reads the first file found for a stem under the known extensions and keeps its bytes unchanged,
 * leaving the text view to skip a byte-order mark.
 */
#include "platform/io/TextAsset.h"

#include "platform/io/FileSystem.h"
#include "platform/io/PackagedFile.h"

#include <array>
#include <utility>

namespace plat {
namespace {

constexpr std::array<std::string_view, 5> kTextExtensions{".txt", ".json", ".bytes", ".xml", ".csv"};
constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

} // namespace

TextAsset::TextAsset(std::string name, std::vector<std::uint8_t> bytes)
    : Object(std::move(name)), bytes_(std::move(bytes)) {}

std::vector<std::shared_ptr<TextAsset>> TextAsset::LoadPackaged(const std::filesystem::path& stem) {
    const auto file = PackagedFile::Find(stem, kTextExtensions);
    if (!file) {
        return {};
    }
    auto bytes = FileSystem::ReadAllBytes(*file);
    if (!bytes) {
        return {};
    }
    // Named by the last part of the stem: "GameData/KXConfig" gives "KXConfig".
    return {std::make_shared<TextAsset>(stem.filename().string(), std::move(*bytes))};
}

std::string_view TextAsset::text() const {
    // A view into this asset's bytes, not a copy, so it must not outlive the asset.
    std::string_view text(reinterpret_cast<const char*>(bytes_.data()), bytes_.size());
    // The mark takes three bytes: a file of five that starts with it gives two bytes of text,
    // while bytes() still shows five.
    if (text.starts_with(kUtf8ByteOrderMark)) {
        text.remove_prefix(kUtf8ByteOrderMark.size());
    }
    return text;
}

} // namespace plat
