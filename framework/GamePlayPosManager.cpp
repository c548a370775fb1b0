/*
 * Turns releases of Escape into single or double presses. Update polls the key, remembers a first
 * release in m_IsWait and m_LastPressEscape, and invokes one of the two listener lists once the
 * wait is decided.
 */
#include "framework/GamePlayPosManager.h"

#include "framework/GuardedCall.h"
#include "framework/Util.h"
#include "platform/core/Time.h"
#include "platform/device/Keyboard.h"

namespace bingo {

void GamePlayPosManager::PressEvent::AddListener(const Listener& listener) {
    if (listener) {
        listeners_.push_back(listener);
    }
}

void GamePlayPosManager::PressEvent::RemoveListener(const Listener& listener) {
    std::erase(listeners_, listener);
}

void GamePlayPosManager::PressEvent::Invoke() const {
    // A copy: a listener may add or remove listeners.
    const std::vector<Listener> listeners = listeners_;
    for (const Listener& listener : listeners) {
        GuardedCall(listener);
    }
}

void GamePlayPosManager::Init() {
    Util::Log("GamePlayPosManager: the back key is read from Escape");
}

void GamePlayPosManager::Update() {
    if (!canUseEscapeBack) {
        // A wait that has already begun is kept while reading is off and is judged against the
        // clock when it resumes.
        return;
    }
    const auto now = static_cast<float>(plat::Time::time());
    if (plat::Keyboard::GetKeyUp(plat::KeyCode::Escape)) {
        // With the default 0.2 s, releases at 1.00 and 1.15 make a double press.
        if (m_IsWait && now - m_LastPressEscape < m_DoublePressInterval) {
            m_IsWait = false;
            onDoublePrss.Invoke();
            return;
        }
        m_IsWait = true;
        m_LastPressEscape = now;
    }
    if (m_IsWait && now - m_LastPressEscape > m_DoublePressInterval) {
        m_IsWait = false;
        onAnglePress.Invoke();
    }
}

} // namespace bingo
