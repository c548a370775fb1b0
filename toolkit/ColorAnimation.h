#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Node.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Property.h"

#include <array>
#include <string_view>
#include <tuple>
#include <utility>

namespace bingo {

// Blends the colour of the image on its node from startColor to endColor over `time` seconds of game
// time. At the end, by loopType: PingPong swaps the colours and runs again, Reset puts startColor back
// and runs again, None removes the component (the end colour stays). With a time of 0 or less the end
// colour shows at once and stays: None still removes the component, the loops do not run again. Without
// an image the component removes itself. Template properties: "startColor", "endColor", "time",
// "loopType" (PingPong, Reset, None).
class ColorAnimation final : public plat::Component {
public:
    static constexpr const char* kTypeName = "ColorAnimation";

    enum class LoopType { PingPong = 0, Reset = 1, None = 2 };

    static constexpr std::array<std::pair<std::string_view, LoopType>, 3> kLoopTypeNames{{
        {"PingPong", LoopType::PingPong},
        {"Reset", LoopType::Reset},
        {"None", LoopType::None},
    }};

    plat::Color startColor = plat::Color::white();
    plat::Color endColor = plat::Color::white();
    float time = 1.0F;
    LoopType loopType = LoopType::PingPong;

    void SetInfor(plat::Color color, float colorTime, LoopType type);
    // Puts back the colour the image had when the component started.
    void Cover();

    // When target has the component: puts back the remembered colour when isCover, and removes it.
    static void Destroy(const plat::Ref<plat::Node>& target, bool isCover);
    // With colorTime > 0, gets or adds the component on target and gives it the end colour, the time and
    // the loop type; a new component starts from white.
    static void ColorTo(const plat::Ref<plat::Node>& target, plat::Color color, float colorTime,
                        LoopType type);

    [[nodiscard]] const plat::Ref<plat::ui::Image>& image() const noexcept { return m_Image; }

    static constexpr auto Properties() {
        return std::tuple{plat::ui::Property("startColor", &ColorAnimation::startColor),
                          plat::ui::Property("endColor", &ColorAnimation::endColor),
                          plat::ui::Property("time", &ColorAnimation::time),
                          plat::ui::Property("loopType", &ColorAnimation::loopType, kLoopTypeNames)};
    }

protected:
    void Start() override;
    void Update() override;

private:
    // The fraction of the run reached, in [0, 1]; 1 for a time of 0 or less.
    [[nodiscard]] float RunFraction() const;
    void EndRun();
    void RemoveSelf();

    plat::Ref<plat::ui::Image> m_Image;
    double m_StartTime = 0.0;
    plat::Color m_ImageColor = plat::Color::white();
};

} // namespace bingo
