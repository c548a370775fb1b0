/*
 * Feeds winners messages to the list of a round's bingo players and compares the resulting order
 * with the events posted on the bus. Most tests call the message handlers directly with JSON text
 * and then step a frame, so that posts waiting for one are counted too. The list belongs to a
 * singleton, so each table case first refills it through a successful reply, which replaces the
 * previous content. The last test runs the whole game and lets the request and its answer travel
 * through the server.
 */
#include "session/GetBingoPlayerManager.h"

#include "LoginTestSupport.h"
#include "data/common/UserBaseInfo.h"
#include "data/net/NetMessage.h"
#include "data/net/NetworkManager.h"
#include "framework/MessageManger.h"
#include "framework/ProjectMessage.h"
#include "framework/SingletonRegistry.h"
#include "round/KXCommonFunction.h"
#include "tests/support/HeadlessGame.h"

#include <any>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace bingo::test {
namespace {

// One eighth is exact in binary, so adding up frames causes no rounding drift.
constexpr double kFrameSeconds = 0.125;

// The game ids of the players, in order.
std::vector<std::string> GameIds(const std::vector<UserBaseInfo>& players) {
    // Order and repeats are kept, so comparing the ids also catches a wrong position or a lost
    // duplicate.
    std::vector<std::string> ids;
    for (const UserBaseInfo& player : players) {
        ids.push_back(player.gameId);
    }
    return ids;
}

// The winners list with the bus ids it posts recorded.
class WinnersTest : public HeadlessGame {
protected:
    WinnersTest() {
        for (const int id : {ProjectMessage::HavePlayerGetBingo, ProjectMessage::BingoUserListUpdate}) {
            // One handler serves both ids and tells them apart by the id it receives. The pointer
            // form of any_cast yields null for a payload of another type, so such an arrival is
            // not recorded and the expected positions no longer match.
            MessageManger::instance().AddEvent(
                id, MessageManger::Handler([this](int posted, const std::any& payload) {
                    if (posted == ProjectMessage::BingoUserListUpdate) {
                        ++listUpdates_;
                    } else if (const auto* arrival = std::any_cast<BingoPlayerArrival>(&payload)) {
                        arrivals_.push_back(*arrival);
                    }
                }));
        }
    }

    // Fills the list with the players through a winners reply, then forgets what that posted.
    void Start(const std::vector<std::string>& gameIds) {
        std::string list;
        for (const std::string& gameId : gameIds) {
            // Builds the array's elements with a comma before each but the first: {"a", "b"}
            // becomes {"gameId": "a"}, {"gameId": "b"}. The ids go in unescaped, so they must not
            // contain quotes or backslashes. No ids at all give an empty array, which empties the
            // list.
            list += (list.empty() ? "" : ", ") + std::string(R"({"gameId": ")") + gameId + "\"}";
        }
        manager().OnGetAllBingoPlayer(NetMessage::GetAllBingoPlayer, R"({"Code": 1, "Msg": [)" + list + "]}");
        ASSERT_EQ(GameIds(manager().bingoPlayers()), gameIds);
        // The frame comes before the counters are cleared. The other way round, a post still
        // waiting from the preparation would be counted for the case under test.
        Frames();
        arrivals_.clear();
        listUpdates_ = 0;
    }

    void Frames() { driver_.RunFrames(1, kFrameSeconds); }

    static GetBingoPlayerManager& manager() { return GetBingoPlayerManager::instance(); }

