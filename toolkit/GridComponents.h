#pragma once

namespace bingo {

// Registers the draggable grid's components under their class names, so that templates can carry them.
// Safe to call more than once.
void RegisterGridComponents();

} // namespace bingo
