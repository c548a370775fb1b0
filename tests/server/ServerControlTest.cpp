/*
 * Checks the hooks that let a test script the game server: refusing requests, dropping or delaying
 * replies, pushing messages or raw bytes, and closing a connection. Each hook is set on the server
 * directly and its effect is read through a real client.
 */
#include "data/net/NetworkCode.h"
#include "tests/server/ServerFixture.h"

#include <gtest/gtest.h>

namespace bingo::server::test {

namespace {

using Control = ServerFixture;

TEST_F(Control, ScriptedRefusalAnswersTheCodeWithoutHandling) {
    server_->RefuseRequests(NetMessage::Register, NetworkCode::OtherErrorCode);
    auto client = Connect();
    EXPECT_EQ(CodeOf(client->Ask(NetMessage::Register, JsonObject{{"UniqueId", "ann"}})),
              NetworkCode::OtherErrorCode);
    // The missing account proves that the request was refused before it was handled, not merely
    // answered with another code. Passing std::nullopt below lifts the refusal.
    EXPECT_FALSE(server_->FindAccount("ann"));

    server_->RefuseRequests(NetMessage::Register, std::nullopt);
    EXPECT_EQ(CodeOf(client->Ask(NetMessage::Register, JsonObject{{"UniqueId", "ann"}})),
              NetworkCode::SuccessCode);
}

TEST_F(Control, DroppedAndDelayedReplies) {
    auto client = Connect();
    server_->DropReplies(NetMessage::HeartBet, true);
    client->Send(NetMessage::HeartBet, std::string());
    // The round trip gives a reply that was wrongly sent the time to arrive before its absence is
    // checked.
    client->RoundTrip();
    EXPECT_FALSE(client->Holds(NetMessage::HeartBet));

    server_->DropReplies(NetMessage::HeartBet, false);
    server_->DelayReplies(NetMessage::HeartBet, 100);
    client->Send(NetMessage::HeartBet, std::string());
    client->RoundTrip();
    EXPECT_FALSE(client->Holds(NetMessage::HeartBet));
    // The delay runs on the hand-stepped clock, so the reply stays held back until the test moves
    // the time.
    Advance(100);
    EXPECT_EQ(client->Take(NetMessage::HeartBet).id, NetMessage::HeartBet);
}

TEST_F(Control, PushesAnyMessageAndClosesAnAccountsConnection) {
    auto client = Connect();
    const std::string gameId = LogIn(*client, "ann");
    EXPECT_TRUE(server_->PushToAccount(gameId, NetMessage::SeverCallNumber, "{\"Code\":7,\"Msg\":12}"));
    EXPECT_EQ(MiniJsonExtensions::GetInt(client->Take(NetMessage::SeverCallNumber).body, "Msg"), 12);
    // Pushing to an account that is not connected reports false instead of failing.
    EXPECT_FALSE(server_->PushToAccount("nobody", NetMessage::SeverCallNumber, "{}"));
    // A frame of a heartbeat with an empty plain text, written byte by byte.
    const std::vector<std::uint8_t> heartbeat{0x05, 0x00, 0x05, 0x00, 0x00, 0x00, 0x00};
    EXPECT_TRUE(server_->PushBytesToAccount(gameId, heartbeat));
    EXPECT_EQ(client->Take(NetMessage::HeartBet).text, "");

    EXPECT_TRUE(server_->CloseAccountConnection(gameId));
    EXPECT_TRUE(client->ClosedByServer());
}

} // namespace

} // namespace bingo::server::test
