/*
 * Sets no-delay first, then the send and receive time-outs, and stops at the first option the
 * system refuses; options set before that stay in force. The time-outs go past asio, straight to
 * setsockopt on the native handle.
 */
#include "platform/net/ApplyTcpOptions.h"

#include <cerrno>
#include <chrono>

#include <sys/socket.h>
#include <sys/time.h>

namespace plat::net {
namespace {

asio::error_code SetTimeout(asio::ip::tcp::socket& socket, int option, std::chrono::milliseconds timeout) {
    // Zero or less leaves the socket's time-out as it is and counts as success.
    if (timeout <= std::chrono::milliseconds::zero()) {
        return {};
    }
    // timeval wants whole seconds and a rest below one million microseconds: 1,500 ms becomes 1 s
    // and 500,000 us.
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(timeout);
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(timeout - seconds);
    const timeval value{.tv_sec = static_cast<time_t>(seconds.count()),
                        .tv_usec = static_cast<suseconds_t>(micros.count())};
    if (::setsockopt(socket.native_handle(), SOL_SOCKET, option, &value, sizeof value) != 0) {
        return {errno, asio::error::get_system_category()};
    }
    return {};
}

} // namespace

asio::error_code ApplyTcpOptions(asio::ip::tcp::socket& socket, const TcpOptions& options) {
    asio::error_code error;
    socket.set_option(asio::ip::tcp::no_delay(options.noDelay), error);
    if (error) {
        return error;
    }
    if (error = SetTimeout(socket, SO_SNDTIMEO, options.sendTimeout); error) {
        return error;
    }
    return SetTimeout(socket, SO_RCVTIMEO, options.receiveTimeout);
}

} // namespace plat::net
