#pragma once

#include "framework/SingleObject.h"
#include "platform/core/Delegate.h"

#include <vector>

namespace bingo {

// The back key (Escape on the desktop): a release starts a wait of m_DoublePressInterval seconds; a
// second release within it makes one double press, otherwise the wait ends in a single press. So a single
// press reaches its listeners about 0.2 s after the key was released. Main thread only.
class GamePlayPosManager : public SingleObject<GamePlayPosManager> {
public:
    using Listener = plat::Delegate<void()>;

    // Listeners of a press, called in the order they were added, each guarded.
    class PressEvent {
    public:
        void AddListener(const Listener& listener);
        // Removes every registration equal to listener.
        void RemoveListener(const Listener& listener);
        void RemoveAllListeners() { listeners_.clear(); }
        [[nodiscard]] std::size_t listenerCount() const { return listeners_.size(); }
        void Invoke() const;

    private:
        std::vector<Listener> listeners_;
    };

    static constexpr float kDoublePressInterval = 0.2F;

    // Nothing to do: the key is read every frame.
    void Init();

    float m_LastPressEscape = 0.0F;
    float m_DoublePressInterval = kDoublePressInterval;
    bool m_IsWait = false;
    PressEvent onAnglePress;
    PressEvent onDoublePrss;
    bool canUseEscapeBack = true;

protected:
    void Update() override;
};

} // namespace bingo
