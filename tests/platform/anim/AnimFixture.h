#pragma once

#include "platform/core/ConsoleCapture.h"
#include "platform/core/HeadlessDriver.h"
#include "platform/core/Node.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"

#include <string>
#include <utility>

#include <gtest/gtest.h>

namespace plat::anim::test {

inline constexpr float kTolerance = 1e-4F;

// A fresh world with a quiet, recorded console, a seeded generator and a stepped clock.
class AnimFixture : public ::testing::Test {
protected:
    static constexpr std::uint32_t kSeed = 20190725;

    AnimFixture() {
        world_.Reset();
        Random::Seed(kSeed);
    }
    ~AnimFixture() override {
        world_.Reset();
        Random::Reset();
    }

    Ref<Node> MakeNode(std::string name = "Node", const Ref<Node>& parent = {}) {
        return world_.CreateNode(std::move(name), parent);
    }
    // Frames of seconds each.
    void Step(double seconds, int frames = 1) { driver_.RunFrames(frames, seconds); }

    World& world_ = World::Instance();
    HeadlessDriver driver_;
    ConsoleCapture console_;
};

} // namespace plat::anim::test
