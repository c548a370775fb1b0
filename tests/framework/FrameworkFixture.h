#pragma once

#include "framework/AppConfigs.h"
#include "platform/core/ConsoleCapture.h"
#include "platform/core/HeadlessDriver.h"
#include "platform/core/World.h"
#include "platform/device/PlatformProfile.h"
#include "platform/io/AppPaths.h"
#include "tests/support/TemporaryDirectory.h"

#include <gtest/gtest.h>

namespace bingo::test {

// A fresh data root, a quiet console that records, and frames of an eighth of a second (exact in binary).
class FrameworkFixture : public ::testing::Test {
protected:
    static constexpr double kFrameSeconds = 0.125;

    FrameworkFixture() {
        plat::AppPaths::SetDataRoot(dataRoot_.Path());
        plat::PlatformProfile::Set(plat::Platform::Desktop);
        AppConfigs::logLevel = MyLogLevel::Log;
    }
    ~FrameworkFixture() override {
        plat::World::Instance().Reset();
        plat::AppPaths::Reset();
    }

    void RunFrames(int count) { driver_.RunFrames(count, kFrameSeconds); }

    plat::test::TemporaryDirectory dataRoot_;
    plat::ConsoleCapture console_;
    plat::HeadlessDriver driver_;
};

} // namespace bingo::test
