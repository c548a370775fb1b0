/*
 * Forwards its calls to one UdpSocketLoop, which holds all the state and is never replaced, so a
 * released socket stays released.
 */
#include "platform/net/UdpSocket.h"

#include "platform/net/UdpSocketLoop.h"

namespace plat::net {

UdpSocket::UdpSocket() : loop_(std::make_unique<UdpSocketLoop>()) {}

// Defaulted here because deleting the loop needs its complete type.
UdpSocket::~UdpSocket() = default;

std::uint16_t UdpSocket::Bind(std::uint16_t port) {
    return loop_->Bind(port);
}

std::uint16_t UdpSocket::LocalPort() const {
    return loop_->LocalPort();
}

bool UdpSocket::SendTo(const UdpEndpoint& to, std::span<const std::uint8_t> bytes) {
    return loop_->SendTo(to, bytes);
}

std::optional<UdpDatagram> UdpSocket::Receive(std::chrono::milliseconds timeout) {
    return loop_->Receive(timeout);
}

void UdpSocket::Release() {
    loop_->Close();
}

bool UdpSocket::released() const {
    return loop_->closed();
}

} // namespace plat::net
