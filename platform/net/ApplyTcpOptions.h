#pragma once

#include "platform/net/TcpOptions.h"

#include <asio/error_code.hpp>
#include <asio/ip/tcp.hpp>

namespace plat::net {

// Applies the options to an open socket; returns the first error, or no error.
[[nodiscard]] asio::error_code ApplyTcpOptions(asio::ip::tcp::socket& socket, const TcpOptions& options);

} // namespace plat::net
