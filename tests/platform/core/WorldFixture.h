#pragma once

#include "platform/core/Component.h"
#include "platform/core/ConsoleCapture.h"
#include "platform/core/HeadlessDriver.h"
#include "platform/core/Node.h"
#include "platform/core/World.h"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace plat::testing {

inline constexpr double kFrame = 0.25; // exact in binary, so game times compare exactly

// A fresh world with a quiet, captured console.
class WorldFixture : public ::testing::Test {
protected:
    void SetUp() override { world.Reset(); }
    void TearDown() override { world.Reset(); }

    Ref<Node> MakeNode(std::string name, const Ref<Node>& parent = {}) {
        return world.CreateNode(std::move(name), parent);
    }
    void RunFrames(int count) { driver.RunFrames(count, kFrame); }

    // Lifecycle records of Recorder components; outlives the nodes, which TearDown destroys.
    std::vector<std::string> log;
    ConsoleCapture console;
    World& world = World::Instance();
    HeadlessDriver driver;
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

} // namespace plat::testing
