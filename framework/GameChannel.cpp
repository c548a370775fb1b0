/*
 * Converts between a channel and its exact, case-sensitive name; both directions search the same
 * table, so a new channel needs just one new row there.
 */
#include "framework/GameChannel.h"

#include <array>
#include <utility>

namespace bingo {
namespace {

constexpr std::array<std::pair<GameChannel, std::string_view>, 4> kNames = {{
    {GameChannel::Amazon, "Amazon"},
    {GameChannel::Google, "Google"},
    {GameChannel::AppleStore, "AppleStore"},
    {GameChannel::None, "None"},
}};

} // namespace

std::string_view ToString(GameChannel channel) {
    for (const auto& [value, name] : kNames) {
        if (value == channel) {
            return name;
        }
    }
    // Reached only by a value that has no row in the table.
    return "None";
}

std::optional<GameChannel> GameChannelFromString(std::string_view name) {
    for (const auto& [value, text] : kNames) {
        if (text == name) {
            return value;
        }
    }
    return std::nullopt;
}

} // namespace bingo
