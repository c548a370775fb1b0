/*
 * Checks the path of a message from AndroidBridge::SendToGame to the receiver. Sending only queues
 * the message, from whichever thread; a later frame hands the queue to the receiver on the thread
 * that runs the frames, between the Input and Start phases. The fixture resets both the world and
 * the bridge around each test, since the receiver and the queue are static state.
 */
#include "platform/core/HeadlessDriver.h"
#include "platform/core/PhaseHooks.h"
#include "platform/core/World.h"
#include "platform/device/AndroidBridge.h"
#include "platform/testing/ConsoleCapture.h"

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace plat {
namespace {

using ::testing::ElementsAre;

constexpr double kFrame = 0.125;

class BridgeMessageTest : public ::testing::Test {
protected:
    BridgeMessageTest() {
        World::Instance().Reset();
        AndroidBridge::Reset();
    }
    ~BridgeMessageTest() override {
        AndroidBridge::Reset();
        World::Instance().Reset();
    }

    // The receiver keeps a reference to the caller's vector, so the vector must live for as long
    // as frames can still deliver to it.
    void ReceiveInto(std::vector<std::string>& received) {
        AndroidBridge::SetReceiver([&received](const std::string& message) { received.push_back(message); });
    }
    static void RunFrames(int count) { HeadlessDriver().RunFrames(count, kFrame); }

    ConsoleCapture console_;
};

TEST_F(BridgeMessageTest, DeliversInOrderInTheCompletionsPhaseOfTheNextFrame) {
    std::vector<std::string> log;
    AndroidBridge::SetReceiver([&log](const std::string& message) { log.push_back(message); });
    static_cast<void>(World::Instance().hooks().Add(FramePhase::Input, [&log] { log.push_back("input"); }));
    static_cast<void>(World::Instance().hooks().Add(FramePhase::Start, [&log] { log.push_back("start"); }));
    AndroidBridge::SendToGame("first");
    AndroidBridge::SendToGame("second");
    EXPECT_EQ(AndroidBridge::pendingMessageCount(), 2u);
    RunFrames(1);
    // The two hooks mark the phases on either side: both messages arrive after Input and before
    // Start, in the order they were sent.
    EXPECT_THAT(log, ElementsAre("input", "first", "second", "start"));
    EXPECT_EQ(AndroidBridge::pendingMessageCount(), 0u);
}

TEST_F(BridgeMessageTest, AMessageSentDuringAFrameWaitsForTheNextOne) {
    std::vector<std::string> received;
    ReceiveInto(received);
    // The hook sends one message in every frame, and Input comes before the phase that delivers.
    // Frame 1 still delivers nothing, and frame 2 delivers only the message of frame 1, so what a
    // frame delivers is settled before its Input hooks run.
    static_cast<void>(
        World::Instance().hooks().Add(FramePhase::Input, [] { AndroidBridge::SendToGame("late"); }));
    RunFrames(1);
    EXPECT_TRUE(received.empty());
    RunFrames(1);
    EXPECT_THAT(received, ElementsAre("late"));
}

TEST_F(BridgeMessageTest, MessagesFromOtherThreadsArriveOnTheMainThread) {
    std::vector<std::string> received;
    std::thread::id receiverThread;
    AndroidBridge::SetReceiver([&](const std::string& message) {
        received.push_back(message);
        receiverThread = std::this_thread::get_id();
    });
    // The join ends the send before the frame starts, so the message is certain to be queued and
    // the test has no race.
    std::thread([] { AndroidBridge::SendToGame("from java"); }).join();
    RunFrames(1);
    EXPECT_THAT(received, ElementsAre("from java"));
    EXPECT_EQ(receiverThread, std::this_thread::get_id());
}

TEST_F(BridgeMessageTest, AFailingReceiverDoesNotStopTheOtherMessages) {
    std::vector<std::string> received;
    AndroidBridge::SetReceiver([&received](const std::string& message) {
        // The failing message comes first, so "good" arrives only if the exception is caught for
        // each message and not around the whole delivery.
        if (message == "bad") {
            throw std::runtime_error("receiver failed");
        }
        received.push_back(message);
    });
    AndroidBridge::SendToGame("bad");
    AndroidBridge::SendToGame("good");
    RunFrames(1);
    EXPECT_THAT(received, ElementsAre("good"));
    EXPECT_TRUE(console_.Contains(LogType::Exception, "receiver failed"));
}

TEST_F(BridgeMessageTest, WithoutReceiverAMessageIsDroppedWithAWarning) {
    AndroidBridge::SendToGame("nobody listens");
    RunFrames(1);
    // The message is used up and not kept for a receiver that is set later.
    EXPECT_EQ(AndroidBridge::pendingMessageCount(), 0u);
    EXPECT_EQ(console_.Count(LogType::Warning), 1u);
}

TEST_F(BridgeMessageTest, AWorldResetForgetsTheReceiverOfTheOldWorld) {
    std::vector<std::string> old;
    ReceiveInto(old);
    // Only the world is reset here, not the bridge, so the world's reset alone has to drop the
    // receiver. The old vector is still alive and would show a delivery.
    World::Instance().Reset();
    AndroidBridge::SendToGame("after reset");
    RunFrames(1);
    EXPECT_TRUE(old.empty());

    std::vector<std::string> current;
    ReceiveInto(current);
    AndroidBridge::SendToGame("again");
    RunFrames(1);
    // "after reset" is missing here, which shows that it was not held back for the new receiver.
    EXPECT_THAT(current, ElementsAre("again"));
}

} // namespace
} // namespace plat
