/*
 * Enters the Animation type in the component registry that templates draw on.
 */
#include "platform/anim/AnimComponents.h"

#include "platform/anim/Animation.h"
#include "platform/ui/ComponentRegistry.h"

namespace plat::anim {

void RegisterAnimComponents() {
    ui::ComponentRegistry::Register<Animation>();
}

} // namespace plat::anim
