/*
 * Enters the toolkit's component classes in the platform's component registry, one Register call
 * per type. The single function keeps no state and creates no component; it makes the types
 * available to templates, so it has to run before a template that uses one of them is built. The
 * include list and the call list go together, and a component added to the toolkit needs a line in
 * both.
 */
#include "toolkit/ToolkitComponents.h"

#include "platform/ui/ComponentRegistry.h"
#include "toolkit/CameraTest.h"
#include "toolkit/ColorAnimation.h"
#include "toolkit/CricleImage.h"
#include "toolkit/DragEventListener.h"
#include "toolkit/DragFixCountGrid.h"
#include "toolkit/DrawBoxLine.h"
#include "toolkit/DynamicScrollRect.h"
#include "toolkit/ExecuteParentScroll.h"
#include "toolkit/FixStopSpriteAnimation.h"
#include "toolkit/FollowSceneObject.h"
#include "toolkit/GustureCapture.h"
#include "toolkit/HightLinghtMask.h"
#include "toolkit/HoldEventListener.h"
#include "toolkit/ListSwapShowCtrl.h"
#include "toolkit/MenuButtonShowAni.h"
#include "toolkit/PointerDonwUpListener.h"
#include "toolkit/PointerInOutListener.h"
#include "toolkit/PointerMoveListener.h"
#include "toolkit/PrefabBase.h"
#include "toolkit/PrefabChild.h"
#include "toolkit/RotationBack.h"
#include "toolkit/ScaleWaveAnimation.h"
#include "toolkit/SpriteAnimaiton.h"
#include "toolkit/SpriteAnimatonCtrl.h"
#include "toolkit/SpriteAnimtionEvents.h"
#include "toolkit/UIAnimation.h"
#include "toolkit/UIEventTriggerListener.h"
#include "toolkit/UIObjScaleCtrl.h"
#include "toolkit/UISoundCtrl.h"
#include "toolkit/WaveAnimation.h"

namespace bingo {

// The calls take no argument and use no result of one another. An exception thrown by one would
// leave the types after it unregistered, because nothing here catches it.
void RegisterToolkitComponents() {
    using plat::ui::ComponentRegistry;
    // Input listeners.
    ComponentRegistry::Register<MyUITools::UIEventTriggerListener>();
    // From here on the types sit directly in bingo and need no qualifier, unlike the listener
    // above.
    ComponentRegistry::Register<PointerDonwUpListener>();
    ComponentRegistry::Register<PointerInOutListener>();
    ComponentRegistry::Register<PointerMoveListener>();
    ComponentRegistry::Register<HoldEventListener>();
    ComponentRegistry::Register<DragEventListener>();
    ComponentRegistry::Register<GustureCapture>();
    ComponentRegistry::Register<ExecuteParentScroll>();
    // Animations and effects.
    ComponentRegistry::Register<SpriteAnimaiton>();
    ComponentRegistry::Register<SpriteAnimtionEvents>();
    ComponentRegistry::Register<FixStopSpriteAnimation>();
    ComponentRegistry::Register<SpriteAnimatonCtrl>();
    ComponentRegistry::Register<UIAnimation>();
    // The base ChildWaveAnimation has no line here; its properties reach templates through
    // WaveAnimation::Properties, which joins them with height.
    ComponentRegistry::Register<WaveAnimation>();
    ComponentRegistry::Register<ScaleWaveAnimation>();
    ComponentRegistry::Register<ColorAnimation>();
    ComponentRegistry::Register<RotationBack>();
    ComponentRegistry::Register<FollowSceneObject>();
    ComponentRegistry::Register<CameraTest>();
    // Only records sizes and a scale value; unlike UIAnimation or WaveAnimation it changes nothing
    // on screen.
    ComponentRegistry::Register<UIObjScaleCtrl>();
    // The draggable grid.
    ComponentRegistry::Register<DragFixCountGrid>();
    ComponentRegistry::Register<DrawBoxLine>();
    // Sound.
    ComponentRegistry::Register<UISoundCtrl>();
    // List widgets and the template holder.
    ComponentRegistry::Register<DynamicScrollRect>();
    ComponentRegistry::Register<ListSwapShowCtrl>();
    ComponentRegistry::Register<MenuButtonShowAni>();
    ComponentRegistry::Register<PrefabBase>();
    ComponentRegistry::Register<PrefabChild>();
    // Images of their own shape.
    ComponentRegistry::Register<CricleImage>();
    ComponentRegistry::Register<HightLinghtMask>();
}

} // namespace bingo
