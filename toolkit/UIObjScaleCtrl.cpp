#include "toolkit/UIObjScaleCtrl.h"

#include "platform/core/Node.h"
#include "platform/ui/CopyContext.h"
#include "platform/ui/TemplateProperties.h"

namespace bingo {

void UIObjScaleCtrl::Start() {
    constexpr bool kIncludeInactive = true;
    _childObjects = node()->GetComponentsInChildren<plat::ui::RectTransform>(kIncludeInactive);
    _childsStartSize.clear();
    for (const auto& rect : _childObjects) {
        _childsStartSize.push_back(rect->rect().size());
    }
}

void UIObjScaleCtrl::DoScale(float scale) {
    _nowScale = scale;
}

void UIObjScaleCtrl::ReadProperties(const plat::ui::TemplateProperties& properties) {
    _nowScale = properties.Float("_nowScale", _nowScale);
}

void UIObjScaleCtrl::CopyProperties(const UIObjScaleCtrl& source, const plat::ui::CopyContext& /*context*/) {
    _nowScale = source._nowScale;
}

} // namespace bingo
