#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Material.h"

namespace plat::ui {
class CopyContext;
class TemplateProperties;
} // namespace plat::ui

namespace bingo {

// A sprite-sheet animation done by a material: when it starts it puts animationMaterial on the image of
// its node and hands the sheet's layout and speed to the material's float properties. Template
// properties: "widthCount", "heightCount", "allCount", "speed", "animationMaterial".
class SpriteAnimatonCtrl final : public plat::Component {
public:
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

    void ReadProperties(const plat::ui::TemplateProperties& properties);
    void CopyProperties(const SpriteAnimatonCtrl& source, const plat::ui::CopyContext& context);

protected:
    void Start() override;

private:
    plat::Ref<plat::ui::Image> image_;
};

} // namespace bingo
