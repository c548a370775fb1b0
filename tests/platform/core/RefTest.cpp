/*
 * Tests Ref, the handle to nodes and components, through destruction, emptiness and comparison. A
 * handle keeps its object's memory alive, so destroying the object in the world makes the handle
 * test false without freeing it. Use through -> or * then throws MissingReference, whose reason
 * tells a destroyed object from an empty handle. Equality and hashing follow the object, not its
 * state or the handle's static type.
 */
#include "WorldFixture.h"

#include <unordered_set>

namespace plat::test {
namespace {

using RefTest = WorldFixture;

class Probe : public Component {
public:
    [[nodiscard]] Ref<Probe> Self() { return RefOf(*this); }
    int value = 7;
};

TEST_F(RefTest, DestroyedHandleReadsAsNullAndThrowsOnUse) {
    const auto probe = MakeNode("n")->AddComponent<Probe>();
    const Ref<Component> asBase = probe;
    ASSERT_TRUE(probe);
    // Destroyed through one handle, yet asBase must see it too, as the state belongs to the
    // object.
    world.DestroyImmediate(probe);

    EXPECT_FALSE(probe);
    EXPECT_FALSE(asBase);
    EXPECT_TRUE(probe == nullptr);
    EXPECT_FALSE(probe.empty()) << "the object is still held";
    EXPECT_EQ(probe.TryGet(), nullptr);
    // shared() skips the check that -> makes, so a destroyed object can still be read.
    EXPECT_EQ(probe.shared()->value, 7) << "memory stays valid";
    try {
        static_cast<void>(probe->value);
        FAIL() << "no exception";
    } catch (const MissingReference& error) {
        EXPECT_EQ(error.reason(), MissingReference::Reason::Destroyed);
        EXPECT_NE(std::string(error.what()).find("Probe"), std::string::npos) << error.what();
    }
    EXPECT_THROW(static_cast<void>(*asBase), MissingReference);
}

TEST_F(RefTest, EmptyHandleThrowsNamingTheType) {
    const Ref<Node> empty;
    EXPECT_FALSE(empty);
    EXPECT_TRUE(empty.empty());
    try {
        static_cast<void>(empty->name());
        FAIL() << "no exception";
    } catch (const MissingReference& error) {
        EXPECT_EQ(error.reason(), MissingReference::Reason::Empty);
        EXPECT_NE(std::string(error.what()).find("plat::Node"), std::string::npos) << error.what();
    }
}

TEST_F(RefTest, EqualityAndHashFollowIdentity) {
    const auto node = MakeNode("n");
    const auto probe = node->AddComponent<Probe>();
    const auto other = MakeNode("n")->AddComponent<Probe>();
    const Ref<Component> probeAsComponent = node->GetComponent<Component>();

    EXPECT_EQ(probe, probeAsComponent);
    EXPECT_EQ(probe, probe.shared()->Self()) << "RefOf(*this) names the same object";
    EXPECT_NE(probe, other) << "same type and node name, different objects";
    EXPECT_EQ(probeAsComponent.As<Probe>(), probe);
    // A Recorder is a Component but not a Probe, so the downcast gives an empty handle.
    EXPECT_TRUE(Ref<Component>(node->AddComponent<Recorder>(log, "r")).As<Probe>().empty());

    std::unordered_set<Ref<Component>> set{probe, probeAsComponent, other};
    EXPECT_EQ(set.size(), 2U);
    world.DestroyImmediate(probe);
    // A hash that changed on destruction would make the entry impossible to find.
    EXPECT_TRUE(set.contains(probeAsComponent)) << "identity survives destruction";
}

TEST_F(RefTest, InstanceIdsAreUniqueAndNeverReused) {
    std::unordered_set<std::uint64_t> ids;
    for (int i = 0; i < 100; ++i) {
        const auto node = MakeNode("n");
        // Node memory may be reused from round to round, so an id derived from the address could
        // repeat.
        EXPECT_TRUE(ids.insert(node->instanceId()).second);
        world.DestroyImmediate(node);
    }
}

} // namespace
} // namespace plat::test
