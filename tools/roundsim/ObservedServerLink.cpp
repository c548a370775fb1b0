/*
 * Stands between the network code and the TCP link: calls are passed on, and Write also runs the
 * outgoing bytes through a frame assembler to log whole messages. Links from one maker share one
 * log.
 */
#include "tools/roundsim/ObservedServerLink.h"

#include "data/net/MessageBody.h"
#include "data/net/StringPayload.h"
#include "data/net/TcpServerLink.h"

#include <utility>

namespace bingo::tools {

ServerLink::Maker ObservedServerLink::MakerFor(std::shared_ptr<SentMessageLog> log) {
    return [log = std::move(log)](plat::net::TcpCallbacks callbacks) -> std::unique_ptr<ServerLink> {
        return std::make_unique<ObservedServerLink>(TcpServerLink::Make(std::move(callbacks)), log);
    };
}

ObservedServerLink::ObservedServerLink(std::unique_ptr<ServerLink> link, std::shared_ptr<SentMessageLog> log)
    : link_(std::move(link)), log_(std::move(log)) {}

void ObservedServerLink::Connect(const std::string& host, std::uint16_t port,
                                 const plat::net::TcpOptions& options) {
    link_->Connect(host, port, options);
}

bool ObservedServerLink::Write(std::span<const std::uint8_t> bytes) {
    {
        const std::lock_guard lock(assemblerMutex_);
        // One write may carry part of a message or several, so the assembler keeps state between
        // calls and the mutex guards it. A body that does not parse is left out of the log, but
        // its bytes are still sent below.
        assembler_.Append(bytes, [this](std::span<const std::uint8_t> body) {
            if (const auto message = MessageBody::ParseView(body)) {
                log_->Add(message->id, StringPayload::Decode(message->payload).text);
            }
        });
    }
    return link_->Write(bytes);
}

void ObservedServerLink::Close() {
    link_->Close();
}

bool ObservedServerLink::IsConnected() const {
    return link_->IsConnected();
}

} // namespace bingo::tools
