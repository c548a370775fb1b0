/*
 * Enters eight input listener components in the platform's component registry, each under the
 * string by which a template asks for it. The function keeps no state itself, and the
 * registrations do not depend on each other's order.
 */
#include "toolkit/InputListeners.h"

#include "platform/ui/ComponentRegistry.h"
#include "toolkit/DragEventListener.h"
#include "toolkit/ExecuteParentScroll.h"
#include "toolkit/GustureCapture.h"
#include "toolkit/HoldEventListener.h"
#include "toolkit/PointerDonwUpListener.h"
#include "toolkit/PointerInOutListener.h"
#include "toolkit/PointerMoveListener.h"
#include "toolkit/UIEventTriggerListener.h"

namespace bingo {

void RegisterInputListeners() {
    using plat::ui::ComponentRegistry;
    // This class comes from the MyUITools namespace, but its registered name leaves the namespace
    // out, so a name must be unique across namespaces.
    ComponentRegistry::Register<MyUITools::UIEventTriggerListener>("UIEventTriggerListener");
    ComponentRegistry::Register<PointerDonwUpListener>("PointerDonwUpListener");
    ComponentRegistry::Register<PointerInOutListener>("PointerInOutListener");
    ComponentRegistry::Register<PointerMoveListener>("PointerMoveListener");
    ComponentRegistry::Register<HoldEventListener>("HoldEventListener");
    ComponentRegistry::Register<DragEventListener>("DragEventListener");
    ComponentRegistry::Register<GustureCapture>("GustureCapture");
    ComponentRegistry::Register<ExecuteParentScroll>("ExecuteParentScroll");
}

} // namespace bingo
