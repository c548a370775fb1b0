/*
 * Plays the server side for client tests: it turns received bytes into messages, answers them from
 * a script and records them for the test to wait on. OnAccept gives each connection its own
 * assembler; from there bytes go through OnBytes to Answer and then into received_. The test's
 * thread and the listener's callbacks share the script, the records and the latest peer under
 * mutex_, and changed_ is notified when a message or connection is recorded. Writes are made
 * outside the lock, on copies taken under it.
 */
#include "LoopbackGameServer.h"

#include "data/net/MessageBody.h"
#include "data/net/NetFrame.h"
#include "data/net/NetMessage.h"
#include "data/net/StringPayload.h"

#include <algorithm>
#include <stdexcept>

namespace bingo::test {

LoopbackGameServer::LoopbackGameServer(const std::string& address)
    : listener_([this](const std::shared_ptr<plat::net::TcpPeer>& peer) { return OnAccept(peer); }) {
    // Port 0 lets the system pick a free port, and the result is what Port() reports.
    port_ = listener_.Listen(address, 0);
}

void LoopbackGameServer::ReplyTo(int id, std::vector<std::string> texts) {
    const std::lock_guard lock(mutex_);
    // Replaces an earlier script for the id. An empty list means that the requests are recorded
    // but not answered.
    replies_[id] = std::move(texts);
}

void LoopbackGameServer::GreetWith(int id, std::string text) {
    const std::lock_guard lock(mutex_);
    // Applies to connections accepted from now on, as OnAccept copies the greeting for each of
    // them.
    greeting_.emplace(id, std::move(text));
}

void LoopbackGameServer::AnswerHeartbeats(bool answer) {
    const std::lock_guard lock(mutex_);
    answerHeartbeats_ = answer;
}

void LoopbackGameServer::Push(int id, std::string_view text) {
    SendRaw(Frame(id, text));
}

void LoopbackGameServer::SendRaw(std::span<const std::uint8_t> bytes) {
    // Without a live connection the bytes are dropped silently, so a test should wait for the
    // connection first.
    if (const auto peer = Latest()) {
        (void)peer->Write(bytes);
    }
}

void LoopbackGameServer::Drop() {
    if (const auto peer = Latest()) {
        peer->Close();
    }
}

bool LoopbackGameServer::WaitForMessages(int id, std::size_t count) {
    std::unique_lock lock(mutex_);
    // Counts all messages with the id since the server was created, not just new ones: to await a
    // second one, pass 2. Returns false once kWaitLimit has passed.
    return changed_.wait_for(lock, kWaitLimit, [&] {
        return static_cast<std::size_t>(std::ranges::count(received_, id, &Message::id)) >= count;
    });
}

bool LoopbackGameServer::WaitForConnections(std::size_t count) {
    std::unique_lock lock(mutex_);
    // The count of connections never goes down, so a reconnect after a drop is awaited with 2.
    return changed_.wait_for(lock, kWaitLimit, [&] { return connections_ >= count; });
}

std::vector<LoopbackGameServer::Message> LoopbackGameServer::MessagesOf(int id) const {
    const std::lock_guard lock(mutex_);
    std::vector<Message> messages;
    std::ranges::copy_if(received_, std::back_inserter(messages),
                         [id](const Message& message) { return message.id == id; });
    return messages;
}

std::vector<std::uint8_t> LoopbackGameServer::Frame(int id, std::string_view text) {
    const std::optional<StringPayload::Encoded> encoded = StringPayload::Encode(text);
    if (!encoded) {
        throw std::invalid_argument("text too long for a message");
    }
    return FrameOfPayload(id, encoded->payload);
}

std::vector<std::uint8_t> LoopbackGameServer::FrameOfPayload(int id, std::vector<std::uint8_t> payload) {
    const MessageBody body{static_cast<std::uint16_t>(id), std::move(payload)};
    // value() throws if the id and payload together exceed what a frame can hold.
    return NetFrame::Encode(body.ToBytes()).value();
}

plat::net::TcpCallbacks LoopbackGameServer::OnAccept(const std::shared_ptr<plat::net::TcpPeer>& peer) {
    std::optional<std::pair<int, std::string>> greeting;
    {
        const std::lock_guard lock(mutex_);
        latest_ = peer;
        greeting = greeting_;
    }
    // Weak, so that the callbacks do not keep their own peer alive.
    const std::weak_ptr<plat::net::TcpPeer> weakPeer = peer;
    // One per connection, so half a frame left by a dropped connection cannot mix with the bytes
    // of the next. It is shared because the callback may be copied, and the copies must go on with
    // the same buffer.
    const auto assembler = std::make_shared<FrameAssembler>();
    plat::net::TcpCallbacks callbacks;
    callbacks.onConnected = [this, weakPeer, greeting] {
        const auto connected = weakPeer.lock();
        if (connected && greeting) {
            (void)connected->Write(Frame(greeting->first, greeting->second));
        }
        // Counted after the greeting is written, so whoever returns from WaitForConnections knows
        // that the greeting went out ahead of any later Push.
        const std::lock_guard lock(mutex_);
        ++connections_;
        changed_.notify_all();
    };
    callbacks.onReceived = [this, weakPeer, assembler](std::span<const std::uint8_t> bytes) {
        if (const auto receiving = weakPeer.lock()) {
            OnBytes(*receiving, *assembler, bytes);
        }
    };
    return callbacks;
}

void LoopbackGameServer::OnBytes(plat::net::TcpPeer& peer, FrameAssembler& assembler,
                                 std::span<const std::uint8_t> bytes) {
    for (const std::vector<std::uint8_t>& body : assembler.Append(bytes)) {
        const std::optional<MessageBody> parsed = MessageBody::Parse(body);
        // Parse ensures the two id bytes; the payload must also hold at least the flag, since
        // front() on an empty vector is undefined.
        if (!parsed || parsed->payload.empty()) {
            throw std::runtime_error("the client sent a malformed message");
        }
        Message message{parsed->id, parsed->payload.front(), StringPayload::Decode(parsed->payload).text};
        // Must stay outside the lock below: Answer locks mutex_ itself, and std::mutex is not
        // recursive.
        Answer(peer, message);
        // Recorded once answered, so a test that saw the message can rely on the answer being queued first.
        const std::lock_guard lock(mutex_);
        received_.push_back(std::move(message));
        changed_.notify_all();
    }
}

void LoopbackGameServer::Answer(plat::net::TcpPeer& peer, const Message& message) {
    std::vector<std::string> answers;
    {
        const std::lock_guard lock(mutex_);
        // Tested before the script, so replies set for the heartbeat id are not used.
        if (message.id == NetMessage::HeartBet) {
            if (answerHeartbeats_) {
                // An empty text still makes a whole frame, so the heartbeat is answered with a
                // message and not with silence.
                answers.emplace_back();
            }
        } else if (const auto scripted = replies_.find(message.id); scripted != replies_.end()) {
            answers = scripted->second;
        }
    }
    // All answers go out in a single write, which also gives the client several frames in one
    // piece to take apart.
    std::vector<std::uint8_t> bytes;
    for (const std::string& answer : answers) {
        const std::vector<std::uint8_t> frame = Frame(message.id, answer);
        bytes.insert(bytes.end(), frame.begin(), frame.end());
    }
    if (!bytes.empty()) {
        (void)peer.Write(bytes);
    }
}

std::shared_ptr<plat::net::TcpPeer> LoopbackGameServer::Latest() const {
    const std::lock_guard lock(mutex_);
    // Null before the first connection and once the peer is gone.
    return latest_.lock();
}

} // namespace bingo::test
