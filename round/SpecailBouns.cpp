/*
 * Runs a bonus that can be collected once per interval. InitSpecilBounds is the single place that
 * turns the stored collection time into what is shown, button or countdown; Start, the refresh in
 * Update and the click all go through it. While the button shows, isUpdateTime is false and Update
 * rests, until a click stores a new time and starts the countdown again.
 */
#include "round/SpecailBouns.h"

#include "data/config/KXConfig.h"
#include "data/player/KXPlayer.h"
#include "data/player/KXSyncFunction.h"
#include "data/storage/AccountDataManager.h"
#include "framework/Util.h"
#include "platform/core/Delegate.h"
#include "platform/core/LocalDateTime.h"
#include "platform/core/Node.h"
#include "platform/core/Time.h"
#include "platform/core/WallClock.h"
#include "round/KXCommonFunction.h"
#include "toolkit/SoundType.h"
#include "toolkit/base/ParseNumber.h"

#include <optional>
#include <string>

namespace bingo {
namespace {

constexpr float kRefreshSeconds = 1.0F;

// The stored text as ticks of the calendar; none for any other text.
std::optional<std::int64_t> StoredTicks(std::string_view text) {
    const auto ticks = ParseNumber<std::int64_t>(text);
    // Counts outside the calendar are refused here because the result is later passed to
    // LocalDateTime::FromTicks.
    if (!ticks || *ticks < 0 || *ticks > plat::LocalDateTime::kMaxTicks) {
        return std::nullopt;
    }
    return ticks;
}

} // namespace

void SpecailBouns::Awake() {
    // Both children are used without a test, so the node must have them before Awake runs.
    specilBoundCollectButton = node()->Find("CollectButton")->GetComponent<plat::ui::Button>();
    spicilBounsTime = node()->Find("TimeText")->GetComponent<plat::ui::Text>();
    spicilBounsTime->SetText(std::string(kIdleTimeText));
    specilBoundCollectButton->onClick().AddListener(
        plat::Delegate<void()>::Bind<&SpecailBouns::OnClickCllocet>(*this));
}

void SpecailBouns::Start() {
    InitSpecilBounds();
}

void SpecailBouns::Update() {
    if (!isUpdateTime) {
        return;
    }
    intervarUpdate += plat::Time::deltaTime();
    if (intervarUpdate > kRefreshSeconds) {
        intervarUpdate = 0.0F;
        InitSpecilBounds();
    }
}

std::int64_t SpecailBouns::GetLastGetSpecilBounsTime() {
    const std::string text = AccountDataManager::GetString(kLastCollectKey, "");
    if (const auto ticks = StoredTicks(text)) {
        return *ticks;
    }
    if (!text.empty()) {
        Util::LogWarning("SpecailBouns: the last collection \"" + text +
                         "\" is no time; the countdown starts now");
    }
    // A new account therefore waits a whole interval for its first bonus.
    const std::int64_t now = plat::WallClock::NowTicks();
    AccountDataManager::SetString(kLastCollectKey, std::to_string(now), true);
    return now;
}

void SpecailBouns::InitSpecilBounds() {
    const std::int64_t last = GetLastGetSpecilBounsTime();
    // The comparison is strict: collected at 08:00:00 with 4 hours to wait, 12:00:00 exactly still
    // shows the countdown and one tick later the button.
    const bool ready = plat::WallClock::NowTicks() - last > specilBounsInterval.count();
    specilBoundCollectButton->node()->SetActive(ready);
    spicilBounsTime->node()->SetActive(!ready);
    isUpdateTime = !ready;
    if (!ready) {
        spicilBounsTime->SetText(
            ProjectCommonFunction::GetSusPlusTime(specilBounsInterval, plat::LocalDateTime::FromTicks(last)));
    }
}

void SpecailBouns::OnClickCllocet() {
    DoReward();
    // Stored before InitSpecilBounds, which reads it back; with the old time the button would
    // stay.
    AccountDataManager::SetString(kLastCollectKey, std::to_string(plat::WallClock::NowTicks()), true);
    InitSpecilBounds();
}

void SpecailBouns::DoReward() {
    const auto& rewards = KXConfig::specilBoundsRewards;
    const std::shared_ptr<KXPlayer> progress = KXPlayer::i();
    // The count picks the reward in turn and wraps: with 3 rewards, a count of 4 gives index 1.
    // The list must not be empty, since a remainder by zero is undefined.
    const ToolsItem& reward = rewards[static_cast<std::size_t>(progress->specilBoundsTimes) % rewards.size()];
    KXCommonFunction::ChangePlayerItemDataFlyObj(KXCommonFunction::ToolsKeyToType(reward.type), reward.count,
                                                 node()->position());
    KXCommonFunction::PlaySound(SoundType::collect_now);
    ++progress->specilBoundsTimes;
    KXPlayer::Save(true);
    KXSyncFunction::SendSyncWealth();
}

} // namespace bingo
