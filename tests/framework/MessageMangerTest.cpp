/*
 * Drives the message bus through frames: a test registers handlers under one id, posts messages,
 * then runs a frame, because a posted message waits in a queue until a frame delivers it. A
 * Listener component on its own node writes one tagged text per call, so the recorded list shows
 * message order and handler order at once. Later tests change the handler list while it is being
 * walked, or destroy an owner node between registration and delivery, and check that the walk
 * neither skips nor repeats a handler.
 */
#include "framework/MessageManger.h"

#include "tests/support/FrameworkFixture.h"

#include <stdexcept>
#include <thread>
#include <vector>

#include <gmock/gmock.h>

namespace bingo::test {
namespace {

using ::testing::ElementsAre;

constexpr int kId = 42;

// Records which of its handlers ran, with the payloads they saw.
class Listener : public plat::Component {
public:
    void First(int /*id*/, const std::any& message) { seen.push_back(Tagged("first", message)); }
    void Second(int /*id*/, const std::any& message) { seen.push_back(Tagged("second", message)); }
    void Throws(int /*id*/, const std::any& /*message*/) { throw std::runtime_error("handler failed"); }

    std::vector<std::string> seen;

private:
    static std::string Tagged(const char* tag, const std::any& message) {
        // The pointer form of any_cast returns null instead of throwing when the payload is not an
        // int, so such a message is recorded as the bare tag, while the number 7 gives "first:7".
        const int* number = std::any_cast<int>(&message);
        return std::string(tag) + (number ? ":" + std::to_string(*number) : "");
    }
};

class MessageMangerTest : public FrameworkFixture {
protected:
    using Handler = MessageManger::Handler;

    MessageMangerTest()
        : listener_(plat::World::Instance().CreateNode("listener")->AddComponent<Listener>()) {}

    // Each call builds a new handler from the same method and listener. The removal tests depend
    // on two such handlers comparing equal, since they pass a freshly bound one to RemoveEvent
    // rather than the one they registered.
    template <auto Method>
    Handler Bound() {
        return Handler::Bind<Method>(listener_);
    }

    MessageManger& bus() { return MessageManger::instance(); }