    std::vector<BingoPlayerArrival> arrivals_;
    int listUpdates_ = 0;
};

TEST_F(WinnersTest, PushesRepliesAndRoundStartsShapeTheList) {
    using Manager = GetBingoPlayerManager;
    // One delivery and its full effect. Arrival positions are one-based places in the list after
    // the delivery, and listUpdates counts announcements that the whole list changed.
    struct Case {
        const char* name;
        std::vector<std::string> before;
        std::function<void(Manager&)> deliver;
        std::vector<std::string> after;
        std::vector<int> arrivalPositions;
        int listUpdates;
    };
    // The closures hold the text by value because they run long after the temporaries in the
    // table's initialiser are gone.
    const auto push = [](std::string text) {
        return [text](Manager& m) { m.OnHavePlayerGetBingo(NetMessage::HavePlayerGetBingo, text); };
    };
    const auto reply = [](std::string text) {
        return [text](Manager& m) { m.OnGetAllBingoPlayer(NetMessage::GetAllBingoPlayer, text); };
    };
    const auto start = [](std::string text) {
        return [text](Manager& m) { m.OnStartGame(NetMessage::StartGameMsg, text); };
    };
    // Elements that are no player: a number, a text, a field of the wrong kind; null reads as nothing.
    constexpr const char* kUnreadable = R"(5, "g9", {"gameId": "bad", "playerLevel": "high"}, null)";
    // Pushes and round starts count with code 7, replies with code 1. A push announces each new
    // player by position: after {"a"}, three more arrive at 2, 3 and 4. A reply announces the list
    // once and no arrivals, while one that leaves it empty announces nothing. A refused reply
    // keeps the old list yet still announces it, so whoever waits for an answer gets one.
    const std::vector<Case> cases{
        {"a push of three appends them after the list",
         {"a"},
         push(R"({"Code": 7, "Msg": [{"gameId": "b"}, {"gameId": "c"}, {"gameId": "d"}]})"),
         {"a", "b", "c", "d"},
         {2, 3, 4},
         0},
        {"a second bingo of a player stands twice",
         {"a", "b"},
         push(R"({"Code": 7, "Msg": [{"gameId": "a"}]})"),
         {"a", "b", "a"},
         {3},
         0},
        {"a push of another code is ignored",
         {"a"},
         push(R"({"Code": 1, "Msg": [{"gameId": "b"}]})"),
         {"a"},
         {},
         0},
        {"a push without players", {"a"}, push(R"({"Code": 7, "Msg": []})"), {"a"}, {}, 0},
        {"a push skips what does not read",
         {"a"},
         push(std::string(R"({"Code": 7, "Msg": [)") + kUnreadable + R"(, {"gameId": "b"}]})"),
         {"a", "b"},
         {2},
         0},
        {"a reply replaces the list",
         {"a"},
         reply(R"({"Code": 1, "Msg": [{"gameId": "b"}, {"gameId": "c"}]})"),
         {"b", "c"},
         {},
         1},
        {"a reply with an empty list empties it silently",
         {"a"},
         reply(R"({"Code": 1, "Msg": []})"),
         {},
         {},
         0},
        {"a reply without a list empties it silently", {"a"}, reply(R"({"Code": 1})"), {}, {}, 0},
        {"a refused reply keeps the list and announces it", {"a"}, reply(R"({"Code": 0})"), {"a"}, {}, 1},
        {"a reply skips what does not read",
         {"a"},
         reply(std::string(R"({"Code": 1, "Msg": [{"gameId": "b"}, )") + kUnreadable + "]}"),
         {"b"},
         {},
         1},
        {"a round start empties the list", {"a", "b"}, start(R"({"Code": 7})"), {}, {}, 0},
        {"a start of another code is ignored", {"a"}, start(R"({"Code": 1})"), {"a"}, {}, 0},
        {"clearing the last round empties the list",
         {"a", "b"},
         [](Manager&) { MessageManger::SendMessage(ProjectMessage::ClearnLastRounderData); },
         {},
         {},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(c.before);
        c.deliver(manager());
        Frames();
        EXPECT_EQ(GameIds(manager().bingoPlayers()), c.after);
        std::vector<int> positions;
        // Position 2 must be the element at index 1. at() throws for a position outside the list,
        // so a wrong number fails the test instead of reading foreign memory.
        for (const BingoPlayerArrival& arrival : arrivals_) {
            positions.push_back(arrival.position);
            EXPECT_EQ(arrival.user,
                      manager().bingoPlayers().at(static_cast<std::size_t>(arrival.position) - 1));
        }
        EXPECT_EQ(positions, c.arrivalPositions);
        EXPECT_EQ(listUpdates_, c.listUpdates);
    }
}

TEST_F(WinnersTest, APlayerReadsWithEveryField) {
    manager().OnHavePlayerGetBingo(
        NetMessage::HavePlayerGetBingo,
        R"({"Code": 7, "Msg": [{"uniqueId": "u1", "gameId": "g1", "name": "Ann", "headPicPath": "05",)"
        R"( "playerLevel": 12, "playerType": 2}]})");
    // The members are given in declaration order, with a different value for each, so two swapped
    // fields would be noticed. The picture "05" must stay text, as a number would lose its leading
    // zero.
    const std::vector<UserBaseInfo> expected{{"u1", "g1", "Ann", "05", 12, 2}};
    EXPECT_EQ(manager().bingoPlayers(), expected);
}

// A player who wins several times has several ranks: "a" stands at indexes 0, 2 and 4, which gives
// 1, 3 and 5. An unknown or empty id gives an empty result, not a rank of 0.
TEST_F(WinnersTest, RanksAreTheOneBasedPositionsOfAPlayer) {
    Start({"a", "b", "a", "c", "a"});
    EXPECT_EQ(manager().GetPlayerRanks("a"), (std::vector<int>{1, 3, 5}));
    EXPECT_EQ(manager().GetPlayerRanks("c"), std::vector<int>{4});
    EXPECT_TRUE(manager().GetPlayerRanks("z").empty());
    EXPECT_TRUE(manager().GetPlayerRanks("").empty());
}

TEST_F(WinnersTest, ItsHandlersAreRegisteredOnceAndLeaveWithIt) {
    // Repeated access must not register the handlers again, or each push would append its players
    // twice.
    static_cast<void>(manager());
    static_cast<void>(manager());
    auto& net = NetworkManager::instance();
    for (const int id :
         {NetMessage::HavePlayerGetBingo, NetMessage::GetAllBingoPlayer, NetMessage::StartGameMsg}) {
        EXPECT_EQ(net.HandlerCount(id), 1U) << id;
    }
    EXPECT_EQ(MessageManger::instance().HandlerCount(ProjectMessage::ClearnLastRounderData), 1U);

    // Destroying the singletons must also take the handlers away; one left behind would be called
    // on an object that no longer exists.
    SingletonRegistry::DestroyAll();
    for (const int id :
         {NetMessage::HavePlayerGetBingo, NetMessage::GetAllBingoPlayer, NetMessage::StartGameMsg}) {
        EXPECT_EQ(net.HandlerCount(id), 0U) << id;
    }
    EXPECT_EQ(MessageManger::instance().HandlerCount(ProjectMessage::ClearnLastRounderData), 0U);
}

// The game end to end: the hook installed at start-up reaches the list, whose handler takes the reply.
using WinnersRequestTest = LoginFixture;

TEST_F(WinnersRequestTest, AReconnectInARoundAsksForTheWinnersThenTheRoundState) {
    FirstStart();
    int listUpdates = 0;
    MessageManger::instance().AddEvent(ProjectMessage::BingoUserListUpdate,
                                       MessageManger::Handler([&](int, const std::any&) { ++listUpdates; }));
    // Sent from the lobby, so the server has no room to answer for and refuses the winners
    // request. A refusal keeps the empty list and announces it once, as in the table above.
    KXCommonFunction::SendInGameReconnectMsg();
    Pump(kFrameSeconds);
    EXPECT_EQ(SentTexts(NetMessage::GetAllBingoPlayer), std::vector<std::string>{""});
    // Asserted because back() on an empty vector is undefined.
    ASSERT_FALSE(SentTexts(NetMessage::GetRounderAllInfo).empty());
    EXPECT_EQ(SentTexts(NetMessage::GetRounderAllInfo).back(), R"({"Code":1})");
    ASSERT_TRUE(PumpUntil([&] { return listUpdates > 0; }, 1.0)) << "outside a room the reply is refused";
    EXPECT_EQ(listUpdates, 1);
    EXPECT_TRUE(GetBingoPlayerManager::instance().bingoPlayers().empty());
}

} // namespace
} // namespace bingo::test
