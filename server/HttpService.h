#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace bingo::server {

// One HTTP server with its own listening thread. Routes are added to Routes() before Start.
class HttpService {
public:
    HttpService();
    // Stops and joins.
    ~HttpService();

    HttpService(const HttpService&) = delete;
    HttpService& operator=(const HttpService&) = delete;

    [[nodiscard]] httplib::Server& Routes() { return *server_; }

    // Binds the numeric address and port (0: any free port) and serves; returns the bound port.
    // Throws std::runtime_error when the address cannot be bound.
    std::uint16_t Start(const std::string& address, std::uint16_t port);
    void Stop();

private:
    std::unique_ptr<httplib::Server> server_;
    std::atomic<bool> finished_{false};
    std::thread thread_;
};

} // namespace bingo::server
