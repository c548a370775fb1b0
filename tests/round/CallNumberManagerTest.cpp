/*
 * Checks how called numbers come out, by a timer working through a plan or by pushes from the
 * server. Both ways append to one list of called numbers and post a bus message per number, which
 * a listener component records. The bus delivers while frames run, so a test runs at least one
 * frame after a call before it expects the message in the listener.
 */
#include "round/CallNumberManager.h"

#include "data/net/NetMessage.h"
#include "data/net/NetworkManager.h"
#include "data/net/StringPayload.h"
#include "data/player/KXOther.h"
#include "data/player/KXSwapValue.h"
#include "framework/MessageManger.h"
#include "framework/ProjectMessage.h"
#include "platform/core/World.h"
#include "tests/round/RoundFixture.h"

#include <any>
#include <numeric>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace bingo::test {
namespace {

// Records the bus messages of the caller: "100:n" per call, "101" for the end of calling.
class CallListener : public plat::Component {
public:
    void OnCall(int /*id*/, const std::any& message) {
        // any_cast throws on any other type, so the number has to be sent as an int.
        seen.push_back("100:" + std::to_string(std::any_cast<int>(message)));
    }
    void OnFinish(int /*id*/, const std::any& /*message*/) { seen.emplace_back("101"); }

    std::vector<std::string> seen;
};

class CallNumberManagerTest : public RoundFixture {
protected:
    CallNumberManagerTest() {
        listener_ = plat::World::Instance().CreateNode("listener")->AddComponent<CallListener>();
        auto& bus = MessageManger::instance();
        bus.AddEvent(ProjectMessage::OnCallNumber,
                     MessageManger::Handler::Bind<&CallListener::OnCall>(listener_));
        bus.AddEvent(ProjectMessage::OnCallNumberFinish,
                     MessageManger::Handler::Bind<&CallListener::OnFinish>(listener_));
        plan_.resize(29);
        // Consecutive numbers from 40 let a test name a call by its place: the first is 40 and the
        // 29th is 68.
        std::iota(plan_.begin(), plan_.end(), 40);
        caller().ResetCallNumber(plan_, {});
        RunFrames(1); // the caller starts and subscribes
    }

    // The speed sits in the shared KXOther object and not in the caller.
    static void SetSpeed(int speed) { KXOther::i()->callNumberSpeed = speed; }
    [[nodiscard]] std::size_t called() const { return caller().aleryCallNumbers().size(); }
    void Run(int frames, double seconds) { driver_.RunFrames(frames, seconds); }

