/*
 * Each wait aims at a fixed moment, start plus frame count times frame length, so one late frame
 * shortens the next waits.
 */
#include "tools/roundsim/WallClockPacer.h"

#include <thread>

namespace bingo::tools {

WallClockPacer::WallClockPacer(double frameSeconds)
    : frame_(std::chrono::duration_cast<std::chrono::steady_clock::duration>(
          std::chrono::duration<double>(frameSeconds)))
    , start_(std::chrono::steady_clock::now()) {}

void WallClockPacer::operator()() {
    ++frames_;
    std::this_thread::sleep_until(start_ + frames_ * frame_);
}

} // namespace bingo::tools
