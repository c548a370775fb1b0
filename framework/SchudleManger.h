#pragma once

#include "framework/SingleObject.h"
#include "platform/core/Delegate.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/RoutineHandle.h"

#include <memory>
#include <vector>

namespace bingo {

// The game's scheduler: one-shot and repeated timers, timers owned by a scene object, and polled
// conditions. Two routines walk the timers and the conditions once per frame. Main thread only.
class SchudleManger : public SingleObject<SchudleManger> {
public:
    using Action = plat::Delegate<void()>;
    // True means that polling goes on.
    using LoopCondition = plat::Delegate<bool()>;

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
    void RunTimerPass();
    void RunConditionPass();
    [[nodiscard]] LoopSchudleItem* FindCondition(const LoopCondition& action) const;
    plat::Routine TimerRoutine();
    plat::Routine ConditionRoutine();
    plat::Routine DelayedRoutine(Action action, double time);
    plat::Routine NextFrameRoutine(Action action);

    std::vector<std::shared_ptr<SchudelItem>> _allSchuldeItems;
    std::vector<std::shared_ptr<LoopSchudleItem>> _allLoopSchudleItems;
    // While a pass walks a list, removals only mark items; the walk drops them.
    bool walkingTimers_ = false;
    bool walkingConditions_ = false;
    plat::RoutineHandle timerPass_;
    plat::RoutineHandle conditionPass_;
};

} // namespace bingo
