#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Material.h"
#include "platform/ui/Property.h"

#include <tuple>

namespace bingo {

// A sprite-sheet animation done by a material: when it starts it puts animationMaterial on the image of
// its node and hands the sheet's layout and speed to the material's float properties. Template
// properties: "widthCount", "heightCount", "allCount", "speed", "animationMaterial".
class SpriteAnimatonCtrl final : public plat::Component {
public:
    static constexpr const char* kTypeName = "SpriteAnimatonCtrl";
    static constexpr const char* kSpeedProperty = "_Speed";
    static constexpr const char* kHorizontalCountProperty = "_HriCount";
    static constexpr const char* kVerticalCountProperty = "_VerCount";
    static constexpr const char* kAllCountProperty = "_AllCount";

    int widthCount = 0;
    int heightCount = 0;
    int allCount = 0;
    float speed = 1.0F;
    plat::Ref<plat::ui::Material> animationMaterial;

    [[nodiscard]] const plat::Ref<plat::ui::Image>& image() const noexcept { return image_; }

    static constexpr auto Properties() {
        using plat::ui::Property;
        return std::tuple{Property("widthCount", &SpriteAnimatonCtrl::widthCount),
                          Property("heightCount", &SpriteAnimatonCtrl::heightCount),
                          Property("allCount", &SpriteAnimatonCtrl::allCount),
                          Property("speed", &SpriteAnimatonCtrl::speed),
                          Property("animationMaterial", &SpriteAnimatonCtrl::animationMaterial)};
    }

protected:
    void Start() override;

private:
    plat::Ref<plat::ui::Image> image_;
};

} // namespace bingo
