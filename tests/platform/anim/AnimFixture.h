/*
 * Common base of the animation tests: it makes nodes in the headless world and runs frames of a
 * chosen length.
 */
#pragma once

#include "platform/core/Node.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "tests/support/HeadlessWorld.h"

#include <string>
#include <utility>

namespace plat::anim::test {

inline constexpr float kTolerance = 1e-4F;

// The headless world with a seeded generator.
class AnimFixture : public plat::test::HeadlessWorld {
protected:
    static constexpr std::uint32_t kSeed = 20190725;

    // Seeding before each test body makes random draws repeat, whatever tests ran earlier.
    AnimFixture() { Random::Seed(kSeed); }

    Ref<Node> MakeNode(std::string name = "Node", const Ref<Node>& parent = {}) {
        return world_.CreateNode(std::move(name), parent);
    }
    // Frames of seconds each.
    void Step(double seconds, int frames = 1) { driver_.RunFrames(frames, seconds); }

    World& world_ = World::Instance();
};

} // namespace plat::anim::test
