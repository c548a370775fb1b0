#include "framework/SchudleManger.h"

#include "framework/GuardedCall.h"
#include "framework/Util.h"
#include "platform/core/Time.h"

#include <algorithm>
#include <utility>

namespace bingo {
namespace {

template <class Item>
void SweepDestroyed(std::vector<std::shared_ptr<Item>>& items) {
    std::erase_if(items, [](const std::shared_ptr<Item>& item) { return !item || item->destroyed(); });
}

// Marks the item cancelled and, unless a pass is walking the list, removes it now.
template <class Item>
void Cancel(std::vector<std::shared_ptr<Item>>& items, Item& item, bool walking) {
    item.Destroy();
    if (!walking) {
        SweepDestroyed(items);
    }
}

} // namespace

void SchudleManger::Schudle(const Action& action, double time, bool isLoop, int loopCount,
                            const Action& loopFinishCallback) {
    AddTimer(action, time, {}, isLoop, loopCount, loopFinishCallback);
}

void SchudleManger::Schudle(const Action& action, double time, const plat::Ref<plat::Object>& obj,
                            bool isLoop, int loopCount, const Action& loopFinishCallback) {
    if (!obj) {
        return;
    }
    AddTimer(action, time, obj, isLoop, loopCount, loopFinishCallback);
}

void SchudleManger::AddTimer(const Action& action, double time, const plat::Ref<plat::Object>& owner,
                             bool isLoop, int loopCount, const Action& loopFinishCallback) {
    if (isLoop && loopCount <= 0) {
        return;
    }
    if (time <= 0.0) {
        if (action) {
            action();
        }
        return;
    }
    auto item = std::make_shared<SchudelItem>();
    item->action = action;
    item->delayTime = time;
    item->isLoop = isLoop;
    item->loopCount = loopCount;
    item->loopFinishCallback = loopFinishCallback;
    item->startTime = plat::Time::time();
    if (!owner.empty()) {
        item->refenceObj = owner;
        item->haveRefenceObj = true;
    }
    _allSchuldeItems.push_back(std::move(item));
}

void SchudleManger::UnSchudle(const Action& action) {
    if (!action) {
        return;
    }
    for (const auto& item : _allSchuldeItems) {
        if (!item->destroyed() && item->action == action) {
            Cancel(_allSchuldeItems, *item, walkingTimers_);
            return;
        }
    }
}

void SchudleManger::SetRefenceObj(const Action& action, const plat::Ref<plat::Object>& obj) {
    for (const auto& item : _allSchuldeItems) {
        if (!item->destroyed() && item->action == action) {
            item->refenceObj = obj;
            item->haveRefenceObj = true;
            return;
        }
    }
}

void SchudleManger::ClearWithRefenceObj(const plat::Ref<plat::Object>& obj) {
    const bool ownerAlive = static_cast<bool>(obj);
    for (const auto& item : _allSchuldeItems) {
        const bool matches =
            ownerAlive ? (item->haveRefenceObj && item->refenceObj == obj) : !item->haveRefenceObj;
        if (matches) {
            item->Destroy();
        }
    }
    if (!walkingTimers_) {
        SweepDestroyed(_allSchuldeItems);
    }
}

void SchudleManger::ForceClearn() {
    for (const auto& item : _allSchuldeItems) {
        item->Destroy();
    }
    if (!walkingTimers_) {
        _allSchuldeItems.clear();
    }
}

void SchudleManger::MustExecuteSchudle(const Action& action, double time) {
    StartRoutine(DelayedRoutine(action, time));
}

void SchudleManger::NextFrame(const Action& action) {
    StartRoutine(NextFrameRoutine(action));
}

void SchudleManger::LoopSchudle(const LoopCondition& action, double time, const Action& finshCallback) {
    if (!action || FindCondition(action) != nullptr) {
        return;
    }
    auto item = std::make_shared<LoopSchudleItem>();
    item->action = action;
    item->delayTime = time;
    item->lastExecteTime = plat::Time::time();
    item->finshCallback = finshCallback;
    _allLoopSchudleItems.push_back(std::move(item));
}

void SchudleManger::RemoveLoopSchudle(const LoopCondition& action) {
    for (const auto& item : _allLoopSchudleItems) {
        if (!item->destroyed() && item->action == action) {
            Cancel(_allLoopSchudleItems, *item, walkingConditions_);
            return;
        }
    }
}

void SchudleManger::RemoveLoopSchudleAll() {
    for (const auto& item : _allLoopSchudleItems) {
        item->Destroy();
    }
    if (!walkingConditions_) {
        _allLoopSchudleItems.clear();
    }
}

void SchudleManger::StopLoopSchudle(const LoopCondition& action) {
    if (auto* item = FindCondition(action)) {
        item->isStop = true;
    }
}

void SchudleManger::StartLoopchudle(const LoopCondition& action) {
    if (auto* item = FindCondition(action)) {
        item->isStop = false;
    }
}

std::size_t SchudleManger::timerCount() const {
    return static_cast<std::size_t>(std::count_if(_allSchuldeItems.begin(), _allSchuldeItems.end(),
                                                  [](const auto& item) { return !item->destroyed(); }));
}

std::size_t SchudleManger::conditionCount() const {
    return static_cast<std::size_t>(std::count_if(_allLoopSchudleItems.begin(), _allLoopSchudleItems.end(),
                                                  [](const auto& item) { return !item->destroyed(); }));
}

SchudleManger::LoopSchudleItem* SchudleManger::FindCondition(const LoopCondition& action) const {
    for (const auto& item : _allLoopSchudleItems) {
        if (!item->destroyed() && item->action == action) {
            return item.get();
        }
    }
    return nullptr;
}

void SchudleManger::OnEnable() {
    // Disabling the component alone leaves the passes running.
    if (!timerPass_.IsRunning()) {
        timerPass_ = StartRoutine(TimerRoutine());
    }
    if (!conditionPass_.IsRunning()) {
        conditionPass_ = StartRoutine(ConditionRoutine());
    }
}

plat::Routine SchudleManger::TimerRoutine() {
    for (;;) {
        RunTimerPass();
        co_await plat::NextFrame{};
    }
}

plat::Routine SchudleManger::ConditionRoutine() {
    for (;;) {
        RunConditionPass();
        co_await plat::NextFrame{};
    }
}

plat::Routine SchudleManger::DelayedRoutine(Action action, double time) {
    co_await plat::WaitSeconds{time};
    action();
}

plat::Routine SchudleManger::NextFrameRoutine(Action action) {
    co_await plat::NextFrame{};
    action();
}

void SchudleManger::RunTimerPass() {
    if (_allSchuldeItems.empty()) {
        return;
    }
    const double now = plat::Time::time();
    walkingTimers_ = true;
    for (std::size_t index = 0; index < _allSchuldeItems.size();) {
        const std::shared_ptr<SchudelItem> item = _allSchuldeItems[index];
        const bool ownerGone = item && item->haveRefenceObj && !item->refenceObj;
        if (!item || item->destroyed() || !item->action || ownerGone) {
            _allSchuldeItems.erase(_allSchuldeItems.begin() + static_cast<std::ptrdiff_t>(index));
            continue;
        }
        if (now - item->startTime < item->delayTime) {
            ++index;
            continue;
        }
        GuardedCall(item->action);
        bool finished = true;
        if (item->isLoop) {
            item->startTime = now;
            ++item->aleryLoopCount;
            finished = item->aleryLoopCount >= item->loopCount;
            if (finished) {
                GuardedCall(item->loopFinishCallback);
            }
        }
        if (finished) {
            item->Destroy();
        }
        // The action may have cancelled this item or others; cancelled ones are dropped when met.
        if (item->destroyed()) {
            continue;
        }
        ++index;
    }
    walkingTimers_ = false;
    SweepDestroyed(_allSchuldeItems);
}

void SchudleManger::RunConditionPass() {
    if (_allLoopSchudleItems.empty()) {
        return;
    }
    const double now = plat::Time::time();
    walkingConditions_ = true;
    for (std::size_t index = 0; index < _allLoopSchudleItems.size();) {
        const std::shared_ptr<LoopSchudleItem> item = _allLoopSchudleItems[index];
        if (!item || item->destroyed() || !item->action) {
            _allLoopSchudleItems.erase(_allLoopSchudleItems.begin() + static_cast<std::ptrdiff_t>(index));
            continue;
        }
        if (item->isStop || now - item->lastExecteTime < item->delayTime) {
            ++index;
            continue;
        }
        bool goOn = false;
        GuardedCall([&] { goOn = item->action(); });
        if (goOn) {
            item->lastExecteTime = now;
        } else {
            GuardedCall(item->finshCallback);
            item->Destroy();
        }
        if (item->destroyed()) {
            continue;
        }
        ++index;
    }
    walkingConditions_ = false;
    SweepDestroyed(_allLoopSchudleItems);
}

} // namespace bingo
