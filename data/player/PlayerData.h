#pragma once

#include "toolkit/base/Field.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>

namespace bingo {

// The player's profile and wallet, saved as JSON under the account key "datakey_1". The process-wide
// instance `i()` loads on first use; every save raises the data version the server's sync compares.
struct PlayerData {
    static constexpr std::int64_t kDefaultCoinCount = 5000;
    static constexpr std::int64_t kDefaultDiamonCount = 10;

    std::string uniqueId;
    std::string gameId;
    std::string name;
    std::string headPicPath;
    std::int64_t coinCount = kDefaultCoinCount;
    std::int64_t diamonCount = kDefaultDiamonCount;
    std::int32_t playerLevel = 1;
    std::int32_t exper = 0;
    std::string inviteCode;
    std::string invitePeople;
    std::int32_t inviteReward = 0;
    std::string eamil;
    std::int32_t gender = 1;
    std::string firstLoginTime; // "yyyy-MM-dd"
    bool publicInfo = true;
    bool allowAddFriends = true;
    std::int32_t likeCount = 0;
    std::int32_t friendsCount = 0;
    bool playerBuyRemoveAd = false;
    std::int32_t rateGameSate = 0;
    std::int32_t playerType = 1;
    std::int64_t version = 1;

    bool operator==(const PlayerData&) const = default;

    // The kept instance, else the stored one (a default one when none is stored). With no account open the
    // instance is not kept (see AccountBoundInstance).
    [[nodiscard]] static std::shared_ptr<PlayerData> i();
    // With an instance kept: version + 1, then its JSON stored; writeDisk writes the account file now.
    static void Save(bool writeDisk);
    // Save, then drop the instance: the next use reads the store again.
    static void Destroy(bool writeDisk);
    // Keeps the profile decoded from the server's text in place of the instance; empty text is ignored.
    // Nothing is saved. Throws JsonError for text that is no profile.
    static void ReInit(std::string_view text);
    // The instance's JSON text, loading it first when needed.
    [[nodiscard]] static std::string ToJson();
    // A profile decoded from text without keeping it; null for empty text. Throws JsonError as ReInit.
    [[nodiscard]] static std::shared_ptr<PlayerData> DecodeJson(std::string_view text);

    static constexpr auto Fields() {
        return std::tuple{Field("uniqueId", &PlayerData::uniqueId),
                          Field("gameId", &PlayerData::gameId),
                          Field("name", &PlayerData::name),
                          Field("headPicPath", &PlayerData::headPicPath),
                          Field("coinCount", &PlayerData::coinCount),
                          Field("diamonCount", &PlayerData::diamonCount),
                          Field("playerLevel", &PlayerData::playerLevel),
                          Field("exper", &PlayerData::exper),
                          Field("inviteCode", &PlayerData::inviteCode),
                          Field("invitePeople", &PlayerData::invitePeople),
                          Field("inviteReward", &PlayerData::inviteReward),
                          Field("eamil", &PlayerData::eamil),
                          Field("gender", &PlayerData::gender),
                          Field("firstLoginTime", &PlayerData::firstLoginTime),
                          Field("publicInfo", &PlayerData::publicInfo),
                          Field("allowAddFriends", &PlayerData::allowAddFriends),
                          Field("likeCount", &PlayerData::likeCount),
                          Field("friendsCount", &PlayerData::friendsCount),
                          Field("playerBuyRemoveAd", &PlayerData::playerBuyRemoveAd),
                          Field("rateGameSate", &PlayerData::rateGameSate),
                          Field("playerType", &PlayerData::playerType),
                          Field("version", &PlayerData::version)};
    }
};

} // namespace bingo
