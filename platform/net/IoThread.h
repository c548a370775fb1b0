#pragma once

#include <asio/io_context.hpp>
#include <atomic>
#include <memory>
#include <thread>

namespace plat::net {

// An I/O context and the one thread that runs it. The thread ends by itself once the context has no work
// left, so owners close their sockets and then join.
class IoThread {
public:
    IoThread();
    // Joins; the owner has ended all work on the context before.
    ~IoThread();

    IoThread(const IoThread&) = delete;
    IoThread& operator=(const IoThread&) = delete;

    [[nodiscard]] asio::io_context& Context() const { return *context_; }
    // Sockets made on the context hold it too, so it outlives every one of them.
    [[nodiscard]] std::shared_ptr<asio::io_context> SharedContext() const { return context_; }

    // Starts the thread. Queue the context's first work before, or the thread ends at once.
    void Start();
    // Waits for the thread to end; does nothing when it was never started or is joined already.
    // Throws std::logic_error when called from the thread itself.
    void Join();
    [[nodiscard]] bool IsCurrentThread() const;

private:
    std::shared_ptr<asio::io_context> context_;
    std::thread thread_;
    std::atomic<std::thread::id> threadId_;
};

} // namespace plat::net
