#pragma once

namespace bingo {

// Makes the post-round screens' controllers known to templates under their type names. Safe to call more
// than once.
void RegisterProgressComponents();

} // namespace bingo
