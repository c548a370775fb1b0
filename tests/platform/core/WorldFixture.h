#pragma once

#include "platform/core/Component.h"
#include "platform/core/HeadlessDriver.h"
#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/testing/ConsoleCapture.h"
#include "tests/support/HeadlessWorld.h"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace plat::test {

inline constexpr double kFrame = 0.25; // exact in binary, so game times compare exactly

// The headless world, with a log for the lifecycle records of Recorder components.
class WorldFixture : public plat::test::HeadlessWorld {
protected:
    // The nodes go before the log their Recorders write to.
    void TearDown() override { world.Reset(); }

    Ref<Node> MakeNode(std::string name, const Ref<Node>& parent = {}) {
        return world.CreateNode(std::move(name), parent);
    }
    void RunFrames(int count) { driver.RunFrames(count, kFrame); }

    std::vector<std::string> log;
    ConsoleCapture& console = console_;
    World& world = World::Instance();
    HeadlessDriver& driver = driver_;
};

// Writes "<label>.<Callback>" to a shared log for every lifecycle callback.
class Recorder : public Component {
public:
    Recorder(std::vector<std::string>& log, std::string label) : log_(log), label_(std::move(label)) {}

protected:
    void Awake() override { Record("Awake"); }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override { Record("Start"); }
    void Update() override { Record("Update"); }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }

    void Record(const std::string& callback) { log_.push_back(label_ + "." + callback); }

private:
    std::vector<std::string>& log_;
    std::string label_;
};

} // namespace plat::test
