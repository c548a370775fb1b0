#pragma once

#include <functional>

namespace plat {

class World;

// Runs frames on a manual clock: every frame is exactly the given delta after the previous one, and
// realtimeSinceStartup follows game time. Used by every test and by `bingo --headless`.
class HeadlessDriver {
public:
    explicit HeadlessDriver(World& world);
    HeadlessDriver();

    void RunFrames(int count, double deltaSeconds);
    // Runs frames until done() is true after a frame, at most maxFrames. True when done() became true.
    bool RunUntil(const std::function<bool()>& done, int maxFrames, double deltaSeconds);

private:
    World& world_;
};

} // namespace plat
