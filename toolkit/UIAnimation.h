#pragma once

#include "platform/core/Component.h"
#include "platform/core/Delegate.h"
#include "platform/core/Node.h"
#include "platform/core/Ref.h"
#include "platform/ui/Property.h"

#include <tuple>
#include <vector>

namespace bingo {

// A flip-book of the direct children: one child shown at a time, the next every m_TimeInterval
// seconds, round and round. Once the last child has been reached, rounderFinish (when set) is asked
// before every step and false ends playing. Template properties: "m_TimeInterval", "isAutoPlay".
class UIAnimation final : public plat::Component {
public:
    static constexpr const char* kTypeName = "UIAnimation";

    using RounderFinish = plat::Delegate<bool()>;

    static constexpr float kDefaultTimeInterval = 0.05F;

    float m_TimeInterval = kDefaultTimeInterval;
    bool isAutoPlay = true;
    RounderFinish rounderFinish;

    // Shows the first child and plays; nothing without children.
    void Play();
    // Ends playing; with isHiddenCur the current child is hidden.
    void Stop(bool isHiddenCur);
    // Hides the current child, whatever the argument.
    void HiddenCur(bool isHiddenCur);

    [[nodiscard]] bool isPlaying() const noexcept { return m_CanPlay; }
    [[nodiscard]] int curFrameIndex() const noexcept { return m_CurFrameIndex; }
    [[nodiscard]] const std::vector<plat::Ref<plat::Node>>& children() const noexcept { return m_Children; }

    static constexpr auto Properties() {
        return std::tuple{plat::ui::Property("m_TimeInterval", &UIAnimation::m_TimeInterval),
                          plat::ui::Property("isAutoPlay", &UIAnimation::isAutoPlay)};
    }

protected:
    void Start() override;
    void Update() override;

private:
    [[nodiscard]] int childCount() const noexcept { return static_cast<int>(m_Children.size()); }
    void SetChildActive(int index, bool active) const;

    std::vector<plat::Ref<plat::Node>> m_Children;
    int m_CurFrameIndex = 0;
    float m_StartTime = 0.0F;
    bool m_CanPlay = false;
};

} // namespace bingo
