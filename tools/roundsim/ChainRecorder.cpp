/*
 * Records what follows a round in two ways. Listen installs callbacks that write payments and
 * rewards the moment they are reported, while Watch polls the children of the UI root and the log
 * of sent messages. Both stamp their events with now(), the game time since openTime_.
 * WatchScreens sets summaryOpen_ and WatchSent writes nothing before it is set, so the screens are
 * looked at first in each Watch.
 */
#include "tools/roundsim/ChainRecorder.h"

#include "data/common/ItemType.h"
#include "data/net/NetMessage.h"
#include "framework/UIManager.h"
#include "platform/core/Time.h"
#include "progress/ProgressHooks.h"
#include "round/GameMainUICtrl.h"
#include "toolkit/base/EnumNames.h"
#include "toolkit/base/MiniJsonExtensions.h"

#include <utility>

namespace bingo::tools {

ChainRecorder::ChainRecorder(RoundTrace& trace, double openTime, std::shared_ptr<SentMessageLog> sent,
                             std::function<void()> onSummaryOpen)
    : trace_(trace), openTime_(openTime), sent_(std::move(sent)), onSummaryOpen_(std::move(onSummaryOpen)) {
    // The screens open with the round screen (the overlays, the round screen itself) are not the chain's.
    if (const plat::Ref<plat::Node> root = UIManager::UIRoot()) {
        for (int child = 0; child < root->childCount(); ++child) {
            screensSeen_.insert(root->GetChild(child).shared());
        }
    }
    // Empties the log, so that messages sent before the recorder existed are not taken for the
    // chain's.
    if (sent_) {
        static_cast<void>(sent_->Take());
    }
}

void ChainRecorder::Listen() {
    // The callbacks sit in an observer that outlives this call, so they hold the recorder weakly:
    // they do not keep it alive, and one that fires after it has gone writes nothing.
    const std::weak_ptr<ChainRecorder> weak = weak_from_this();
    const auto add = [weak](std::string_view kind, JsonObject fields) {
        if (const auto self = weak.lock()) {
            self->trace_.Add(self->now(), kind, fields);
        }
    };
    ChainObserverHooks& observer = ProgressHooks::chainObserver();
    observer.OnPayOut = [add](std::int32_t coin, std::int32_t gem, std::int32_t xp, std::int32_t power) {
        add("pay", {{"coin", coin}, {"gem", gem}, {"xp", xp}, {"power", power}});
    };
    observer.OnBoxReward = [add](ItemType kind, std::int32_t count) {
        add("box", {{"kind", EnumToText(kind)}, {"count", count}});
    };
    observer.OnBoxRewardApplied = [add](ItemType kind, std::int32_t count) {
        add("applied", {{"kind", EnumToText(kind)}, {"count", count}});
    };
    observer.OnLevelUpPay = [add](std::int32_t level, std::int32_t coin, std::int32_t gem,
                                  std::int32_t power) {
        add("levelup", {{"level", level}, {"coin", coin}, {"gem", gem}, {"power", power}});
    };
    observer.OnMapPiece = [add](std::int32_t piece) { add("map", {{"piece", piece}}); };
    observer.OnMapReward = [add](std::int32_t coin, std::int32_t gem) {
        add("mapReward", {{"coin", coin}, {"gem", gem}});
    };
    observer.OnBoardLanding = [add](std::int32_t step, ItemType kind, std::int32_t amount) {
        add("board", {{"to", step}, {"kind", EnumToText(kind)}, {"amount", amount}});
    };
}

void ChainRecorder::StopListening() {
    ProgressHooks::chainObserver() = {};
}

double ChainRecorder::now() const {
    return plat::Time::time() - openTime_;
}

void ChainRecorder::Watch() {
    WatchScreens();
    WatchSent();
}

void ChainRecorder::WatchScreens() {
    const plat::Ref<plat::Node> root = UIManager::UIRoot();
    const bool roundScreenOpen = static_cast<bool>(GameMainUICtrl::instance());
    roundScreenSeen_ = roundScreenSeen_ || roundScreenOpen;
    if (!root) {
        return;
    }
    for (int child = 0; child < root->childCount(); ++child) {
        const plat::Ref<plat::Node> screen = root->GetChild(child);
        // An inactive screen is skipped before the insert, so it is not marked as seen and still
        // counts as opening once it becomes active. The insert fails for a node already seen,
        // which keeps a screen from being reported twice.
        if (!screen->activeSelf() || !screensSeen_.insert(screen.shared()).second) {
            continue;
        }
        // The caller is told during the scan, even while the name itself still has to wait for the
        // round screen to close. The flag is set first, so the callback runs once even if it leads
        // back into Watch.
        if (screen->name() == kSummaryScreen && !summaryOpen_) {
            summaryOpen_ = true;
            if (onSummaryOpen_) {
                onSummaryOpen_();
            }
        }
        screensWaiting_.push_back(screen->name());
    }
    // Names are held back until a round screen has been seen and has gone. A screen found in frame
    // 10, with the round screen closing in frame 14, is written in frame 14 with that frame's
    // time.
    if (!roundScreenSeen_ || roundScreenOpen) {
        return;
    }
    for (const std::string& name : std::exchange(screensWaiting_, {})) {
        OpenScreen(name);
    }
}

void ChainRecorder::OpenScreen(const std::string& name) {
    trace_.Add(now(), "screen", {{"open", name}});
    waitingRoomOpen_ = waitingRoomOpen_ || name == kWaitingRoomScreen;
}

void ChainRecorder::WatchSent() {
    if (!sent_) {
        return;
    }
    // The log is emptied on each call, also before the summary opens, so earlier messages are
    // dropped instead of being written late.
    for (const auto& [id, text] : sent_->Take()) {
        if (!summaryOpen_) {
            continue;
        }
        if (id == NetMessage::PlayerDataRealTimeSync) {
            const int sync = MiniJsonExtensions::GetInt(MiniJsonExtensions::DecodeJson(text), "SyncType");
            trace_.Add(now(), "net", {{"id", id}, {"sync", sync}});
        } else if (id == NetMessage::GetRounderAllInfo) {
            trace_.Add(now(), "net", {{"id", id}});
        }
    }
}

void ChainRecorder::OnPress(std::string_view button, std::string_view screen) {
    trace_.Add(now(), "press", {{"button", button}, {"screen", screen}});
}

} // namespace bingo::tools
