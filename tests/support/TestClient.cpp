/*
 * Drives a server from a test over a real loopback TCP connection and blocks the test until the
 * expected message is there. The connection's callbacks set flags or queue parsed messages under
 * one mutex and then signal; the test's calls wait on that signal with the same mutex. Sending
 * wraps text as payload, then message body, then frame, and OnBytes undoes these steps in reverse.
 * Messages are matched by id alone, so an old unread message with the same id is taken before a
 * newer reply.
 */
#include "tests/support/TestClient.h"

#include "data/net/MessageBody.h"
#include "data/net/NetFrame.h"
#include "data/net/NetMessage.h"
#include "data/net/StringPayload.h"
#include "toolkit/base/JsonWriter.h"
#include "toolkit/base/MiniJsonExtensions.h"

#include <chrono>
#include <stdexcept>

#include <gtest/gtest.h>

namespace bingo::server::test {

namespace {

// Only a guard against a hung test: every expected message arrives long before.
constexpr std::chrono::seconds kGiveUp{10};

} // namespace

// The callbacks use the mutex, the flags and the queue, so connection_ must stay the last member:
// it is then built after them and destroyed before them.
TestClient::TestClient(std::uint16_t port)
    : connection_(plat::net::TcpCallbacks{
          .onConnected =
              [this] {
                  const std::lock_guard lock(mutex_);
                  connected_ = true;
                  arrived_.notify_all();
              },
          .onConnectFailed =
              [this](const std::string&) {
                  const std::lock_guard lock(mutex_);
                  closed_ = true;
                  arrived_.notify_all();
              },
          .onReceived = [this](std::span<const std::uint8_t> bytes) { OnBytes(bytes); },
          .onClosedByPeer =
              [this] {
                  const std::lock_guard lock(mutex_);
                  closed_ = true;
                  arrived_.notify_all();
              },
          .onReadError =
              [this](const std::string&) {
                  const std::lock_guard lock(mutex_);
                  closed_ = true;
                  arrived_.notify_all();
              }}) {
    connection_.Connect("127.0.0.1", port);
    // Locked only after Connect, since the callbacks need the same mutex to report the result.
    std::unique_lock lock(mutex_);
    // A server may close a connection as soon as it is made; that is no failure to connect.
    if (!arrived_.wait_for(lock, kGiveUp, [this] { return closed_ || connected_; }) || !connected_) {
        throw std::runtime_error("cannot connect to the test server");
    }
}

TestClient::~TestClient() {
    connection_.Close();
}

void TestClient::Send(int id, const std::string& text) {
    // A failed ASSERT leaves only this function. An Ask built on it still goes on to Take and
    // waits out the limit.
    const auto payload = StringPayload::Encode(text);
    ASSERT_TRUE(payload);
    const MessageBody body{static_cast<std::uint16_t>(id), payload->payload};
    const auto frame = NetFrame::Encode(body.ToBytes());
    ASSERT_TRUE(frame);
    ASSERT_TRUE(connection_.Write(*frame));
}

void TestClient::Send(int id, const JsonObject& body) {
    Send(id, JsonWriter::Write(body, JsonWriter::Style::Compact));
}

TestClient::Received TestClient::Take(int id) {
    std::unique_lock lock(mutex_);
    std::optional<Received> taken;
    // The condition also removes the match, under the lock. It is tested before the first wait, so
    // a message already kept is returned at once.
    arrived_.wait_for(lock, kGiveUp, [&] {
        for (auto it = received_.begin(); it != received_.end(); ++it) {
            if (it->id == id) {
                taken = std::move(*it);
                received_.erase(it);
                // Returning right after the erase matters, as the erase invalidates the iterator.
                return true;
            }
        }
        return false;
    });
    if (!taken) {
        ADD_FAILURE() << "no message " << id << " arrived";
        return {};
    }
    return *taken;
}

TestClient::Received TestClient::Ask(int id, const JsonObject& body) {
    Send(id, body);
    return Take(id);
}

TestClient::Received TestClient::Ask(int id, const std::string& text) {
    Send(id, text);
    return Take(id);
}

bool TestClient::Holds(int id) {
    const std::lock_guard lock(mutex_);
    return std::any_of(received_.begin(), received_.end(),
                       [id](const Received& message) { return message.id == id; });
}

void TestClient::RoundTrip() {
    // Answered before and after a login: refused before it, empty after it.
    Ask(NetMessage::GetRecommonFriends, std::string());
}

void TestClient::Close() {
    connection_.Close();
}

bool TestClient::ClosedByServer() {
    // Also true after a read error, as both set closed_. A false answer takes the full waiting
    // limit.
    std::unique_lock lock(mutex_);
    return arrived_.wait_for(lock, kGiveUp, [this] { return closed_; });
}

void TestClient::OnBytes(std::span<const std::uint8_t> bytes) {
    const std::lock_guard lock(mutex_);
    // One read may complete several frames or none, so the assembler keeps its state between
    // calls, guarded by the mutex.
    for (const auto& frameBody : assembler_.Append(bytes)) {
        const auto message = MessageBody::Parse(frameBody);
        if (!message) {
            continue;
        }
        Received received;
        received.id = message->id;
        const StringPayload::Decoded decoded = StringPayload::Decode(message->payload);
        received.text = decoded.text;
        received.gzipped = decoded.compressedBytes.has_value();
        received.body = MiniJsonExtensions::DecodeJson(decoded.text);
        received_.push_back(std::move(received));
    }
    arrived_.notify_all();
}

} // namespace bingo::server::test
