#pragma once

namespace bingo {

// Makes the round's components known to templates under their type names. Safe to call more than once.
void RegisterRoundComponents();

} // namespace bingo