    plat::Ref<Listener> listener_;
};

TEST_F(MessageMangerTest, DispatchesTenPerFrameInPostingOrder) {
    bus().AddEvent(kId, Bound<&Listener::First>());
    // 25 messages at ten per frame leave in batches of 10, 10 and 5, so the third frame also
    // covers a batch that is not full.
    for (int number = 0; number < 25; ++number) {
        MessageManger::SendMessage(kId, number);
    }
    // Posting only queues the message; no handler may run inside SendMessage itself.
    EXPECT_TRUE(listener_->seen.empty());
    RunFrames(1);
    EXPECT_EQ(listener_->seen.size(), 10u);
    RunFrames(1);
    EXPECT_EQ(listener_->seen.size(), 20u);
    RunFrames(1);
    ASSERT_EQ(listener_->seen.size(), 25u);
    EXPECT_EQ(listener_->seen.front(), "first:0");
    EXPECT_EQ(listener_->seen.back(), "first:24");
}

TEST_F(MessageMangerTest, NewestRegistrationRunsFirstAndTwiceRegisteredRunsTwice) {
    bus().AddEvent(kId, Bound<&Listener::First>());
    bus().AddEvent(kId, Bound<&Listener::Second>());
    bus().AddEvent(kId, Bound<&Listener::First>());
    MessageManger::SendMessage(kId, 7);
    RunFrames(1);
    // One message makes three calls: the list is walked from the newest registration back to the
    // oldest, and registering First a second time adds an entry instead of replacing the earlier
    // one.
    EXPECT_THAT(listener_->seen, ElementsAre("first:7", "second:7", "first:7"));
}

TEST_F(MessageMangerTest, RemoveEventForms) {
    bus().AddEvent(kId, Bound<&Listener::First>());
    bus().AddEvent(kId, Bound<&Listener::Second>());
    bus().AddEvent(kId, Bound<&Listener::First>());

    // Throws was not registered, so nothing matches and all three entries stay.
    bus().RemoveEvent(kId, Bound<&Listener::Throws>());
    EXPECT_EQ(bus().HandlerCount(kId), 3u);
    // Removal by handler takes out both entries equal to First, not just one, which leaves Second
    // alone.
    bus().RemoveEvent(kId, Bound<&Listener::First>());
    EXPECT_EQ(bus().HandlerCount(kId), 1u);
    // Without a handler argument the whole id is emptied.
    bus().RemoveEvent(kId);
    EXPECT_EQ(bus().HandlerCount(kId), 0u);
    // An id that has no handlers at all must be accepted quietly.
    bus().RemoveEvent(kId + 1, Bound<&Listener::First>());

    MessageManger::SendMessage(kId, 1);
    RunFrames(1);
    EXPECT_TRUE(listener_->seen.empty());
}

TEST_F(MessageMangerTest, ThrowingHandlerDoesNotStopOlderOnes) {
    bus().AddEvent(kId, Bound<&Listener::First>());
    // Throws is the newer entry and so runs before First. Finding "first:3" afterwards proves that
    // the walk went on past the exception, which ends up in the console log instead of leaving
    // RunFrames.
    bus().AddEvent(kId, Bound<&Listener::Throws>());
    MessageManger::SendMessage(kId, 3);
    RunFrames(1);
    EXPECT_THAT(listener_->seen, ElementsAre("first:3"));
    EXPECT_TRUE(console_.Contains(plat::LogType::Exception, "handler failed"));
}

TEST_F(MessageMangerTest, PostFromAnotherThreadArrivesOnTheMainThreadInALaterFrame) {
    std::thread::id handledOn;
    bus().AddEvent(kId,
                   Handler([&handledOn](int, const std::any&) { handledOn = std::this_thread::get_id(); }));
    // Joining at once ensures that the post has finished before the frame runs, and that a handler
    // wrongly called on the posting thread would already have stored its id.
    std::thread([] { MessageManger::SendMessage(kId); }).join();
    // A default-constructed id stands for no thread, so equality here means the handler has not
    // run yet.
    EXPECT_EQ(handledOn, std::thread::id());
    RunFrames(1);
    EXPECT_EQ(handledOn, std::this_thread::get_id());
}

TEST_F(MessageMangerTest, UnhandledMessageIsLost) {
    static_cast<void>(bus());
    MessageManger::SendMessage(kId, 1);
    RunFrames(1);
    // The frame before this found no handler and used the message up, so a handler added now gets
    // nothing in the next frame.
    bus().AddEvent(kId, Bound<&Listener::First>());
    RunFrames(1);
    EXPECT_TRUE(listener_->seen.empty());
}

TEST_F(MessageMangerTest, HandlerWithADestroyedOwnerIsRemovedUnrun) {
    const auto owner = plat::World::Instance().CreateNode("screen");
    // The third argument ties the handler to the life of that node. The listener sits on another
    // node and stays alive, so an empty record can only come from the destroyed owner.
    bus().AddEvent(kId, Bound<&Listener::First>(), owner);
    plat::World::Instance().DestroyImmediate(owner);
    MessageManger::SendMessage(kId, 1);
    RunFrames(1);
    EXPECT_TRUE(listener_->seen.empty());
    EXPECT_EQ(bus().HandlerCount(kId), 0u);
}

TEST_F(MessageMangerTest, RemovingOrPostingInsideAHandlerSkipsAndRepeatsNothing) {
    bus().AddEvent(kId, Bound<&Listener::First>());
    bus().AddEvent(kId, Bound<&Listener::Second>());
    // Being newest, this handler runs first and removes Second before the walk reaches it. For
    // payload 1 it also posts 2, which the same frame still delivers after First has seen 1.
    // Payload 2 posts nothing, so the chain ends, and its repeated removal of Second finds nothing
    // to remove.
    bus().AddEvent(kId, Handler([this](int, const std::any& message) {
                       bus().RemoveEvent(kId, Bound<&Listener::Second>());
                       if (std::any_cast<int>(message) == 1) {
                           MessageManger::SendMessage(kId, 2);
                       }
                   }));
    MessageManger::SendMessage(kId, 1);
    RunFrames(1);
    EXPECT_THAT(listener_->seen, ElementsAre("first:1", "first:2"));
}

TEST_F(MessageMangerTest, HandlersOfDestroyedOwnersAreDroppedAndTheOthersRunNewestFirst) {
    const auto closed = plat::World::Instance().CreateNode("closed screen");
    const auto open = plat::World::Instance().CreateNode("open screen");
    bus().AddEvent(kId, Bound<&Listener::First>());
    bus().AddEvent(kId, Bound<&Listener::Second>(), closed);
    bus().AddEvent(kId, Bound<&Listener::Second>(), open);
    bus().AddEvent(kId, Bound<&Listener::First>(), closed);
    bus().AddEvent(kId, Handler([this](int, const std::any&) { listener_->seen.push_back("newest"); }));
    // Two of the five handlers lose their owner here. The rest keep their relative order: the
    // lambda, then Second owned by the open node, then First, which has no owner and so is not
    // affected.
    plat::World::Instance().DestroyImmediate(closed);
    MessageManger::SendMessage(kId, 1);
    MessageManger::SendMessage(kId, 2);
    RunFrames(1);
    EXPECT_THAT(listener_->seen,
                ElementsAre("newest", "second:1", "first:1", "newest", "second:2", "first:2"));
    EXPECT_EQ(bus().HandlerCount(kId), 3u);
}

TEST_F(MessageMangerTest, HandlerCountInsideTheWalkLeavesOutDroppedHandlers) {
    const auto closed = plat::World::Instance().CreateNode("closed screen");
    std::size_t counted = 0;
    // This handler is the oldest, so the walk has already passed the dead First entry when it
    // counts. The expected 1 is this handler itself, even though the walk is still under way.
    bus().AddEvent(kId,
                   Handler([&counted, this](int, const std::any&) { counted = bus().HandlerCount(kId); }));
    bus().AddEvent(kId, Bound<&Listener::First>(), closed);
    plat::World::Instance().DestroyImmediate(closed);
    MessageManger::SendMessage(kId, 1);
    RunFrames(1);
    EXPECT_EQ(counted, 1u);
}

TEST_F(MessageMangerTest, HandlerAddedInsideTheWalkRunsFromTheNextMessage) {
    bool added = false;
    // The flag limits the addition to the first message. Message 1 runs First and then this
    // handler, which adds Second; Second is newest but does not see message 1. Message 2 then runs
    // Second, First and this handler again.
    bus().AddEvent(kId, Handler([&added, this](int, const std::any&) {
                       if (!added) {
                           added = true;
                           bus().AddEvent(kId, Bound<&Listener::Second>());
                       }
                   }));
    bus().AddEvent(kId, Bound<&Listener::First>());
    MessageManger::SendMessage(kId, 1);
    MessageManger::SendMessage(kId, 2);
    RunFrames(1);
    EXPECT_THAT(listener_->seen, ElementsAre("first:1", "second:2", "first:2"));
}

TEST_F(MessageMangerTest, RemovingEveryHandlerInsideTheWalkStopsIt) {
    bus().AddEvent(kId, Bound<&Listener::First>());
    // This sits in the middle of the walk: Second, being newer, has already run, while First is
    // still to come and must not be reached once the id is emptied. Message 2 then finds no
    // handlers.
    bus().AddEvent(kId, Handler([this](int, const std::any&) { bus().RemoveEvent(kId); }));
    bus().AddEvent(kId, Bound<&Listener::Second>());
    MessageManger::SendMessage(kId, 1);
    MessageManger::SendMessage(kId, 2);
    RunFrames(1);
    EXPECT_THAT(listener_->seen, ElementsAre("second:1"));
    EXPECT_EQ(bus().HandlerCount(kId), 0u);
}

} // namespace
} // namespace bingo::test
