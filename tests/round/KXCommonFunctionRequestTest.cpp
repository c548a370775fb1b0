/*
 * Checks the requests a round sends to the server and how room replies change the shared round
 * data. The fixture swaps the network transport for a recording link that writes into a log shared
 * with the test, so a request test calls a KXCommonFunction method and then reads the log by
 * message id. The reply tests need no connection: they hand text or counters straight to the
 * handler and compare KXSwapValue::nowRounderData afterwards.
 */
#include "data/net/FrameAssembler.h"
#include "data/net/MessageBody.h"
#include "data/net/NetClock.h"
#include "data/net/NetMessage.h"
#include "data/net/NetworkManager.h"
#include "data/net/ServerLink.h"
#include "data/net/SteadyNetClock.h"
#include "data/net/StringPayload.h"
#include "data/net/TcpServerLink.h"
#include "data/player/KXSwapValue.h"
#include "framework/ProjectMessage.h"
#include "round/KXCommonFunction.h"
#include "tests/round/KXCommonFunctionFixture.h"
#include "tests/support/RecordingServerLink.h"
#include "toolkit/base/MiniJsonExtensions.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <stop_token>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace bingo::test {
namespace {

class RequestTest : public KXCommonFunctionFixture {
protected:
    RequestTest() {
        // The factory keeps its own copy of the shared pointer, so a link made later in the test
        // writes to the same log that Sent reads.
        NetworkManager::UseTransport(
            std::make_shared<RecordingServerLink::StillClock>(), [written = written_](auto callbacks) {
                return std::make_unique<RecordingServerLink>(std::move(callbacks), written);
            });
    }
    ~RequestTest() override {
        plat::World::Instance().Reset();
        // The transport is set through a static call and outlives the fixture, so the real clock
        // and link go back in for whatever runs next. The world is reset before that, while the
        // recording transport is still in place.
        NetworkManager::UseTransport(SteadyNetClock::Shared(), &TcpServerLink::Make);
    }

    void Connect() {
        NetworkManager::instance().SendConnect();
        // The connection is reported through frames, so up to ten are run, stopping at the first
        // one that finds it open.
        for (int frame = 0; frame < 10 && !NetworkManager::connected(); ++frame) {
            RunFrames(1);
        }
        ASSERT_TRUE(NetworkManager::connected());
    }

    [[nodiscard]] std::vector<std::pair<int, std::string>> Sent(int id) const {
        // The log has its own mutex, held here for the whole copy. Callers get a separate vector
        // in the order of sending, so sent[0] is the earliest message with that id.
        const std::lock_guard lock(written_->mutex);
        std::vector<std::pair<int, std::string>> sent;
        std::ranges::copy_if(written_->messages, std::back_inserter(sent),
                             [id](const auto& message) { return message.first == id; });
        return sent;
    }

    std::shared_ptr<WrittenMessages> written_ = std::make_shared<WrittenMessages>();
};

TEST_F(RequestTest, AClaimSendsItsCardAndCode) {
    Connect();
    KXCommonFunction::SendPlayerBingoMessage(3, 1);
    // A second claim with other values shows that messages keep their order and that card and code
    // are not mixed up between calls.
    KXCommonFunction::SendPlayerBingoMessage(0, 0);
    const auto sent = Sent(NetMessage::HavePlayerGetBingo);
    ASSERT_EQ(sent.size(), 2U);
    const auto first = MiniJsonExtensions::DecodeJson(sent[0].second);
    const auto second = MiniJsonExtensions::DecodeJson(sent[1].second);
    EXPECT_EQ(MiniJsonExtensions::GetInt(first, "PIndex"), 3);
    EXPECT_EQ(MiniJsonExtensions::GetInt(first, "Code"), 1);
    EXPECT_EQ(MiniJsonExtensions::GetInt(second, "PIndex"), 0);
    EXPECT_EQ(MiniJsonExtensions::GetInt(second, "Code"), 0);
}

TEST_F(RequestTest, AClaimWhileOfflineSendsNothing) {
    // Connect is deliberately not called, so the claim has no open link and must leave the log
    // empty.
    KXCommonFunction::SendPlayerBingoMessage(3, 1);
    EXPECT_TRUE(Sent(NetMessage::HavePlayerGetBingo).empty());
}

TEST_F(RequestTest, ARoundStateIsTakenOnlyWithCodeSevenOrOne) {
    // A fragment without its outer braces: the loop puts a code in front and closes it, so code 7
    // gives {"Code": 7, "Msg": {...}}.
    constexpr std::string_view kState =
        R"("Msg": {"RounderTimes": 12, "CallNumbers": [5, 17], "CallSpeed": 4000, "CalledNumbers": [5],
                   "NowState": 1, "NowStateWaitTime": 1500, "CardUserCount": 8, "CardCount": 20,
                   "AllBingoCount": 6, "NowBingoCount": 2})";
    struct Case {
        int code;
        bool taken;
    };
    for (const auto& [code, taken] : {Case{7, true}, Case{1, true}, Case{0, false}, Case{5, false}}) {
        // Without this reset, a state taken for code 7 would still be there for code 0 and would
        // look as if the refused reply had been stored.
        KXSwapValue::nowRounderData = {};
        const std::string reply = "{\"Code\": " + std::to_string(code) + ", " + std::string(kState) + "}";
        EXPECT_EQ(KXCommonFunction::DealGetRounderStateMsg(reply), taken) << code;
        const RounderStateMsgCont expected{12, {5, 17}, 4000, {5}, 1, 1500, 8, 20, 6, 2};
        EXPECT_EQ(KXSwapValue::nowRounderData == expected, taken) << code;
    }
    EXPECT_FALSE(KXCommonFunction::DealGetRounderStateMsg("not json"));
    EXPECT_FALSE(KXCommonFunction::DealGetRounderStateMsg(R"({"Code": 7})"));
    // The last loop case was refused and left the round empty, so an empty round here shows that
    // neither bad text wrote anything.
    EXPECT_EQ(KXSwapValue::nowRounderData, RounderStateMsgCont{});
}

TEST_F(RequestTest, RoomCountersUpdateTheRoundAndAreAnnounced) {
    Listen({ProjectMessage::OnRounderDataChange});
    // RounderTimes is not among the room counters, so a value set beforehand shows whether the
    // update replaces the whole round or just its four counters.
    KXSwapValue::nowRounderData.RounderTimes = 4;
    KXCommonFunction::UpdateRounderData(
        {.UserCount = 9, .CardCount = 30, .AllBingoCount = 5, .NowBingoCount = 1});
    const RounderStateMsgCont& round = KXSwapValue::nowRounderData;
    EXPECT_EQ(round.CardUserCount, 9);
    EXPECT_EQ(round.CardCount, 30);
    EXPECT_EQ(round.AllBingoCount, 5);
    EXPECT_EQ(round.NowBingoCount, 1);
    EXPECT_EQ(round.RounderTimes, 4) << "the rest of the round stays";
    RunFrames(1);
    ASSERT_EQ(bus_->CountOf(ProjectMessage::OnRounderDataChange), 1);
    // The message has no payload, so a listener has to read the new counters from nowRounderData.
    EXPECT_FALSE(bus_->posted.front().payload.has_value());
}

} // namespace
} // namespace bingo::test
