#pragma once

#include "framework/AppConfigs.h"
#include "platform/core/HeadlessDriver.h"
#include "platform/core/World.h"
#include "platform/device/PlatformProfile.h"
#include "platform/io/AppPaths.h"
#include "platform/testing/ConsoleCapture.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/TemporaryDirectory.h"

#include <gtest/gtest.h>

namespace bingo::test {

// The headless game with a console that records every level, on frames of an eighth of a second (exact in
// binary).
class FrameworkFixture : public HeadlessGame {
protected:
    static constexpr double kFrameSeconds = 0.125;

    FrameworkFixture() { AppConfigs::logLevel = MyLogLevel::Log; }

    void RunFrames(int count) { driver_.RunFrames(count, kFrameSeconds); }
};

} // namespace bingo::test
