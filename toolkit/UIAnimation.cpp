/*
 * Plays a node's children as frames by switching them active in turn. Start collects and hides
 * them, Play rewinds to the first, and Update adds up frame time and swaps the shown child until
 * Stop or a false from rounderFinish.
 */
#include "toolkit/UIAnimation.h"

#include "platform/core/Time.h"

namespace bingo {

void UIAnimation::Start() {
    const auto owner = node();
    m_Children.clear();
    for (int index = 0; index < owner->childCount(); ++index) {
        m_Children.push_back(owner->GetChild(index));
        m_Children.back()->SetActive(false);
    }
    if (isAutoPlay) {
        Play();
    }
}

void UIAnimation::Play() {
    if (m_Children.empty()) {
        return;
    }
    m_CanPlay = true;
    m_CurFrameIndex = 0;
    m_StartTime = 0.0F;
    SetChildActive(0, true);
}

void UIAnimation::Update() {
    if (!m_CanPlay) {
        return;
    }
    m_StartTime += plat::Time::deltaTime();
    if (m_StartTime < m_TimeInterval) {
        return;
    }
    const int count = childCount();
    if (m_CurFrameIndex >= count - 1 && rounderFinish && !rounderFinish()) {
        m_CanPlay = false;
        return;
    }
    // The index keeps growing and is wrapped only on use: with 3 children, index 3 hides child 2
    // and shows child 0.
    ++m_CurFrameIndex;
    // The previous child goes first, so that a single child stays shown.
    SetChildActive((m_CurFrameIndex + count - 1) % count, false);
    SetChildActive(m_CurFrameIndex % count, true);
    // Keeping the excess holds the average pace: 0.06 s against an interval of 0.05 leaves about
    // 0.01 for the next step.
    m_StartTime -= m_TimeInterval;
}

void UIAnimation::Stop(bool isHiddenCur) {
    m_CanPlay = false;
    if (isHiddenCur) {
        HiddenCur(isHiddenCur);
    }
}

void UIAnimation::HiddenCur(bool /*isHiddenCur*/) {
    if (!m_Children.empty()) {
        SetChildActive(m_CurFrameIndex % childCount(), false);
    }
}

void UIAnimation::SetChildActive(int index, bool active) const {
    if (const auto& child = m_Children[static_cast<std::size_t>(index)]) {
        child->SetActive(active);
    }
}

} // namespace bingo
