#pragma once

namespace bingo {

// Makes the framework's screen controllers known to templates under their type names. Safe to call more
// than once.
void RegisterFrameworkComponents();

} // namespace bingo
