/*
 * Registers the round's component classes with the UI component registry, one call for each type.
 */
#include "round/RoundComponents.h"

#include "platform/ui/ComponentRegistry.h"
#include "round/BingoPanelCtrl.h"
#include "round/BingoPanelEventManager.h"
#include "round/CallNumberPanelCtrl.h"
#include "round/GameEffectManagerUICtrl.h"
#include "round/GameMainContentObjsCtrl.h"
#include "round/GameMainPrefabsCtrl.h"
#include "round/GameMainUICtrl.h"
#include "round/SpecailBouns.h"

namespace bingo {

void RegisterRoundComponents() {
    // Register takes the class as its template argument, so a component added to this list also
    // needs its header included above; a type left out of the list is not registered by this
    // function.
    plat::ui::ComponentRegistry::Register<SpecailBouns>();
    plat::ui::ComponentRegistry::Register<BingoPanelCtrl>();
    plat::ui::ComponentRegistry::Register<BingoPanelEventManager>();
    plat::ui::ComponentRegistry::Register<GameMainPrefabsCtrl>();
    plat::ui::ComponentRegistry::Register<CallNumberPanelCtrl>();
    plat::ui::ComponentRegistry::Register<GameEffectManagerUICtrl>();
    plat::ui::ComponentRegistry::Register<GameMainContentObjsCtrl>();
    plat::ui::ComponentRegistry::Register<GameMainUICtrl>();
}

} // namespace bingo
