/*
 * Ties the two grid component types to the names that templates use, so it must run before those
 * templates are built.
 */
#include "toolkit/GridComponents.h"

#include "platform/ui/ComponentRegistry.h"
#include "toolkit/DragFixCountGrid.h"
#include "toolkit/DrawBoxLine.h"

namespace bingo {

void RegisterGridComponents() {
    using plat::ui::ComponentRegistry;
    ComponentRegistry::Register<DragFixCountGrid>("DragFixCountGrid");
    ComponentRegistry::Register<DrawBoxLine>("DrawBoxLine");
}

} // namespace bingo
