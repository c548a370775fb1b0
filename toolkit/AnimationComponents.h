#pragma once

namespace bingo {

// Registers the sprite, wave and colour animation components under their class names, so that templates
// can carry them. Safe to call more than once.
void RegisterAnimationComponents();

} // namespace bingo
