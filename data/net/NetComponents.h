#pragma once

namespace bingo {

// Makes the game-server client's screen controllers known to templates under their type names. Safe to
// call more than once.
void RegisterNetComponents();

} // namespace bingo
