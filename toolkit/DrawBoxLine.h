#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Material.h"
#include "platform/ui/Property.h"

#include <tuple>

namespace bingo {

// Switches an image between its box-line material and none. Every operation first takes the image on its
// own node when it has none, and does nothing without one.
// Properties: "image" (path of a node with an image), "isDrawBox", "boxlineMatri" (a material).
class DrawBoxLine final : public plat::Component {
public:
    static constexpr const char* kTypeName = "DrawBoxLine";
    static constexpr const char* kScaleRateProperty = "_ScaleRate";

    plat::Ref<plat::ui::Image> image;
    bool isDrawBox = false;
    plat::Ref<plat::ui::Material> boxlineMatri;

    // Sets "_ScaleRate" of the image's current material; nothing when the image has none.
    void UpdateScaleRate(float rate);
    void ClearnBoxLine();
    // Keeps the material and, when isShow, shows it at once.
    void SetBoxlineMatri(const plat::Ref<plat::ui::Material>& material, bool isShow);
    // Puts the kept material on the image when both exist.
    void ShowBoxLine();

    static constexpr auto Properties() {
        return std::tuple{plat::ui::Property("image", &DrawBoxLine::image),
                          plat::ui::Property("isDrawBox", &DrawBoxLine::isDrawBox),
                          plat::ui::Property("boxlineMatri", &DrawBoxLine::boxlineMatri)};
    }

private:
    // The image, looked up on this node when none is set; none when neither exists.
    [[nodiscard]] const plat::Ref<plat::ui::Image>& FindImage();
};

} // namespace bingo
