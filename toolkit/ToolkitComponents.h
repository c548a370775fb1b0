#pragma once

namespace bingo {

// Makes the toolkit's template components known to templates under their type names: the input
// listeners, the sprite, wave and colour animations and the other effects, the draggable grid and its box
// lines, UISoundCtrl, the list widgets, the template holder and the disc and highlight images. Safe to
// call more than once.
void RegisterToolkitComponents();

} // namespace bingo
