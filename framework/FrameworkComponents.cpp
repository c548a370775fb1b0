/*
 * Registers the framework's two screen controllers, which must happen before a template naming
 * them is used.
 */
#include "framework/FrameworkComponents.h"

#include "framework/LoadUICtrl.h"
#include "framework/RewardMessageBox.h"
#include "platform/ui/ComponentRegistry.h"

namespace bingo {

void RegisterFrameworkComponents() {
    plat::ui::ComponentRegistry::Register<RewardMessageBox>();
    plat::ui::ComponentRegistry::Register<LoadUICtrl>();
}

} // namespace bingo
