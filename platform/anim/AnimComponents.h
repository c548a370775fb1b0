#pragma once

namespace plat::anim {

// Makes the animation components (Animation) known to templates under their type names. Safe to call more
// than once.
void RegisterAnimComponents();

} // namespace plat::anim
