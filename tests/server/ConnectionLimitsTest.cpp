/*
 * Checks how the server treats connections that are slow, too many, silent or that do not read
 * their replies, and that others are still served meanwhile. Tests set a small limit through
 * RestartWith before connecting, cross it, and look for the close. HoldDecoding stops a request
 * thread inside the server's decoding hook, which makes the order of events certain without
 * sleeping. AwaitConnectionCount serves the same end for opened and closed connections.
 */
#include "data/net/MessageBody.h"
#include "data/net/NetFrame.h"
#include "data/net/NetworkCode.h"
#include "data/net/StringPayload.h"
#include "tests/server/HookGate.h"
#include "tests/server/ServerFixture.h"
#include "toolkit/base/JsonWriter.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace bingo::server::test {

namespace {

// A client that writes requests and never reads a reply, with a small receive buffer so that the replies
// pile up on the server's side.
class SilentClient {
public:
    explicit SilentClient(std::uint16_t port) : socket_(::socket(AF_INET, SOCK_STREAM, 0)) {
        // Set before connecting, because TCP agrees on the scaling of its receive window during
        // the handshake.
        constexpr int kReceiveBufferBytes = 4096;
        ::setsockopt(socket_, SOL_SOCKET, SO_RCVBUF, &kReceiveBufferBytes, sizeof kReceiveBufferBytes);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
            throw std::runtime_error("cannot connect to the test server");
        }
    }
    ~SilentClient() { ::close(socket_); }

    SilentClient(const SilentClient&) = delete;
    SilentClient& operator=(const SilentClient&) = delete;

    // False once the server has closed the connection.
    bool Send(int id, const JsonObject& body) {
        // Three layers, from the inside out: the JSON text becomes a string payload, the payload
        // is joined to the message id, and the result is wrapped in a frame.
        const auto payload = StringPayload::Encode(JsonWriter::Write(body, JsonWriter::Style::Compact));
        const auto frame =
            NetFrame::Encode(MessageBody{static_cast<std::uint16_t>(id), payload->payload}.ToBytes());
        // MSG_NOSIGNAL turns a write to a closed connection into an error result; otherwise
        // SIGPIPE would end the whole test process. A partly written frame also counts as a
        // failure.
        return ::send(socket_, frame->data(), frame->size(), MSG_NOSIGNAL) ==
               static_cast<ssize_t>(frame->size());
    }

private:
    int socket_;
};

class Connections : public ServerFixture {
protected:
    // Holds the first decoding of the message id until the gate is released; released when the test ends.
    std::shared_ptr<HookGate> HoldDecoding(int messageId) {
        auto gate = std::make_shared<HookGate>();
        // The hook shares ownership of the gate, so the gate stays alive for a thread still
        // waiting in it. Messages with other ids do not touch the gate.
        server_->OnDecoding([gate, messageId](int id) {
            if (id == messageId) {
                gate->Pass();
            }
        });
        gates_.push_back(gate);
        return gate;
    }

    // A failed ASSERT leaves a test before its own release, and the held request thread would then
    // wait out the gate's ten seconds. Releasing a gate twice does no harm.
    void TearDown() override {
        for (const auto& gate : gates_) {
            gate->Release();
        }
    }

private:
    std::vector<std::shared_ptr<HookGate>> gates_;
};

TEST_F(Connections, AnotherConnectionIsServedWhileARequestDecodes) {
    auto slow = Connect();
    auto other = Connect();
    const auto gate = HoldDecoding(NetMessage::Register);
    slow->Send(NetMessage::Register, JsonObject{{"UniqueId", "ann"}});
    // The order matters: the gate holds the first registration to reach it. Without this wait
    // bob's could get there first and be held in place of ann's.
    ASSERT_TRUE(gate->AwaitHeld());

    EXPECT_EQ(CodeOf(other->Ask(NetMessage::Register, JsonObject{{"UniqueId", "bob"}})),
              NetworkCode::SuccessCode);
    EXPECT_TRUE(server_->FindAccount("bob"));
    EXPECT_FALSE(slow->Holds(NetMessage::Register));

    gate->Release();
    EXPECT_EQ(CodeOf(slow->Take(NetMessage::Register)), NetworkCode::SuccessCode);
}

TEST_F(Connections, AConnectionWhoseRequestsPileUpIsClosed) {
    constexpr std::size_t kWaiting = 4;
    RestartWith([](GameServerSettings& settings) { settings.maxWaitingRequests = kWaiting; });
    auto flood = Connect();
    auto other = Connect();
    const auto gate = HoldDecoding(NetMessage::Register);
    flood->Send(NetMessage::Register, JsonObject{{"UniqueId", "ann"}});
    ASSERT_TRUE(gate->AwaitHeld());
    // Sends five heartbeats behind the held registration, one more than the limit of 4, so the
    // limit is passed whether or not the held request counts as waiting.
    for (std::size_t sent = 0; sent <= kWaiting; ++sent) {
        flood->Send(NetMessage::HeartBet, std::string());
    }
    EXPECT_TRUE(flood->ClosedByServer());
    EXPECT_EQ(other->Ask(NetMessage::HeartBet, std::string()).id, NetMessage::HeartBet);
}

