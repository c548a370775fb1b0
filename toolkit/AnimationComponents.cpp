/*
 * Enters the toolkit's animation components, along with a few that follow, scale or test, in the
 * UI component registry. Each class is paired with a text name, by which templates refer to it, so
 * this has to run before a template that carries one of them is built.
 */
#include "toolkit/AnimationComponents.h"

#include "platform/ui/ComponentRegistry.h"
#include "toolkit/CameraTest.h"
#include "toolkit/ColorAnimation.h"
#include "toolkit/FixStopSpriteAnimation.h"
#include "toolkit/FollowSceneObject.h"
#include "toolkit/RotationBack.h"
#include "toolkit/ScaleWaveAnimation.h"
#include "toolkit/SpriteAnimaiton.h"
#include "toolkit/SpriteAnimatonCtrl.h"
#include "toolkit/SpriteAnimtionEvents.h"
#include "toolkit/UIAnimation.h"
#include "toolkit/UIObjScaleCtrl.h"
#include "toolkit/WaveAnimation.h"

namespace bingo {

void RegisterAnimationComponents() {
    using plat::ui::ComponentRegistry;
    // The names repeat the spelling of the classes, odd as some are. Changing a string here would
    // leave templates that use the old name without their component.
    ComponentRegistry::Register<SpriteAnimaiton>("SpriteAnimaiton");
    ComponentRegistry::Register<SpriteAnimtionEvents>("SpriteAnimtionEvents");
    ComponentRegistry::Register<FixStopSpriteAnimation>("FixStopSpriteAnimation");
    ComponentRegistry::Register<SpriteAnimatonCtrl>("SpriteAnimatonCtrl");
    ComponentRegistry::Register<UIAnimation>("UIAnimation");
    ComponentRegistry::Register<WaveAnimation>("WaveAnimation");
    ComponentRegistry::Register<ScaleWaveAnimation>("ScaleWaveAnimation");
    ComponentRegistry::Register<ColorAnimation>("ColorAnimation");
    ComponentRegistry::Register<RotationBack>("RotationBack");
    ComponentRegistry::Register<FollowSceneObject>("FollowSceneObject");
    ComponentRegistry::Register<CameraTest>("CameraTest");
    ComponentRegistry::Register<UIObjScaleCtrl>("UIObjScaleCtrl");
}

} // namespace bingo
