/*
 * Runs actions after a delay and polls conditions, by walking two lists once per frame in two
 * routines. Adding appends to a list, and ending an entry marks it and raises a count; the entry
 * leaves its list after a pass, once enough have ended. Live timers with equal actions are also
 * chained by position, with both ends of the chain in timersByAction_, so cancelling finds the
 * oldest without a walk. Callbacks may add, cancel or clear entries during a pass, so entries are
 * addressed by position and not by a kept reference.
 */
#include "framework/SchudleManger.h"

#include "framework/GuardedCall.h"
#include "platform/core/Time.h"

#include <algorithm>

namespace bingo {
namespace {

// Drops the ended items once they are at least half of the list, so that walking over ended items never
// costs more than walking the live ones. Answers whether it did: the positions have changed then.
template <class Item>
bool CompactWhenMostlyEnded(std::vector<Item>& items, std::size_t& ended) {
    // With 10 items, 4 ended ones stay (8 < 10) and 5 are dropped (10 is not below 10). The test
    // for 0 also covers an empty list.
    if (ended == 0 || ended * 2 < items.size()) {
        return false;
    }
    // The survivors keep their order, on which cancelling the oldest equal timer relies.
    std::erase_if(items, [](const Item& item) { return item.destroyed(); });
    ended = 0;
    return true;
}

} // namespace

void SchudleManger::Schudle(const Action& action, double time, bool isLoop, int loopCount,
                            const Action& loopFinishCallback) {
    AddTimer(action, time, {}, isLoop, loopCount, loopFinishCallback);
}

void SchudleManger::Schudle(const Action& action, double time, const plat::Ref<plat::Object>& obj,
                            bool isLoop, int loopCount, const Action& loopFinishCallback) {
    // AddTimer takes an empty owner to mean a timer without one, and with time <= 0 it runs the
    // action without looking at the owner, so both cases must be stopped here.
    if (!obj) {
        return;
    }
    AddTimer(action, time, obj, isLoop, loopCount, loopFinishCallback);
}

void SchudleManger::AddTimer(const Action& action, double time, const plat::Ref<plat::Object>& owner,
                             bool isLoop, int loopCount, const Action& loopFinishCallback) {
    // Tested before the time, so such a call does not run the action even with time 0. The default
    // loopCount of -1 ends here too when isLoop is true.
    if (isLoop && loopCount <= 0) {
        return;
    }
    // Nothing is stored on this path: with time 0, isLoop and loopCount 5, the action runs once
    // and loopFinishCallback does not run.
    if (time <= 0.0) {
        if (action) {
            action();
        }
        return;
    }
    // This may move the list and so invalidates references to its items, also when a callback adds
    // a timer during a pass.
    SchudelItem& item = _allSchuldeItems.emplace_back();
    item.action = action;
    item.delayTime = time;
    item.isLoop = isLoop;
    item.loopCount = loopCount;
    item.loopFinishCallback = loopFinishCallback;
    item.startTime = plat::Time::time();
    // A timer without an owner must keep haveRefenceObj false, or the next pass would take its
    // empty reference for a destroyed owner.
    if (!owner.empty()) {
        item.refenceObj = owner;
        item.haveRefenceObj = true;
    }
    // Comes last, as Link files the timer under the action stored above.
    Link(_allSchuldeItems.size() - 1);
}

void SchudleManger::Link(std::size_t position) {
    SchudelItem& item = _allSchuldeItems[position];
    // Makes an entry with both ends at kNoTimer for an action not seen before. If timers 2 and 5
    // share the action and 7 is added, 7 points back to 5, 5 points on to 7, and newest becomes 7;
    // a first timer becomes both oldest and newest.
    SameActionTimers& sameAction = timersByAction_[item.action];
    item.previousSameAction = sameAction.newest;
    item.nextSameAction = kNoTimer;
    (sameAction.newest != kNoTimer ? _allSchuldeItems[sameAction.newest].nextSameAction : sameAction.oldest) =
        position;
    sameAction.newest = position;
}

void SchudleManger::Retire(std::size_t position) {
    // Ending a timer twice would count it twice in endedTimers_ and write its outdated links into
    // its neighbours.
    if (!_allSchuldeItems[position].destroyed()) {
        // The lookup succeeds for a live timer: it was linked when added, and entries are cleared
        // only where the live timers are linked again.
        Retire(position, timersByAction_.find(_allSchuldeItems[position].action));
    }
}

void SchudleManger::Retire(std::size_t position, TimersByAction::iterator sameAction) {
    SchudelItem& item = _allSchuldeItems[position];
    item.Destroy();
    ++endedTimers_;
    // Joins the two neighbours, or moves an end of the chain where there is no neighbour. Ending 5
    // in the chain 2, 5, 7 links 2 with 7; ending 2 instead makes 5 the oldest.
    SameActionTimers& timers = sameAction->second;
    (item.previousSameAction != kNoTimer ? _allSchuldeItems[item.previousSameAction].nextSameAction
                                         : timers.oldest) = item.nextSameAction;
    (item.nextSameAction != kNoTimer ? _allSchuldeItems[item.nextSameAction].previousSameAction
                                     : timers.newest) = item.previousSameAction;
}

void SchudleManger::UnSchudle(const Action& action) {
    if (!action) {
        return;
    }
    // An entry can outlive its timers, so finding it is not enough: oldest must also name a timer.
    if (const auto sameAction = timersByAction_.find(action);
        sameAction != timersByAction_.end() && sameAction->second.oldest != kNoTimer) {
        Retire(sameAction->second.oldest, sameAction);
    }
}

void SchudleManger::SetRefenceObj(const Action& action, const plat::Ref<plat::Object>& obj) {
    if (const auto sameAction = timersByAction_.find(action);
        sameAction != timersByAction_.end() && sameAction->second.oldest != kNoTimer) {
        SchudelItem& item = _allSchuldeItems[sameAction->second.oldest];
        item.refenceObj = obj;
        // With an empty or destroyed obj the timer now counts as one whose owner is gone, and the
        // next pass ends it unrun.
        item.haveRefenceObj = true;
    }
}

void SchudleManger::ClearWithRefenceObj(const plat::Ref<plat::Object>& obj) {
    const bool ownerAlive = static_cast<bool>(obj);
    for (std::size_t position = 0; position < _allSchuldeItems.size(); ++position) {
        const SchudelItem& item = _allSchuldeItems[position];
        const bool matches =
            ownerAlive ? (item.haveRefenceObj && item.refenceObj == obj) : !item.haveRefenceObj;
        if (matches) {
            // Retiring moves nothing, so the walk can go on, and entries that had ended before are
            // left as they are.
            Retire(position);
        }
    }
}

// Conditions, and the routines started by MustExecuteSchudle and NextFrame, are not touched. The
// entries are only marked, so a timer's own callback may call this while a pass is running.
void SchudleManger::ForceClearn() {
    for (std::size_t position = 0; position < _allSchuldeItems.size(); ++position) {
        Retire(position);
    }
}

void SchudleManger::MustExecuteSchudle(const Action& action, double time) {
    StartRoutine(DelayedRoutine(action, time));
}

void SchudleManger::NextFrame(const Action& action) {
    StartRoutine(NextFrameRoutine(action));
}

void SchudleManger::LoopSchudle(const LoopCondition& action, double time, const Action& finshCallback) {
    // The first registration wins: a second one with an equal action changes neither its interval
    // nor its callback. An ended condition does not count and can be registered again.
    if (!action || FindCondition(action) != nullptr) {
        return;
    }
    LoopSchudleItem& item = _allLoopSchudleItems.emplace_back();
    item.action = action;
    item.delayTime = time;
    // The interval starts now, so the first poll comes after time seconds and not at once.
    item.lastExecteTime = plat::Time::time();
    item.finshCallback = finshCallback;
}

void SchudleManger::EndCondition(LoopSchudleItem& item) {
    // A condition may be removed by its own callback and then ended by the pass; it must be
    // counted once.
    if (!item.destroyed()) {
        item.Destroy();
        ++endedConditions_;
    }
}

void SchudleManger::RemoveLoopSchudle(const LoopCondition& action) {
    if (auto* item = FindCondition(action)) {
        EndCondition(*item);
    }
}

void SchudleManger::RemoveLoopSchudleAll() {
    for (LoopSchudleItem& item : _allLoopSchudleItems) {
        EndCondition(item);
    }
}

void SchudleManger::StopLoopSchudle(const LoopCondition& action) {
    if (auto* item = FindCondition(action)) {
        item->isStop = true;
    }
}

void SchudleManger::StartLoopchudle(const LoopCondition& action) {
    if (auto* item = FindCondition(action)) {
        // lastExecteTime is not moved by a pause. With an interval of 5, a last poll at 10 and a
        // restart at 40, 30 seconds have passed and the next pass polls at once.
        item->isStop = false;
    }
}

std::size_t SchudleManger::timerCount() const {
    return _allSchuldeItems.size() - endedTimers_;
}

std::size_t SchudleManger::conditionCount() const {
    return _allLoopSchudleItems.size() - endedConditions_;
}

// The pointer holds until the list grows or is compacted, so it must not be kept across a
// callback.
SchudleManger::LoopSchudleItem* SchudleManger::FindCondition(const LoopCondition& action) {
    const auto found = std::ranges::find_if(_allLoopSchudleItems, [&action](const LoopSchudleItem& item) {
        return !item.destroyed() && item.action == action;
    });
    return found == _allLoopSchudleItems.end() ? nullptr : &*found;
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

// The action is taken by value here and in NextFrameRoutine, as the routine goes on after the
// caller's own object may be gone.
plat::Routine SchudleManger::DelayedRoutine(Action action, double time) {
    co_await plat::WaitSeconds{time};
    action();
}

plat::Routine SchudleManger::NextFrameRoutine(Action action) {
    co_await plat::NextFrame{};
    action();
}

void SchudleManger::RunTimerPass() {
    // Read once, so the whole pass judges by the same moment. A timer added by a callback is
    // walked in this pass but is not due yet, as its delay is above 0 and starts no earlier than
    // now.
    const double now = plat::Time::time();
    // By position, reading the length anew: the timers that actions add are walked too.
    for (std::size_t position = 0; position < _allSchuldeItems.size(); ++position) {
        const SchudelItem& item = _allSchuldeItems[position];
        if (item.destroyed()) {
            continue;
        }
        // A timer without an owner has an empty reference too, hence the flag. This is tested
        // before the time, so a due timer whose owner is gone ends unrun.
        const bool ownerGone = item.haveRefenceObj && !item.refenceObj;
        if (!item.action || ownerGone) {
            Retire(position);
        } else if (now - item.startTime >= item.delayTime) {
            RunDueTimer(position, now);
        }
    }
    // Done after the walk, as it changes positions. The links and the map then hold old positions
    // and are rebuilt from nothing, which also drops actions without live timers.
    if (CompactWhenMostlyEnded(_allSchuldeItems, endedTimers_)) {
        timersByAction_.clear();
        for (std::size_t position = 0; position < _allSchuldeItems.size(); ++position) {
            // Going upwards makes the oldest timer the first of its chain again.
            Link(position);
        }
    }
}

void SchudleManger::RunDueTimer(std::size_t position, double now) {
    // Callbacks are run from copies and the timer is found again by position after them: a callback that
    // adds timers may move the list.
    const Action action = _allSchuldeItems[position].action;
    GuardedCall(action);
    SchudelItem& item = _allSchuldeItems[position];
    bool finished = true;
    if (item.isLoop) {
        // The next run counts from this pass, and missed runs are not made up: with a delay of 1
        // and a start at 0, a pass at 3.5 runs the action once and the next run is due at 4.5.
        item.startTime = now;
        ++item.aleryLoopCount;
        // With loopCount 3 the third run finishes the timer, and loopFinishCallback follows in the
        // same pass.
        finished = item.aleryLoopCount >= item.loopCount;
        if (finished) {
            const Action loopFinishCallback = item.loopFinishCallback;
            GuardedCall(loopFinishCallback);
        }
    }
    if (finished) {
        // By position, as loopFinishCallback may have moved the list. A timer that cancelled
        // itself has ended already and is not counted again.
        Retire(position);
    }
}

void SchudleManger::RunConditionPass() {
    const double now = plat::Time::time();
    for (std::size_t position = 0; position < _allLoopSchudleItems.size(); ++position) {
        LoopSchudleItem& item = _allLoopSchudleItems[position];
        if (item.destroyed()) {
            continue;
        }
        if (!item.action) {
            EndCondition(item);
            continue;
        }
        if (item.isStop || now - item.lastExecteTime < item.delayTime) {
            continue;
        }
        // As for timers: copies, and the condition found again by position.
        const LoopCondition condition = item.action;
        // Stays false when the condition throws, so a throwing condition ends like one that
        // answers false.
        bool goOn = false;
        GuardedCall([&] { goOn = condition(); });
        LoopSchudleItem& polled = _allLoopSchudleItems[position];
        if (goOn) {
            polled.lastExecteTime = now;
        } else {
            const Action finshCallback = polled.finshCallback;
            GuardedCall(finshCallback);
            // Ended after its callback: a condition not removed before is still registered while
            // finshCallback runs, so registering an equal one from there is ignored.
            EndCondition(_allLoopSchudleItems[position]);
        }
    }
    CompactWhenMostlyEnded(_allLoopSchudleItems, endedConditions_);
}

} // namespace bingo
