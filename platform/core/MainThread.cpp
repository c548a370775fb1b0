#include "platform/core/MainThread.h"

#include <atomic>
#include <thread>

namespace plat {
namespace {

// Initialised during static initialisation, which runs on the thread that starts the program.
std::atomic<std::thread::id> mainThreadId{std::this_thread::get_id()};

} // namespace

bool MainThread::IsCurrent() {
    return mainThreadId.load() == std::this_thread::get_id();
}

void MainThread::BindToCurrentThread() {
    mainThreadId.store(std::this_thread::get_id());
}

} // namespace plat
