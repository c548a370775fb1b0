#pragma once

namespace bingo {

// Makes the toolkit's template components known to templates under their type names: the input
// listeners, the sprite, wave and colour animations and the other effects, the draggable grid and its box
// lines, and UISoundCtrl. Safe to call more than once.
void RegisterToolkitComponents();

} // namespace bingo
