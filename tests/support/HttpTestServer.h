#pragma once

#include "platform/core/HeadlessDriver.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include <httplib.h>

namespace plat::net::test {

// A web server on the loopback address for the HTTP tests, on a free port. Each path answers with a
// scripted reply, 404 when none is scripted, or hangs until the server is destroyed. Every request is
// recorded. Thread-safe: the server answers on threads of its own.
class HttpTestServer {
public:
    struct Reply {
        int status = 200;
        std::string body;
        std::string contentType = "text/plain";
    };

    struct Received {
        std::string method;
        std::string path;
        std::string query;
        // Multipart fields by name.
        std::map<std::string, httplib::MultipartFormData> fields;
    };

    HttpTestServer() {
        const auto handler = [this](const httplib::Request& request, httplib::Response& response) {
            Answer(request, response);
        };
        // One request per connection, so that stopping never waits for an idle keep-alive connection.
        server_.set_keep_alive_max_count(1);
        server_.Get(".*", handler);
        server_.Post(".*", handler);
        port_ = server_.bind_to_any_port(kHost);
        if (port_ <= 0) {
            throw std::runtime_error("the test web server could not bind");
        }
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // A stop before the accept loop runs would be lost, so the loop is awaited.
        while (!server_.is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    ~HttpTestServer() {
        {
            const std::lock_guard lock(mutex_);
            released_ = true;
        }
        release_.notify_all();
        server_.stop();
        thread_.join();
    }

    HttpTestServer(const HttpTestServer&) = delete;
    HttpTestServer& operator=(const HttpTestServer&) = delete;

    [[nodiscard]] std::string Url(std::string_view pathAndQuery) const {
        return "http://" + std::string(kHost) + ":" + std::to_string(port_) + std::string(pathAndQuery);
    }
    [[nodiscard]] int port() const { return port_; }

    void Script(const std::string& path, Reply reply) {
        const std::lock_guard lock(mutex_);
        replies_[path] = std::move(reply);
    }
    void Hang(const std::string& path) {
        const std::lock_guard lock(mutex_);
        hanging_.push_back(path);
    }

    [[nodiscard]] std::vector<Received> received() const {
        const std::lock_guard lock(mutex_);
        return received_;
    }
    [[nodiscard]] int RequestCount(std::string_view path) const {
        const std::lock_guard lock(mutex_);
        int count = 0;
        for (const Received& request : received_) {
            count += request.path == path ? 1 : 0;
        }
        return count;
    }

private:
    static constexpr const char* kHost = "127.0.0.1";
    static constexpr int kNotFound = 404;

    void Answer(const httplib::Request& request, httplib::Response& response) {
        std::unique_lock lock(mutex_);
        Received record{request.method, request.path, QueryOf(request.target), {}};
        for (const auto& [name, field] : request.files) {
            record.fields.emplace(name, field);
        }
        received_.push_back(std::move(record));
        if (std::find(hanging_.begin(), hanging_.end(), request.path) != hanging_.end()) {
            release_.wait(lock, [this] { return released_; });
            return;
        }
        const auto found = replies_.find(request.path);
        if (found == replies_.end()) {
            response.status = kNotFound;
            return;
        }
        response.status = found->second.status;
        response.set_content(found->second.body, found->second.contentType.c_str());
    }

    static std::string QueryOf(const std::string& target) {
        const auto mark = target.find('?');
        return mark == std::string::npos ? std::string() : target.substr(mark + 1);
    }

    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::condition_variable release_;
    bool released_ = false;
    std::map<std::string, Reply> replies_;
    std::vector<std::string> hanging_;
    std::vector<Received> received_;
};

// Runs frames of the stepped clock, letting real time pass for the HTTP thread, until done() holds after a
// frame. False when it did not within the real-time limit.
inline bool RunFramesUntil(const std::function<bool()>& done, double frameSeconds,
                           std::chrono::milliseconds limit = std::chrono::seconds(20)) {
    constexpr std::chrono::milliseconds kPause{2};
    HeadlessDriver driver;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        driver.RunFrames(1, frameSeconds);
        if (done()) {
            return true;
        }
        std::this_thread::sleep_for(kPause);
    }
    return false;
}

} // namespace plat::net::test