    std::vector<int> plan_;
    plat::Ref<CallListener> listener_;
};

TEST_F(CallNumberManagerTest, TheIntervalFollowsTheCallSpeed) {
    // Speeds 0 to 4 give 8 - speed seconds; the values outside that range, -1, 5 and 99, fall back
    // to 8.
    const std::vector<std::pair<int, float>> cases{{0, 8.0f}, {1, 7.0f},  {2, 6.0f}, {3, 5.0f},
                                                   {4, 4.0f}, {-1, 8.0f}, {5, 8.0f}, {99, 8.0f}};
    for (const auto& [speed, seconds] : cases) {
        SetSpeed(speed);
        EXPECT_EQ(CallNumberManager::CallNumberInterval(), seconds) << "speed " << speed;
    }
    EXPECT_EQ(KXOther::kDefaultCallNumberSpeed, 2);
}

TEST_F(CallNumberManagerTest, TheFirstCallComesAtStartThenOnePerIntervalWithTheOvershootDropped) {
    SetSpeed(2); // 6 s
    caller().SetIsStop(false, 0.0f);
    // Makes the first call at once, without waiting for an interval.
    caller().DoCallNumber();
    ASSERT_EQ(called(), 1u);
    // Frames of 0.625 s reach 6 s after 10 frames (6.25 s); the 0.25 s beyond is dropped each time, so the
    // calls stay 10 frames apart.
    for (std::size_t call = 2; call <= 5; ++call) {
        // Nine frames make 5.625 s. If the overshoot were carried over, two carries would add 0.5
        // s and the fourth call would come one frame early, at 6.125 s.
        Run(9, 0.625);
        ASSERT_EQ(called(), call - 1) << "call " << call;
        Run(1, 0.625);
        ASSERT_EQ(called(), call) << "call " << call;
    }
    EXPECT_EQ(caller().aleryCallNumbers(), (std::vector<int>{40, 41, 42, 43, 44}));
    // The message of the last call is still waiting on the bus and needs one more frame.
    RunFrames(1);
    EXPECT_EQ(listener_->seen, (std::vector<std::string>{"100:40", "100:41", "100:42", "100:43", "100:44"}));
}

TEST_F(CallNumberManagerTest, ResumingWithAStartTimeShortensTheFirstWait) {
    SetSpeed(2);
    // The 2.5 s count as already waited, so the first call needs 6 - 2.5 = 3.5 s, or 28 frames of
    // 0.125 s. DoCallNumber is left out because it would call at once.
    caller().SetIsStop(false, 2.5f);
    RunFrames(27); // 3.375 s
    EXPECT_EQ(called(), 0u);
    RunFrames(1); // 3.5 s
    EXPECT_EQ(called(), 1u);
}

TEST_F(CallNumberManagerTest, TheEndOfCallingIsPostedOnceAfterTheLastCall) {
    SetSpeed(4); // 4 s
    caller().SetIsStop(false, 0.0f);
    caller().DoCallNumber();
    // The first call is already made and the other 28 take 4 s each, at one second a frame. The 20
    // frames on top would show a second end message if one were posted.
    Run(28 * 4 + 20, 1.0);
    EXPECT_EQ(called(), 29u);
    EXPECT_TRUE(caller().isStop());
    EXPECT_TRUE(caller().CallNumberIsFinish());
    ASSERT_EQ(listener_->seen.size(), 30u);
    // The 29 calls fill places 0 to 28, so the last number, 40 + 28 = 68, stands just before the
    // end message.
    EXPECT_EQ(listener_->seen[28], "100:68");
    EXPECT_EQ(listener_->seen.back(), "101");
    caller().DoCallNumber();
    RunFrames(2);
    EXPECT_EQ(listener_->seen.size(), 30u) << "nothing after the end";
}

TEST_F(CallNumberManagerTest, AnEmptyPlanCallsNothing) {
    caller().ResetCallNumber({}, {});
    caller().SetIsStop(false, 0.0f);
    caller().DoCallNumber();
    Run(40, 1.0);
    EXPECT_TRUE(caller().CallNumberIsFinish());
    EXPECT_FALSE(caller().CallNumber().has_value());
    // An empty plan counts as finished but does not even post the end message.
    EXPECT_TRUE(listener_->seen.empty());
}

TEST_F(CallNumberManagerTest, CallingGoesOnFromTheCalledNumbersGiven) {
    caller().ResetCallNumber(plan_, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    // Ten numbers are already called, so the plan goes on at index 10 with 50. Only their count
    // matters: 1 to 10 are not in the plan at all.
    EXPECT_EQ(caller().CallNumber(), plan_[10]);
    // CallNumber also recorded what it returned, so 50 now counts as called and 51 does not yet.
    EXPECT_TRUE(caller().CheckNumberIsCalled(plan_[10]));
    EXPECT_FALSE(caller().CheckNumberIsCalled(plan_[11]));
}

TEST_F(CallNumberManagerTest, ACalledListLongerThanThePlanIsFinished) {
    // Three called numbers put the position past the end of a plan of two. That has to give no
    // number, and the called list keeps all three.
    caller().ResetCallNumber({5, 6}, {5, 6, 7});
    EXPECT_TRUE(caller().CallNumberIsFinish());
    EXPECT_FALSE(caller().CallNumber().has_value());
    EXPECT_EQ(caller().aleryCallNumbers().size(), 3u);
}

TEST_F(CallNumberManagerTest, LeavingTheRoundStopsCallingUntilResumed) {
    SetSpeed(2);
    caller().SetIsStop(false, 0.0f);
    caller().DoCallNumber();
    MessageManger::SendMessage(ProjectMessage::QuitGameInToDating);
    // 20 s is more than three intervals of 6 s, so a timer still running would have called again.
    Run(20, 1.0);
    EXPECT_EQ(called(), 1u);
    EXPECT_TRUE(caller().isStop());
    // Resuming waits a full interval but keeps the place in the plan, so the next number is 41.
    caller().SetIsStop(false, 0.0f);
    Run(6, 1.0);
    EXPECT_EQ(caller().aleryCallNumbers(), (std::vector<int>{40, 41}));
}

TEST_F(CallNumberManagerTest, OnlineTheTimerNeverRuns) {
    KXSwapValue::isPlayOnline = true;
    caller().SetIsStop(false, 0.0f);
    // 30 s is longer than even the slowest interval of 8 s.
    Run(30, 1.0);
    EXPECT_EQ(called(), 0u);
}

TEST_F(CallNumberManagerTest, PushedNumbersAreAppendedInOrderAndInvalidOnesIgnored) {
    KXSwapValue::isPlayOnline = true;
    caller().ResetCallNumber(plan_, {});
    // Accepted are whole numbers from 1 to 75 under code 7. The ends 1 and 75 pass, 12 passes
    // twice because repeats are kept, and none of the accepted numbers has to be in the plan.
    const std::vector<std::string> pushes{
        R"({"Code": 7, "Msg": 12})",
        R"({"Code": 7, "Msg": 75})",
        R"({"Code": 7, "Msg": 12})",
        R"({"Code": 1, "Msg": 30})",
        R"({"Code": 7, "Msg": 0})",
        R"({"Code": 7, "Msg": 76})",
        R"({"Code": 7, "Msg": -4})",
        R"({"Code": 7, "Msg": 12.5})",
        R"({"Code": 7, "Msg": "20"})",
        R"({"Code": 7})",
        R"({"Code": 7, "Msg": null})",
        R"({"Code": "x", "Msg": 5})",
        R"(not json)",
        R"({"Code": 7, "Msg": 1})",
    };
    for (const std::string& push : pushes) {
        // Calls the handler directly, so the network client plays no part here.
        caller().OnSeverCallNnmber(NetMessage::SeverCallNumber, push);
    }
    EXPECT_EQ(caller().aleryCallNumbers(), (std::vector<int>{12, 75, 12, 1}));
    // Ten of the pushes are ignored but nine errors are logged, so one is dropped without an
    // error.
    EXPECT_EQ(console_.Count(plat::LogType::Error), 9u);
    RunFrames(1);
    EXPECT_EQ(listener_->seen, (std::vector<std::string>{"100:12", "100:75", "100:12", "100:1"}));
}

TEST_F(CallNumberManagerTest, ServerPushesReachTheCallerThroughTheClient) {
    // One handler exactly: with a second one the push below would be appended twice.
    EXPECT_EQ(NetworkManager::instance().HandlerCount(NetMessage::SeverCallNumber), 1u);
    const auto encoded = StringPayload::Encode(R"({"Code":7,"Msg":33})");
    ASSERT_TRUE(encoded.has_value());
    NetworkManager::AddMessage(NetServerFrame{NetMessage::SeverCallNumber, encoded->payload});
    RunFrames(2);
    EXPECT_EQ(caller().aleryCallNumbers(), std::vector<int>{33});
}

} // namespace
} // namespace bingo::test
