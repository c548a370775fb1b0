/*
 * Registers the session's screen controllers with the component registry, one call per type, so
 * that templates can carry them.
 */
#include "session/SessionComponents.h"

#include "platform/ui/ComponentRegistry.h"
#include "session/AppNewVersionTipUICtrl.h"
#include "session/DatingUICtrl.h"
#include "session/GameReadingCenterCtrl.h"
#include "session/GameReadingUICtrl.h"
#include "session/GameResUpdateUICtrl.h"
#include "session/GameSetUICtrl.h"
#include "session/LevelItemPrefabCtrl.h"
#include "session/LevelSelectCtrl.h"
#include "session/QuitUICtrl.h"
#include "session/RateGameUI2Ctrl.h"
#include "session/RulerUICtrl.h"
#include "session/TopBarCtrl.h"
#include "session/WelcomeUICtrl.h"

namespace bingo {

// Has to run before a template that uses one of these types is loaded. A new session controller
// needs its own line here.
void RegisterSessionComponents() {
    plat::ui::ComponentRegistry::Register<QuitUICtrl>();
    plat::ui::ComponentRegistry::Register<GameResUpdateUICtrl>();
    plat::ui::ComponentRegistry::Register<AppNewVersionTipUICtrl>();
    plat::ui::ComponentRegistry::Register<DatingUICtrl>();
    plat::ui::ComponentRegistry::Register<WelcomeUICtrl>();
    // The carousel and its card are separate entries: LevelSelectCtrl fetches LevelItemPrefabCtrl
    // from each card node and uses it without a null check, so both must be known.
    plat::ui::ComponentRegistry::Register<LevelSelectCtrl>();
    plat::ui::ComponentRegistry::Register<LevelItemPrefabCtrl>();
    plat::ui::ComponentRegistry::Register<GameReadingCenterCtrl>();
    plat::ui::ComponentRegistry::Register<GameReadingUICtrl>();
    plat::ui::ComponentRegistry::Register<GameSetUICtrl>();
    plat::ui::ComponentRegistry::Register<RulerUICtrl>();
    plat::ui::ComponentRegistry::Register<RateGameUI2Ctrl>();
    plat::ui::ComponentRegistry::Register<TopBarCtrl>();
}

} // namespace bingo
