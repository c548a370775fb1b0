#include "data/player/PlayerDataManager.h"

#include "data/player/ClampedSum.h"
#include "data/player/PlayerData.h"
#include "data/storage/AccountDataManager.h"
#include "framework/MessageManger.h"
#include "framework/ProjectMessage.h"
#include "framework/SampleDataKey.h"
#include "framework/Util.h"
#include "platform/core/WallClock.h"
#include "platform/io/PreferenceStore.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <memory>
#include <optional>
#include <string_view>

namespace bingo {
namespace {

constexpr std::int64_t kAccepted = 1;
constexpr std::int64_t kNotAccepted = 0;
constexpr int kFirstGuestDigit = 1;
constexpr int kLastGuestDigit = 9;

// The ticks of a calendar moment written as decimal text; none for anything else.
std::optional<std::int64_t> ParseTicks(std::string_view text) {
    std::int64_t ticks = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), ticks);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || ticks < 0 ||
        ticks > plat::LocalDateTime::kMaxTicks) {
        return std::nullopt;
    }
    return ticks;
}

// Adds count to one balance of the profile; see ChangeCoin.
void ChangeBalance(std::int64_t PlayerData::*balance, int changeMessage, std::int64_t count,
                   bool isBroadcaset, bool isSave) {
    if (count == 0) {
        return;
    }
    const std::shared_ptr<PlayerData> profile = PlayerData::i();
    const std::int64_t before = (*profile).*balance;
    (*profile).*balance = ClampedSum(before, count);
    if (isSave) {
        PlayerData::Save(true);
    }
    if (isBroadcaset) {
        MessageManger::SendMessage(changeMessage, before);
    }
}

} // namespace

bool PlayerDataManager::isAcceptPrivate() {
    return AccountDataManager::GetLong(SampleDataKey::isAcceptPrivate, kNotAccepted) == kAccepted;
}

void PlayerDataManager::isAcceptPrivate(bool value) {
    AccountDataManager::SetLong(SampleDataKey::isAcceptPrivate, value ? kAccepted : kNotAccepted, true);
}

std::int32_t PlayerDataManager::loginTimes() {
    return AccountDataManager::GetInt(SampleDataKey::loginTimes, 0);
}

void PlayerDataManager::loginTimes(std::int32_t value) {
    AccountDataManager::SetInt(SampleDataKey::loginTimes, value, true);
}

plat::LocalDateTime PlayerDataManager::InstallTime() {
    plat::PreferenceStore& preferences = plat::PreferenceStore::Shared();
    const std::string stored = preferences.GetString(SampleDataKey::installGameTime);
    if (const auto ticks = ParseTicks(stored)) {
        return plat::LocalDateTime::FromTicks(*ticks);
    }
    if (!stored.empty()) {
        Util::LogWarning("the install time \"" + stored + "\" holds no ticks; it starts again from now");
    }
    const std::int64_t now = plat::WallClock::NowTicks();
    preferences.SetString(SampleDataKey::installGameTime, std::to_string(now));
    // Written at once so that the first start is remembered even if this run ends abruptly.
    static_cast<void>(preferences.Save());
    return plat::LocalDateTime::FromTicks(now);
}

void PlayerDataManager::DoFirstLoginThing() {
    const plat::LocalDateTime installed = InstallTime();
    constexpr std::size_t kDateLength = sizeof("yyyy-MM-dd");
    std::array<char, kDateLength> date{};
    std::snprintf(date.data(), date.size(), "%04d-%02d-%02d", installed.year, installed.month, installed.day);
    PlayerData::i()->firstLoginTime = date.data();
}

std::string PlayerDataManager::GetPlayerName() {
    const std::shared_ptr<PlayerData> player = PlayerData::i();
    if (!player->name.empty()) {
        return player->name;
    }
    std::string name = kGuestNamePrefix;
    for (int digit = 0; digit < kGuestNameDigits; ++digit) {
        name += std::to_string(Util::Random(kFirstGuestDigit, kLastGuestDigit + 1));
    }
    player->name = name;
    return name;
}

void PlayerDataManager::ChangeCoin(std::int64_t count, bool isBroadcaset, bool isSave) {
    ChangeBalance(&PlayerData::coinCount, ProjectMessage::PlayerCoinCountChange, count, isBroadcaset, isSave);
}

void PlayerDataManager::ChangeDiamon(std::int64_t count, bool isBroadcaset, bool isSave) {
    ChangeBalance(&PlayerData::diamonCount, ProjectMessage::PlayerDiamonCountChange, count, isBroadcaset,
                  isSave);
}

} // namespace bingo
