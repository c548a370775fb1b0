#pragma once

#include <map>
#include <string>
#include <string_view>

namespace bingo {

// The one-time things the player has done, each with a free data text, kept as one JSON object under the
// account key "ThingChecker". Read from the open account on first use and read again after the account
// closes; a text that is not such an object is logged once and read as no things done. Main thread only.
class ThingChecker {
public:
    using Things = std::map<std::string, std::string, std::less<>>;

    static constexpr std::string_view saveDakey = "ThingChecker";

    ThingChecker() = delete;

    [[nodiscard]] static bool ThingIsDo(std::string_view key);
    // Adds or replaces the thing; isSave stores the set and writes the account file.
    static void AddDoting(std::string_view key, std::string_view data, bool isSave);
    static void Save();
};

} // namespace bingo
