#include "server/HttpService.h"

#include <stdexcept>

#include <httplib.h>

namespace bingo::server {

HttpService::HttpService() : server_(std::make_unique<httplib::Server>()) {
    // One request per connection, so that a stop never waits out a client's idle keep-alive connection.
    server_->set_keep_alive_max_count(1);
}

HttpService::~HttpService() {
    Stop();
}

std::uint16_t HttpService::Start(const std::string& address, std::uint16_t port) {
    int bound = port;
    if (port == 0) {
        bound = server_->bind_to_any_port(address);
    } else if (!server_->bind_to_port(address, port)) {
        bound = -1;
    }
    if (bound <= 0) {
        throw std::runtime_error("cannot listen on " + address + ":" + std::to_string(port));
    }
    // Connections made before the loop runs wait in the bound socket's backlog.
    finished_ = false;
    thread_ = std::thread([this] {
        server_->listen_after_bind();
        finished_ = true;
    });
    return static_cast<std::uint16_t>(bound);
}

void HttpService::Stop() {
    if (!thread_.joinable()) {
        return;
    }
    // A stop asked before the loop has started would be lost.
    while (!server_->is_running() && !finished_) {
        std::this_thread::yield();
    }
    server_->stop();
    thread_.join();
}

} // namespace bingo::server
