/*
 * Registers the controllers of the five post-round screens with the component registry, so that
 * their templates can be given them; a further screen of this kind needs its own line in the
 * function below.
 */
#include "progress/ProgressComponents.h"

#include "platform/ui/ComponentRegistry.h"
#include "progress/GameFinishRankUICtrl.h"
#include "progress/MapRewardUICtrl.h"
#include "progress/PlayerLevelUpUICtrl.h"
#include "progress/SmallLevelUICtrl.h"
#include "progress/SummaryUICtrl.h"

namespace bingo {

void RegisterProgressComponents() {
    plat::ui::ComponentRegistry::Register<GameFinishRankUICtrl>();
    plat::ui::ComponentRegistry::Register<MapRewardUICtrl>();
    plat::ui::ComponentRegistry::Register<PlayerLevelUpUICtrl>();
    plat::ui::ComponentRegistry::Register<SmallLevelUICtrl>();
    plat::ui::ComponentRegistry::Register<SummaryUICtrl>();
}

} // namespace bingo
