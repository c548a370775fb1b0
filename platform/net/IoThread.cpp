#include "platform/net/IoThread.h"

#include <stdexcept>

namespace plat::net {

IoThread::IoThread() : context_(std::make_shared<asio::io_context>(1)) {}

IoThread::~IoThread() {
    Join();
}

void IoThread::Start() {
    thread_ = std::thread([this] {
        // Stored by the thread itself, so that every handler it runs already sees it.
        threadId_.store(std::this_thread::get_id());
        context_->run();
    });
}

void IoThread::Join() {
    if (!thread_.joinable()) {
        return;
    }
    if (IsCurrentThread()) {
        throw std::logic_error("an I/O thread cannot join itself");
    }
    thread_.join();
}

bool IoThread::IsCurrentThread() const {
    return threadId_.load() == std::this_thread::get_id();
}

} // namespace plat::net
