#pragma once

#include "framework/SingleObject.h"
#include "platform/core/Delegate.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/RoutineHandle.h"

#include <cstddef>
#include <limits>
#include <unordered_map>
#include <vector>

namespace bingo {

// The game's scheduler: one-shot and repeated timers, timers owned by a scene object, and polled
// conditions. Two routines walk the timers and the conditions once per frame. Main thread only.
class SchudleManger : public SingleObject<SchudleManger> {
public:
    using Action = plat::Delegate<void()>;
    // True means that polling goes on.
    using LoopCondition = plat::Delegate<bool()>;

    // A position in the timer list that names no timer.
    static constexpr std::size_t kNoTimer = std::numeric_limits<std::size_t>::max();

    struct SchudelItem {
        Action action;
        double delayTime = 0.0;
        bool isLoop = false;
        int loopCount = -1;
        int aleryLoopCount = 0;
        Action loopFinishCallback;
        double startTime = 0.0;
        plat::Ref<plat::Object> refenceObj;
        bool haveRefenceObj = false;
        bool _isDestroy = false;
        // Positions of the live timers of an equal action just before and after this one, while it is live.
        std::size_t previousSameAction = kNoTimer;
        std::size_t nextSameAction = kNoTimer;

        [[nodiscard]] bool destroyed() const { return _isDestroy; }
        void Destroy() { _isDestroy = true; }
    };

    struct LoopSchudleItem {
        LoopCondition action;
        double delayTime = 0.0;
        double lastExecteTime = 0.0;
        bool isStop = false;
        Action finshCallback;
        bool _isDestroy = false;

        [[nodiscard]] bool destroyed() const { return _isDestroy; }
        void Destroy() { _isDestroy = true; }
    };

    // Runs action after time seconds. With time <= 0 it runs at once, inside the call and unguarded.
    // Repeating with loopCount <= 0 does nothing.
    void Schudle(const Action& action, double time, bool isLoop = false, int loopCount = -1,
                 const Action& loopFinishCallback = {});
    // The same, owned by obj: the timer ends unrun when obj is destroyed first; nothing happens when obj is
    // empty or destroyed already.
    void Schudle(const Action& action, double time, const plat::Ref<plat::Object>& obj, bool isLoop = false,
                 int loopCount = -1, const Action& loopFinishCallback = {});
    // Cancels the first live timer whose action equals the given one.
    void UnSchudle(const Action& action);
    void SetRefenceObj(const Action& action, const plat::Ref<plat::Object>& obj);
    // For a live obj, cancels every timer it owns; for an empty or destroyed one, every timer without owner.
    void ClearWithRefenceObj(const plat::Ref<plat::Object>& obj);
    void ForceClearn();
    // Runs action after time seconds on a routine of its own: not cancellable, not guarded by the scheduler.
    void MustExecuteSchudle(const Action& action, double time);
    void NextFrame(const Action& action);

    // Polls action every time seconds until it answers false (or throws); then finshCallback runs.
    // Ignored for an empty action or one equal to a registered condition.
    void LoopSchudle(const LoopCondition& action, double time, const Action& finshCallback = {});
    void RemoveLoopSchudle(const LoopCondition& action);
    void RemoveLoopSchudleAll();
    void StopLoopSchudle(const LoopCondition& action);
    void StartLoopchudle(const LoopCondition& action);

    [[nodiscard]] std::size_t timerCount() const;
    [[nodiscard]] std::size_t conditionCount() const;

protected:
    // Starts the passes, and starts them again when the manager's object is active again after the engine
    // ended them.
    void OnEnable() override;

private:
    void AddTimer(const Action& action, double time, const plat::Ref<plat::Object>& owner, bool isLoop,
                  int loopCount, const Action& loopFinishCallback);
    // Positions of the oldest and the newest live timer of one action; the timers link the others.
    struct SameActionTimers {
        std::size_t oldest = kNoTimer;
        std::size_t newest = kNoTimer;
    };
    using TimersByAction = std::unordered_map<Action, SameActionTimers>;

    // Appends the live timer at position to the timers of its action.
    void Link(std::size_t position);
    // Ends the timer at position unless it has ended.
    void Retire(std::size_t position);
    // The same for a live timer, given the timers of its action.
    void Retire(std::size_t position, TimersByAction::iterator sameAction);
    void EndCondition(LoopSchudleItem& item);
    void RunTimerPass();
    void RunDueTimer(std::size_t position, double now);
    void RunConditionPass();
    [[nodiscard]] LoopSchudleItem* FindCondition(const LoopCondition& action);
    plat::Routine TimerRoutine();
    plat::Routine ConditionRoutine();
    plat::Routine DelayedRoutine(Action action, double time);
    plat::Routine NextFrameRoutine(Action action);

    // Timers and conditions in the order added. One that ends keeps its place, and passes walk over it,
    // until ended ones are half of the list after a pass; so positions hold while a pass runs, and nothing
    // is moved on a removal.
    std::vector<SchudelItem> _allSchuldeItems;
    std::vector<LoopSchudleItem> _allLoopSchudleItems;
    std::size_t endedTimers_ = 0;
    std::size_t endedConditions_ = 0;
    // Every live timer under its action, so that finding the first one to cancel needs no scan. An action
    // whose timers have all ended keeps its entry until the timer list is compacted.
    TimersByAction timersByAction_;
    plat::RoutineHandle timerPass_;
    plat::RoutineHandle conditionPass_;
};

} // namespace bingo
