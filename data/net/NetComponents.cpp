/*
 * Registers NetTestUICtrl as a component, so that templates can use it.
 */
#include "data/net/NetComponents.h"

#include "data/net/NetTestUICtrl.h"
#include "platform/ui/ComponentRegistry.h"

namespace bingo {

void RegisterNetComponents() {
    plat::ui::ComponentRegistry::Register<NetTestUICtrl>();
}

} // namespace bingo
