#include "session/SessionComponents.h"

#include "platform/ui/ComponentRegistry.h"
#include "session/AppNewVersionTipUICtrl.h"
#include "session/DatingUICtrl.h"
#include "session/GameResUpdateUICtrl.h"
#include "session/QuitUICtrl.h"

namespace bingo {

void RegisterSessionComponents() {
    plat::ui::ComponentRegistry::Register<QuitUICtrl>();
    plat::ui::ComponentRegistry::Register<GameResUpdateUICtrl>();
    plat::ui::ComponentRegistry::Register<AppNewVersionTipUICtrl>();
    plat::ui::ComponentRegistry::Register<DatingUICtrl>();
}

} // namespace bingo
