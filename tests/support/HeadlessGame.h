#pragma once

#include "tests/support/HeadlessWorld.h"

namespace bingo::test {

// The headless world with the game's own state fresh as well: around each test every plain singleton and
// the player documents are dropped (the engine-driven ones go with the world), the bus and the log queue
// are emptied, the power-up and round caches are dropped, and the game's process-wide settings and the
// session's unsaved state go back to the values they had when the program started.
class HeadlessGame : public plat::test::HeadlessWorld {
public:
    // Drops the player documents unwritten and closes the account store, as at the end of a run.
    static void DropAccount();

protected:
    HeadlessGame();
    ~HeadlessGame() override;
};

} // namespace bingo::test
