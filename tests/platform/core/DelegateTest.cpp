/*
 * Exercises Delegate, a callable value that holds a member function with its target, a free
 * function or a lambda, or is empty. The first test compares pairs of delegates in a table, and
 * the hash test repeats some of the equal pairs, since delegates that compare equal must hash
 * alike. The other tests invoke delegates: a bound one reaches its target, an empty one throws or
 * is skipped, and one whose component was destroyed stays non-null but throws MissingReference
 * when called.
 */
#include "platform/core/Delegate.h"

#include "WorldFixture.h"
#include "platform/core/Guard.h"

#include <functional>
#include <memory>

namespace plat::test {
namespace {

using DelegateTest = WorldFixture;
using Action = Delegate<void()>;

// Shared by the whole program run, so a test that counts calls has to reset it first.
int freeCalls = 0;
void FreeA() {
    ++freeCalls;
}
void FreeB() {}

class Listener : public Component {
public:
    void OnA() { ++calls; }
    void OnB() {}
    [[nodiscard]] int Twice(int value) const { return value * 2; }
    // Binds through a plain reference to this object instead of a handle. The result must equal
    // and hash like a delegate bound through the component's handle.
    [[nodiscard]] Action SelfBound() { return Action::Bind<&Listener::OnA>(*this); }
    int calls = 0;
};

class DerivedListener : public Listener {};

struct PlainTarget {
    void OnA() { ++calls; }
    int calls = 0;
};

TEST_F(DelegateTest, EqualityTable) {
    const auto listener = MakeNode("a")->AddComponent<Listener>();
    const auto other = MakeNode("b")->AddComponent<Listener>();
    const auto derived = MakeNode("c")->AddComponent<DerivedListener>();
    const auto shared = std::make_shared<PlainTarget>();
    PlainTarget plain;
    const auto lambda = [] {};
    // Copies of this one delegate compare equal, while wrapping the same lambda in two separate
    // delegates gives unequal ones.
    const Action lambdaDelegate(lambda);

    struct Row {
        const char* what;
        Action left;
        Action right;
        bool equal;
    };
    const Row rows[] = {
        {"same member, same target, bound separately", Action::Bind<&Listener::OnA>(listener),
         Action::Bind<&Listener::OnA>(listener), true},
        {"bound from inside the target", listener.shared()->SelfBound(),
         Action::Bind<&Listener::OnA>(listener), true},
        {"through a derived handle", Action::Bind<&Listener::OnA>(Ref<Listener>(derived)),
         Action::Bind<&Listener::OnA>(derived), true},
        {"same member, other target", Action::Bind<&Listener::OnA>(listener),
         Action::Bind<&Listener::OnA>(other), false},
        {"other member, same target", Action::Bind<&Listener::OnA>(listener),
         Action::Bind<&Listener::OnB>(listener), false},
        {"shared_ptr target", Action::Bind<&PlainTarget::OnA>(shared),
         Action::Bind<&PlainTarget::OnA>(shared), true},
        {"shared_ptr and reference to the same object", Action::Bind<&PlainTarget::OnA>(shared),
         Action::Bind<&PlainTarget::OnA>(*shared), true},
        {"plain targets differ", Action::Bind<&PlainTarget::OnA>(plain),
         Action::Bind<&PlainTarget::OnA>(*shared), false},
        {"free function, two forms", Action::Bind<&FreeA>(), Action(&FreeA), true},
        {"different free functions", Action(&FreeA), Action(&FreeB), false},
        {"member and free function", Action::Bind<&Listener::OnA>(listener), Action(&FreeA), false},
        {"copies of a lambda delegate", lambdaDelegate, lambdaDelegate, true},
        {"one lambda wrapped twice", Action(lambda), Action(lambda), false},
        {"empty and empty", Action(), Action(nullptr), true},
        {"empty and free function", Action(), Action(&FreeA), false},
        {"empty and null function pointer", Action(), Action(static_cast<void (*)()>(nullptr)), true},
    };
    // Both operand orders are compared because equality has to be symmetric even when the two
    // sides were bound in different ways.
    for (const Row& row : rows) {
        EXPECT_EQ(row.left == row.right, row.equal) << row.what;
        EXPECT_EQ(row.right == row.left, row.equal) << row.what << " (reversed)";
    }
    EXPECT_TRUE(Action() == nullptr);
    EXPECT_FALSE(Action(&FreeA) == nullptr);
}

TEST_F(DelegateTest, InvokesTheBoundCallable) {
    const auto listener = MakeNode("a")->AddComponent<Listener>();
    Action::Bind<&Listener::OnA>(listener)();
    EXPECT_EQ(listener->calls, 1);

    EXPECT_EQ((Delegate<int(int)>::Bind<&Listener::Twice>(listener)(21)), 42) << "const member with a result";

    freeCalls = 0;
    Action::Bind<&FreeA>()();
    EXPECT_EQ(freeCalls, 1);

    PlainTarget plain;
    Action::Bind<&PlainTarget::OnA>(plain)();
    EXPECT_EQ(plain.calls, 1);

    int captured = 0;
    Delegate<void(int)> add([&captured](int value) { captured += value; });
    add(5);
    EXPECT_EQ(captured, 5);
}

TEST_F(DelegateTest, EmptyDelegateIsNull) {
    const Delegate<int(int)> empty;
    EXPECT_FALSE(empty);
    EXPECT_THROW(empty(1), std::bad_function_call);
    // An empty delegate with a result hands back 0 here instead of throwing. The set delegate
    // below really runs and turns 1 into 2.
    EXPECT_EQ(empty.InvokeIfSet(1), 0);
    Action().InvokeIfSet();
    EXPECT_EQ(Delegate<int(int)>([](int v) { return v + 1; }).InvokeIfSet(1), 2);
}

TEST_F(DelegateTest, DelegateOnADestroyedComponentThrowsMissingReference) {
    const auto listener = MakeNode("a")->AddComponent<Listener>();
    const Action bound = Action::Bind<&Listener::OnA>(listener);
    // The delegate is bound before the destroy, so the checks below see a target that is held but
    // no longer alive.
    world.DestroyImmediate(listener);

    EXPECT_TRUE(bound) << "not null: the target is held";
    EXPECT_THROW(bound(), MissingReference);
    EXPECT_THROW(bound.InvokeIfSet(), MissingReference);
    // Guard::Run turns the exception into a false result and a console entry, so the
    // MissingReference does not leave the call.
    EXPECT_FALSE(Guard::Run(bound, "test"));
    EXPECT_TRUE(console.Contains(LogType::Exception, "Missing reference"));
    EXPECT_EQ(bound, Action::Bind<&Listener::OnA>(listener)) << "identity is kept for removal";
    // An empty handle is refused at binding time, whereas the handle of a destroyed component
    // still binds and throws only when the delegate is called.
    EXPECT_THROW(static_cast<void>(Action::Bind<&Listener::OnA>(Ref<Listener>())), MissingReference);
}

TEST_F(DelegateTest, EqualDelegatesHashAlike) {
    const auto listener = MakeNode("a")->AddComponent<Listener>();
    const Action lambda([] {});
    const std::hash<Action> hash;
    EXPECT_EQ(hash(Action::Bind<&Listener::OnA>(listener)), hash(listener.shared()->SelfBound()));
    EXPECT_EQ(hash(Action::Bind<&FreeA>()), hash(Action(&FreeA)));
    // The argument is already an Action, so this copies the delegate and does not wrap a callable
    // a second time.
    EXPECT_EQ(hash(lambda), hash(Action(lambda)));
    EXPECT_EQ(hash(Action()), hash(Action(nullptr)));
}

} // namespace
} // namespace plat::test
