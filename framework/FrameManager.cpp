/*
 * Sums frame times until the interval is reached, then divides the frames counted since the last
 * measurement by the interval.
 */
#include "framework/FrameManager.h"

#include "platform/core/Time.h"

namespace bingo {

void FrameManager::Update() {
    _nowTime += plat::Time::deltaTime();
    if (_nowTime < _cacultInterval) {
        return;
    }
    _nowTime = 0.0;
    const std::int64_t frame = plat::Time::frameCount();
    _nowFrameRate = static_cast<int>((frame - _lastFrameCount) / _cacultInterval);
    _lastFrameCount = frame;
}

} // namespace bingo
