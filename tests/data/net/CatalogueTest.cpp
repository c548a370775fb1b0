/*
 * Tests the message bodies exchanged with the server and the small helpers that judge replies. A
 * table of cases writes each record to JSON, compares the exact text, and reads that text back
 * into an equal record. The remaining tests cover which replies yield a rank list, which ids count
 * as connection events and which replies count as a success.
 */
#include "data/common/UserBaseInfo.h"
#include "data/common/UserPointItem.h"
#include "data/net/GetBingoMsgBack.h"
#include "data/net/MultiMessage.h"
#include "data/net/NetWorkExtent.h"
#include "data/net/NetWorkProtocal.h"
#include "data/net/NotiConst.h"
#include "data/net/NotiData.h"
#include "data/net/RounderDataChangeMsg.h"
#include "data/net/RounderStateMsgCont.h"
#include "data/net/SingleMessage.h"
#include "data/net/SingleStringMessage.h"
#include "data/net/StateMessage.h"
#include "data/net/p43_respone.h"
#include "toolkit/base/MiniJsonExtensions.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace bingo::test {
namespace {

// Hides the record type behind two functions, so records of different classes can stand in one
// vector and go through the same loop.
struct RoundTripCase {
    std::string name;
    std::string json;
    // Writes the record, and reads the expected JSON back into an equal record.
    std::function<std::string()> write;
    std::function<bool()> readsBack;
};

// Both lambdas capture copies, so a case stays valid after the arguments are gone. Record has to
// be writable and readable as JSON and comparable with ==.
template <class Record>
RoundTripCase Case(std::string name, Record record, std::string json) {
    return {std::move(name), json, [record] { return MiniJsonExtensions::NewToJson(record); },
            [record, json] { return MiniJsonExtensions::NewDecodeJosn<Record>(json) == record; }};
}

// These values have to agree with kWinnerJson, which is the expected text for this record wherever
// it is nested in a body.
UserBaseInfo Winner() {
    return {"u-1", "g-1", "Ann", "head/1.png", 12, 0};
}

constexpr const char* kWinnerJson =
    R"({"uniqueId":"u-1","gameId":"g-1","name":"Ann","headPicPath":"head/1.png","playerLevel":12,"playerType":0})";

TEST(CatalogueTest, EveryBodyRoundTripsThroughItsJsonForm) {
    RounderStateMsgCont round;
    round.RounderTimes = 41;
    round.CallNumbers = {7, 75, 1};
    round.CallSpeed = 4000;
    round.CalledNumbers = {7};
    round.NowState = 1;
    round.NowStateWaitTime = 1500;
    round.CardUserCount = 3;
    round.CardCount = 9;
    round.AllBingoCount = 4;
    round.NowBingoCount = 1;
    const std::string winner = kWinnerJson;

    // The expected texts are compared character by character, so key order and the absence of
    // spaces matter. Bodies that contain a player splice the winner text into the middle of their
    // own.
    const std::vector<RoundTripCase> cases = {
        Case("GetBingoMsgBack", GetBingoMsgBack{2, 1}, R"({"PanelIndex":2,"Rank":1})"),
        Case("RounderDataChangeMsg", RounderDataChangeMsg{5, 12, 4, 2},
             R"({"UserCount":5,"CardCount":12,"AllBingoCount":4,"NowBingoCount":2})"),
        Case(
            "RounderStateMsgCont", round,
            R"({"RounderTimes":41,"CallNumbers":[7,75,1],"CallSpeed":4000,"CalledNumbers":[7],"NowState":1,)"
            R"("NowStateWaitTime":1500,"CardUserCount":3,"CardCount":9,"AllBingoCount":4,"NowBingoCount":1})"),
        Case("p43_respone", p43_respone{1, {UserPointItem{Winner(), 900, 1}}},
             R"({"RankCount":1,"RankList":[{"Player":)" + winner + R"(,"Point":900,"Rank":1}]})"),
        Case("SingleMessage of a number", SingleMessage<std::int32_t>(7, 12), R"({"Code":7,"Msg":12})"),
        Case("SingleMessage of a record", SingleMessage<GetBingoMsgBack>(1, {0, 3}),
             R"({"Code":1,"Msg":{"PanelIndex":0,"Rank":3}})"),
        Case("SingleMessage of a list", SingleMessage<std::vector<UserBaseInfo>>(7, {Winner()}),
             R"({"Code":7,"Msg":[)" + winner + "]}"),
        Case("SingleStringMessage", SingleStringMessage("g-42"), R"({"Msg":"g-42"})"),
        Case("MultiMessage", MultiMessage<RounderDataChangeMsg>(7, {{1, 2, 3, 4}}),
             R"({"Code":7,"Msgs":[{"UserCount":1,"CardCount":2,"AllBingoCount":3,"NowBingoCount":4}]})"),
        Case("StateMessage", StateMessage(7), R"({"Code":7})"),
        Case("NotiData", NotiData<std::string>(std::string(NotiConst::UpdateProgress), "0.5"),
             R"({"evName":"UpdateProgress","evParam":"0.5"})"),
    };
    for (const RoundTripCase& entry : cases) {
        SCOPED_TRACE(entry.name);
        EXPECT_EQ(entry.write(), entry.json);
        EXPECT_TRUE(entry.readsBack());
    }
}

TEST(CatalogueTest, RankListIsReadOnlyFromASuccessfulReply) {
    // Three ways to get nothing: a code other than 1, text that is not JSON, and a success whose
    // Msg is a list where an object is needed.
    EXPECT_FALSE(p43_respone::GetFromString(R"({"Code":2})"));
    EXPECT_FALSE(p43_respone::GetFromString("not json"));
    EXPECT_FALSE(p43_respone::GetFromString(R"({"Code":1,"Msg":[]})"));

    const std::optional<p43_respone> empty =
        p43_respone::GetFromString(R"({"Code":1,"Msg":{"RankCount":3,"RankList":[]}})");
    ASSERT_TRUE(empty);
    // RankCount is taken from the reply and not counted from the list, so it can be 3 while the
    // list is empty.
    EXPECT_EQ(empty->RankCount, 3);
    EXPECT_TRUE(empty->RankList.empty());
    EXPECT_FALSE(empty->GetUserPointItem("g-1"));

    // The first row has no Player, so the lookup has to pass over it without failing before it
    // reaches the winner in the second row.
    const std::optional<p43_respone> ranks =
        p43_respone::GetFromString(R"({"Code":1,"Msg":{"RankCount":2,"RankList":[{"Point":5},{"Player":)" +
                                   std::string(kWinnerJson) + R"(,"Point":900,"Rank":1}]}})");
    ASSERT_TRUE(ranks);
    // The lookup goes by gameId, "g-1", and not by uniqueId, which is "u-1" for the same player.
    const std::optional<UserPointItem> found = ranks->GetUserPointItem("g-1");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->Point, 900);
    EXPECT_FALSE(ranks->GetUserPointItem("g-2"));
}

TEST(CatalogueTest, OnlyTheFourConnectionEventsAreProtocolIds) {
    for (const int id : {100, 101, 103, 104}) {
        EXPECT_TRUE(isNetProtocal(id)) << id;
    }
    // 102 lies between the accepted ids, so a plain range check from 100 to 104 would be wrong.
    for (const int id : {0, 5, 36, 102, 105, -100}) {
        EXPECT_FALSE(isNetProtocal(id)) << id;
    }
}

TEST(CatalogueTest, SuccessIsACodeOfOneInAJsonObject) {
    EXPECT_TRUE(NetWorkExtent::IsNetSucceed(R"({"Code":1,"Msg":"ok"})"));
    // In order: no text, an array instead of an object, a missing code, a different number, a code
    // that is not a number, and broken JSON. Each must give false without an exception, which
    // would fail the test.
    for (const char* reply : {"", "[1]", "{}", R"({"Code":7})", R"({"Code":"x"})", "{broken"}) {
        EXPECT_FALSE(NetWorkExtent::IsNetSucceed(reply)) << reply;
    }
}

} // namespace
} // namespace bingo::test
