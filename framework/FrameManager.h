/*
 * Holds the state of a frame rate meter: Update() refreshes the figure, and nowFrameRate() returns
 * the last finished measurement, which is 0 until one completes.
 */
#pragma once

#include "framework/SingleObject.h"

#include <cstdint>

namespace bingo {

// Measures the frame rate once per second.
class FrameManager : public SingleObject<FrameManager> {
public:
    static constexpr int kCacultIntervalSeconds = 1;

    void Init() {}
    [[nodiscard]] int nowFrameRate() const { return _nowFrameRate; }

protected:
    void Update() override;

private:
    int _nowFrameRate = 0;
    std::int64_t _lastFrameCount = 0;
    int _cacultInterval = kCacultIntervalSeconds;
    double _nowTime = 0.0;
};

} // namespace bingo
