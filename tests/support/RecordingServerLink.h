/*
 * Stands in for the network below the client: what the client writes is cut into frames, decoded
 * and kept in a WrittenMessages that the test shares. Connecting and closing report through the
 * client's callbacks on the calling thread, with no socket involved. The shared mutex guards the
 * record, so a test can read texts while another thread writes.
 */
#pragma once

#include "data/net/FrameAssembler.h"
#include "data/net/MessageBody.h"
#include "data/net/NetClock.h"
#include "data/net/ServerLink.h"
#include "data/net/StringPayload.h"
#include "platform/net/TcpConnection.h"

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <stop_token>
#include <string>
#include <utility>
#include <vector>

namespace bingo::test {

// The string messages the client wrote, as {id, text}.
struct WrittenMessages {
    // The texts of the messages of the id, oldest first.
    [[nodiscard]] std::vector<std::string> TextsOf(int id) {
        const std::lock_guard lock(mutex);
        std::vector<std::string> texts;
        for (const auto& [sentId, text] : messages) {
            if (sentId == id) {
                texts.push_back(text);
            }
        }
        return texts;
    }

    std::mutex mutex;
    std::vector<std::pair<int, std::string>> messages;
};

// A server link that connects at once and records what the client writes, on a clock that never sends a
// heartbeat.
class RecordingServerLink final : public ServerLink {
public:
    class StillClock final : public NetClock {
    public:
        [[nodiscard]] TimePoint Now() const override { return {}; }
        [[nodiscard]] bool SleepUntil(TimePoint /*deadline*/, std::stop_token stop) override {
            std::mutex mutex;
            std::condition_variable_any stopped;
            std::unique_lock lock(mutex);
            // The predicate never holds and nothing notifies, so only the stop token ends this
            // wait; a mutex and condition local to the call are therefore enough.
            stopped.wait(lock, stop, [] { return false; });
            return false;
        }
    };

    RecordingServerLink(plat::net::TcpCallbacks callbacks, std::shared_ptr<WrittenMessages> written)
        : callbacks_(std::move(callbacks)), written_(std::move(written)) {}

    void Connect(const std::string& /*host*/, std::uint16_t /*port*/,
                 const plat::net::TcpOptions& /*options*/) override {
        // Set before the callback, which runs inside Connect and may already ask IsConnected.
        connected_ = true;
        callbacks_.onConnected();
    }
    [[nodiscard]] bool Write(std::span<const std::uint8_t> bytes) override {
        const std::lock_guard lock(written_->mutex);
        // The assembler is a member, so a frame split over two writes is recorded once its rest
        // arrives.
        assembler_.Append(bytes, [this](std::span<const std::uint8_t> body) {
            const auto message = MessageBody::ParseView(body);
            written_->messages.emplace_back(message->id, StringPayload::Decode(message->payload).text);
        });
        return true;
    }
    void Close() override {
        // The exchange clears the flag before the callback and makes a second Close, or one
        // without a Connect, report nothing.
        if (std::exchange(connected_, false)) {
            callbacks_.onReadError(std::string(plat::net::kClosedLocallyReason));
        }
    }
    [[nodiscard]] bool IsConnected() const override { return connected_; }

private:
    plat::net::TcpCallbacks callbacks_;
    std::shared_ptr<WrittenMessages> written_;
    FrameAssembler assembler_;
    bool connected_ = false;
};

} // namespace bingo::test
