#pragma once

namespace bingo {

// Registers the input listener components under their class names, so that templates can carry them.
// Safe to call more than once.
void RegisterInputListeners();

} // namespace bingo
