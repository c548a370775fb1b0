#pragma once

namespace bingo {

// Makes the session's screen controllers known to templates under their type names. Safe to call more than
// once.
void RegisterSessionComponents();

} // namespace bingo
