#pragma once

namespace bingo {

// Registers the session's screen controllers under their type names, so that templates can carry them.
// Safe to call more than once.
void RegisterSessionComponents();

} // namespace bingo
