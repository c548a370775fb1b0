/*
 * Counts on the steady clock, so changes to the system time do not move it.
 */
#include "server/SteadyServerClock.h"

namespace bingo::server {

std::int64_t SteadyServerClock::NowMs() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_)
        .count();
}

} // namespace bingo::server
