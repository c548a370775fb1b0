#pragma once

#include "data/common/ItemType.h"
#include "data/config/KXConst.h"
#include "platform/core/LocalDateTime.h"
#include "toolkit/base/Field.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace bingo {

// The player's preferences and small saved choices, saved as JSON under the account key "datakey_4". The
// process-wide instance `i()` loads on first use.
struct KXOther {
    static constexpr std::int32_t kDefaultCallNumberSpeed = 2;
    static constexpr std::int32_t kDefaultDaudUseColorIndex = 4;
    // Entries of the dauber colour table (KXConst.daudsColors) that daudUseColorIndex chooses from.
    static constexpr auto kDaudColorCount = static_cast<std::int32_t>(KXConst::daudsColors.size());

    bool canNotifications = true;
    std::int32_t lastRounderBetTimes = 1; // multiplies the experience of each daub
    bool isAutoDaub = false;
    bool isHintNumber = false;
    std::int32_t callNumberSpeed = kDefaultCallNumberSpeed; // index into the offline call intervals
    std::string useDaudName;
    std::int32_t useDaudIndex = 1;
    std::int32_t daudUseColorIndex = kDefaultDaudUseColorIndex;
    std::int32_t useCardItemColorIndex = 1;
    std::optional<std::vector<ItemType>> buyOtherSelectItem;
    plat::LocalDateTime lastGetRecommonFriendsTime; // the minimum date-time until the first fetch
    bool isGetFirstReward = false;
    std::optional<std::vector<std::int32_t>> doubleBetIndex;
    std::vector<std::string> captureScreens;
    bool isFirstByCoinAndDimon = true;
    std::string jumpLastVersion;

    bool operator==(const KXOther&) const = default;

    // The kept instance, else the stored one (a default one when none is stored); a stored dauber colour
    // outside the colour table reads as the default colour. With no account open the instance is not kept
    // (see AccountBoundInstance).
    [[nodiscard]] static std::shared_ptr<KXOther> i();
    // With an instance kept: its JSON stored; writeDisk writes the account file now. No version change.
    static void Save(bool writeDisk);
    // Save, then drop the instance: the next use reads the store again.
    static void Destroy(bool writeDisk);

    static constexpr auto Fields() {
        return std::tuple{Field("canNotifications", &KXOther::canNotifications),
                          Field("lastRounderBetTimes", &KXOther::lastRounderBetTimes),
                          Field("isAutoDaub", &KXOther::isAutoDaub),
                          Field("isHintNumber", &KXOther::isHintNumber),
                          Field("callNumberSpeed", &KXOther::callNumberSpeed),
                          Field("useDaudName", &KXOther::useDaudName),
                          Field("useDaudIndex", &KXOther::useDaudIndex),
                          Field("daudUseColorIndex", &KXOther::daudUseColorIndex),
                          Field("useCardItemColorIndex", &KXOther::useCardItemColorIndex),
                          Field("buyOtherSelectItem", &KXOther::buyOtherSelectItem),
                          Field("lastGetRecommonFriendsTime", &KXOther::lastGetRecommonFriendsTime),
                          Field("isGetFirstReward", &KXOther::isGetFirstReward),
                          Field("doubleBetIndex", &KXOther::doubleBetIndex),
                          Field("captureScreens", &KXOther::captureScreens),
                          Field("isFirstByCoinAndDimon", &KXOther::isFirstByCoinAndDimon),
                          Field("jumpLastVersion", &KXOther::jumpLastVersion)};
    }
};

} // namespace bingo
