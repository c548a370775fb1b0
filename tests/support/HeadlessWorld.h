#pragma once

#include "platform/core/HeadlessDriver.h"
#include "platform/testing/ConsoleCapture.h"
#include "tests/support/TemporaryDirectory.h"

#include <gtest/gtest.h>

namespace plat::test {

// Base of the fixtures: each test starts in a fresh engine with a data root of its own, a quiet console
// that records and a stepped clock. Around the test the world is reset and every process-wide setting of
// the platform goes back to its start value, so that nothing of one test reaches the next.
class HeadlessWorld : public ::testing::Test {
public:
    HeadlessWorld(const HeadlessWorld&) = delete;
    HeadlessWorld& operator=(const HeadlessWorld&) = delete;

protected:
    HeadlessWorld();
    ~HeadlessWorld() override;

private:
    // Made before the members below, so that they start in the fresh engine.
    struct FreshStart {
        FreshStart();
    };
    FreshStart freshStart_;

protected:
    TemporaryDirectory dataRoot_;
    ConsoleCapture console_;
    HeadlessDriver driver_;
};

} // namespace plat::test
