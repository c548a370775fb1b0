#include "session/SessionComponents.h"

#include "platform/ui/ComponentRegistry.h"
#include "session/QuitUICtrl.h"

namespace bingo {

void RegisterSessionComponents() {
    plat::ui::ComponentRegistry::Register<QuitUICtrl>();
}

} // namespace bingo
