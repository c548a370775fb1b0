#pragma once

namespace plat {

// The thread that runs the frame loop. It is the thread that started the program, unless rebound.
class MainThread {
public:
    [[nodiscard]] static bool IsCurrent();
    static void BindToCurrentThread();
};

} // namespace plat
