/*
 * Runs queued work on a fixed set of threads that sleep until DoThing adds an item or the
 * destructor stops them. The queue and the stop flag are shared under lock_, while the items
 * themselves run outside it.
 */
#include "framework/ThreadPoolManager.h"

#include "framework/LogManger.h"

#include <utility>

namespace bingo {

void ThreadPoolManager::Init() {
    for (int index = 0; index < kWorkerThreads; ++index) {
        workers_.emplace_back([this] { RunWorker(); });
    }
}

ThreadPoolManager::~ThreadPoolManager() {
    {
        std::lock_guard guard(lock_);
        stopping_ = true;
    }
    wake_.notify_all();
    // Destroying a jthread joins it, so the workers end while the members they use still exist.
    workers_.clear();
}

void ThreadPoolManager::DoThing(WorkItem callBack, std::any state) {
    if (!callBack) {
        return;
    }
    {
        std::lock_guard guard(lock_);
        work_.emplace_back(std::move(callBack), std::move(state));
    }
    wake_.notify_one();
}

void ThreadPoolManager::RunWorker() {
    for (;;) {
        std::pair<WorkItem, std::any> item;
        {
            std::unique_lock guard(lock_);
            wake_.wait(guard, [this] { return stopping_ || !work_.empty(); });
            // Tested instead of stopping_, so items queued before the stop are still run.
            if (work_.empty()) {
                return;
            }
            item = std::move(work_.front());
            work_.pop_front();
        }
        try {
            item.first(item.second);
        } catch (const std::exception& exception) {
            LogManger::LogException(exception);
        } catch (...) {
            LogManger::LogException(std::string_view("unknown exception in a work item"));
        }
    }
}

} // namespace bingo
