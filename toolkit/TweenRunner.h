#pragma once

#include "platform/core/Component.h"
#include "platform/core/Console.h"
#include "platform/core/Node.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/RoutineHandle.h"
#include "platform/core/Time.h"
#include "toolkit/ITweenValue.h"

#include <algorithm>
#include <concepts>
#include <utility>

namespace bingo {

// Runs a value tween as a routine of a host component, one step per frame: each step adds the frame time
// and delivers the value at the fraction reached; once the time is full it delivers 1 and finishes. The
// first step runs inside StartTween, so a tween of no length delivers 1 and finishes before it returns.
// The tween dies with its host's object: deactivating or destroying it ends the routine without finish.
// The engine has no time scale, so game time and real time advance alike.
template <class T>
requires std::derived_from<T, ITweenValue>
class TweenRunner {
public:
    static constexpr const char* kNoContainerWarning = "Coroutine container is null";

    // Starts the tween on the host, stopping the one this runner started before (without its finish). A
    // host on an inactive object gets the end value at once, and no finish.
    void StartTween(const plat::Ref<plat::Component>& host, T info) {
        m_CoroutineContainer = host;
        if (!host) {
            plat::Console::Warning(kNoContainerWarning);
            return;
        }
        StopTween();
        if (host->node()->activeInHierarchy()) {
            m_Tween = host->StartRoutine(Start(std::move(info)));
        } else {
            info.TweenValue(1.0F);
        }
    }

    void StopTween() {
        if (m_CoroutineContainer && m_Tween.IsRunning()) {
            m_CoroutineContainer->StopRoutine(m_Tween);
        }
        m_Tween = {};
    }

    [[nodiscard]] bool IsRunning() const { return m_Tween.IsRunning(); }

private:
    static plat::Routine Start(T tweenInfo) {
        if (!tweenInfo.ValidTarget()) {
            co_return;
        }
        const double duration = tweenInfo.duration();
        double elapsed = 0.0;
        while (elapsed < duration) {
            elapsed += plat::Time::deltaTime();
            tweenInfo.TweenValue(static_cast<float>(std::clamp(elapsed / duration, 0.0, 1.0)));
            co_await plat::NextFrame{};
        }
        tweenInfo.TweenValue(1.0F);
        tweenInfo.Finish();
    }

    plat::Ref<plat::Component> m_CoroutineContainer;
    plat::RoutineHandle m_Tween;
};

} // namespace bingo
