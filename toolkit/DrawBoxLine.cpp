/*
 * Puts a box-line material on an image, takes it off and adjusts its scale rate. Each operation
 * goes through FindImage, which keeps the image it finds so that later calls skip the lookup.
 */
#include "toolkit/DrawBoxLine.h"

#include "platform/core/Node.h"

namespace bingo {

const plat::Ref<plat::ui::Image>& DrawBoxLine::FindImage() {
    if (!image) {
        if (const auto owner = node()) {
            image = owner->GetComponent<plat::ui::Image>();
        }
    }
    return image;
}

void DrawBoxLine::UpdateScaleRate(float rate) {
    const auto& target = FindImage();
    if (!target) {
        return;
    }
    if (const auto& material = target->material()) {
        material->SetFloat(kScaleRateProperty, rate);
    }
}

void DrawBoxLine::ClearnBoxLine() {
    if (const auto& target = FindImage()) {
        // boxlineMatri is left as it is, so ShowBoxLine can put the material back.
        target->SetMaterial({});
    }
}

void DrawBoxLine::SetBoxlineMatri(const plat::Ref<plat::ui::Material>& material, bool isShow) {
    // Without an image the material is not kept either.
    if (!FindImage()) {
        return;
    }
    boxlineMatri = material;
    if (isShow) {
        ShowBoxLine();
    }
}

void DrawBoxLine::ShowBoxLine() {
    const auto& target = FindImage();
    if (target && boxlineMatri) {
        target->SetMaterial(boxlineMatri);
    }
}

} // namespace bingo
