#pragma once

#include "platform/core/LocalDateTime.h"

#include <cstdint>
#include <string>

namespace bingo {

// Per-account and per-device values beside the documents: the privacy flag, the login count, the install
// time and the guest name; and the rules that change coins and gems. Main thread only.
class PlayerDataManager {
public:
    static constexpr const char* kGuestNamePrefix = "G_";
    static constexpr int kGuestNameDigits = 6;

    PlayerDataManager() = delete;

    // The account value "datakey_200" is 1 (absent reads as not accepted).
    [[nodiscard]] static bool isAcceptPrivate();
    // Stores 1 or 0 and writes the account file.
    static void isAcceptPrivate(bool value);

    // The account value "datakey_202"; 0 when absent.
    [[nodiscard]] static std::int32_t loginTimes();
    // Stores the count and writes the account file.
    static void loginTimes(std::int32_t value);

    // The first start of the app: the preference "datakey_201" as ticks. When it is absent or holds no ticks
    // of the calendar, now's ticks are stored there first (as decimal text) and the preferences saved.
    [[nodiscard]] static plat::LocalDateTime InstallTime();

    // PlayerData.firstLoginTime = the install date as "yyyy-MM-dd" (not saved).
    static void DoFirstLoginThing();

    // PlayerData.name when it is not empty; otherwise a guest name, "G_" and six digits each from 1 to 9,
    // put into PlayerData.name (not saved) and returned.
    [[nodiscard]] static std::string GetPlayerName();

    // 0: nothing. Otherwise PlayerData.coinCount += count (no floor, no cap); isSave saves PlayerData with a
    // file write; isBroadcaset then posts bus message 1 with the coins before the change (std::int64_t). Any
    // amount is accepted: checking the balance before spending is the calling feature's task.
    static void ChangeCoin(std::int64_t count, bool isBroadcaset, bool isSave);
    // The same on PlayerData.diamonCount, posting bus message 20.
    static void ChangeDiamon(std::int64_t count, bool isBroadcaset, bool isSave);
};

} // namespace bingo