TEST_F(Connections, ARequestSentBeforeACloseIsHandledBeforeIt) {
    auto client = Connect();
    const std::string gameId = LogIn(*client, "ann");
    client->Send(NetMessage::PlayerInOutRoom,
                 JsonObject{{"Code", 1}, {"Reconnect", false}, {"GameLevel", 1}});
    client->Close();
    // Waits until the server has dealt with the close, so the reconnect below meets the final
    // state of the room.
    AwaitConnectionCount(0);

    // A seat taken after the close would be left to a player who is gone.
    auto again = Connect();
    const auto reconnect =
        again->Ask(NetMessage::ReConnectServer, JsonObject{{"UniqueId", "ann"}, {"GameId", gameId}});
    EXPECT_EQ(CodeOf(reconnect), NetworkCode::SuccessCode);
    EXPECT_FALSE(MiniJsonExtensions::GetBool(reconnect.body, "Msg", true));
}

TEST_F(Connections, ConnectionsPastTheCapAreClosedAsTheyCome) {
    RestartWith([](GameServerSettings& settings) { settings.maxConnections = 2; });
    auto first = Connect();
    auto second = Connect();
    // Both must be counted before the third connects, or it would not be certain which connection
    // is the one past the cap.
    AwaitConnectionCount(2);

    auto third = Connect();
    EXPECT_TRUE(third->ClosedByServer());
    EXPECT_EQ(first->Ask(NetMessage::HeartBet, std::string()).id, NetMessage::HeartBet);
    EXPECT_EQ(second->Ask(NetMessage::HeartBet, std::string()).id, NetMessage::HeartBet);

    first->Close();
    AwaitConnectionCount(1);
    auto fourth = Connect();
    EXPECT_EQ(fourth->Ask(NetMessage::HeartBet, std::string()).id, NetMessage::HeartBet);
}

TEST_F(Connections, SilentConnectionsAreClosedAfterTheIdleTimeout) {
    constexpr std::int64_t kIdleMs = 1000;
    RestartWith([](GameServerSettings& settings) { settings.idleTimeoutMs = kIdleMs; });
    auto quiet = Connect();
    auto talking = Connect();
    AwaitConnectionCount(2);

    // The clock stands at 999 ms when the heartbeat renews the talking connection. One more
    // millisecond brings the quiet one to 1000 ms of silence, while the other has just 1. Its next
    // heartbeat, at 1000, lets it live until 2000.
    Advance(kIdleMs - 1);
    EXPECT_EQ(talking->Ask(NetMessage::HeartBet, std::string()).id, NetMessage::HeartBet);
    Advance(1);
    EXPECT_TRUE(quiet->ClosedByServer());
    EXPECT_EQ(talking->Ask(NetMessage::HeartBet, std::string()).id, NetMessage::HeartBet);

    Advance(kIdleMs);
    EXPECT_TRUE(talking->ClosedByServer());
}

TEST_F(Connections, AClientThatNeverReadsIsClosedPastTheReplyLimit) {
    RestartWith([](GameServerSettings& settings) {
        settings.maxQueuedReplyBytes = 64 * 1024;
        settings.maxWaitingRequests = 1'000'000; // the reply limit, not this one, is under test
    });
    // Stored documents that do not compress, so that every login reply is long.
    std::mt19937 random(5);
    std::uniform_int_distribution<int> letter('a', 'z');
    // A random letter out of 26 carries about 4.7 bits, so 20000 of them need over 11 KB even when
    // gzipped. About six such replies in the queue pass the 64 KB limit.
    std::string tasks(20000, ' ');
    for (char& c : tasks) {
        c = static_cast<char>(letter(random));
    }
    std::string gameId;
    {
        auto owner = Connect();
        gameId = LogIn(*owner, "ann");
        const auto stored =
            owner->Ask(NetMessage::UpdatePlayerDetail,
                       JsonObject{{"PlayerData", "{\"name\":\"ann\"}"},
                                  {"KXPlayer", JsonWriter::Write(JsonObject{{"taskData", tasks}},
                                                                 JsonWriter::Style::Compact)},
                                  {"Version", 1}});
        ASSERT_EQ(CodeOf(stored), NetworkCode::SuccessCode);
    }
    // The owner must be gone first, so that a count of 1 below can mean the silent client and
    // nobody else.
    AwaitConnectionCount(0);

    SilentClient silent(port_);
    AwaitConnectionCount(1);
    // Version 0 is below the stored 1, so each of these logins asks for the long documents again.
    const JsonObject login{{"UniqueId", "ann"}, {"GameId", gameId}, {"Version", 0}};
    // Far more replies than the limit and the sockets' buffers hold, unless the server closes first.
    constexpr int kMostRequests = 4000;
    int sent = 0;
    while (sent < kMostRequests && server_->ConnectionCount() == 1 && silent.Send(NetMessage::Login, login)) {
        ++sent;
    }
    // The loop can also end by reaching its maximum or by a failed send, so this wait is the real
    // check. The silent client is still open here, which means the close must come from the
    // server.
    AwaitConnectionCount(0);
}

} // namespace

} // namespace bingo::server::test
