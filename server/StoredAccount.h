#pragma once

#include <cstdint>
#include <string>

namespace bingo::server {

// One account as the server keeps it: its identity, its public profile and the player's documents as the
// client last sent them (JSON texts, empty until the first upload) with their data version.
struct StoredAccount {
    std::string uniqueId;
    std::string gameId;
    std::string name;
    std::string headPic;
    std::string email;
    std::int32_t userType = 0;
    std::string playerData;
    std::string kxPlayer;
    std::int64_t version = 0;
    bool firstRewardGiven = false;
};

} // namespace bingo::server
