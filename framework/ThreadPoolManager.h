#pragma once

#include "framework/SingleSysObj.h"

#include <any>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace bingo {

// A small pool of worker threads for background work; work items run in the order queued.
class ThreadPoolManager : public SingleSysObj<ThreadPoolManager> {
public:
    using WorkItem = std::function<void(const std::any& state)>;

    static constexpr int kWorkerThreads = 5;

    ThreadPoolManager() = default;
    ~ThreadPoolManager() override;
    ThreadPoolManager(const ThreadPoolManager&) = delete;
    ThreadPoolManager& operator=(const ThreadPoolManager&) = delete;

    void Init() override;
    // Queues callBack(state) on the pool. An exception it throws is logged.
    void DoThing(WorkItem callBack, std::any state = {});

private:
    void RunWorker();

    std::mutex lock_;
    std::condition_variable wake_;
    std::deque<std::pair<WorkItem, std::any>> work_;
    std::vector<std::jthread> workers_;
    bool stopping_ = false;
};

} // namespace bingo
