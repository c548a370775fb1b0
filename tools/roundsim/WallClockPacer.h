#pragma once

#include <chrono>

namespace bingo::tools {

// Keeps frames of a fixed length in step with the wall clock: after frame k it waits until k frame lengths
// have passed since the first call, so that an online round takes the server's real time.
class WallClockPacer {
public:
    explicit WallClockPacer(double frameSeconds);

    // After each frame.
    void operator()();

private:
    std::chrono::steady_clock::duration frame_;
    std::chrono::steady_clock::time_point start_;
    long long frames_ = 0;
};

} // namespace bingo::tools
