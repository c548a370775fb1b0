#pragma once

#include "platform/net/HttpLimits.h"
#include "platform/net/HttpResult.h"

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <curl/curl.h>

namespace plat::net {

class CurlTransfer;
class HttpRequest;

// The thread that runs every HTTP transfer through one libcurl multi handle. Requests are handed in from
// the main thread; finished transfers wait, with their results, until the main thread takes them.
class HttpTransferThread {
public:
    struct Finished {
        std::shared_ptr<HttpRequest> request;
        HttpResult result;
    };

    HttpTransferThread();
    // Stops the thread; transfers under way are dropped unanswered.
    ~HttpTransferThread();
    HttpTransferThread(const HttpTransferThread&) = delete;
    HttpTransferThread& operator=(const HttpTransferThread&) = delete;

    // Any thread.
    void Submit(std::shared_ptr<HttpRequest> request, HttpLimits limits);
    // Any thread: the transfers that ended since the last call, in the order they ended.
    [[nodiscard]] std::vector<Finished> TakeFinished();

private:
    struct Submission {
        std::shared_ptr<HttpRequest> request;
        HttpLimits limits;
    };
    struct MultiDeleter {
        void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
    };

    void Run();
    void StartSubmitted();
    void CollectEnded();
    void Finish(std::shared_ptr<HttpRequest> request, HttpResult result);

    std::unique_ptr<CURLM, MultiDeleter> multi_;
    std::mutex mutex_;
    std::vector<Submission> submitted_; // guarded by mutex_
    std::vector<Finished> finished_;    // guarded by mutex_
    // Owned by the thread.
    std::map<CURL*, std::unique_ptr<CurlTransfer>> running_;
    std::atomic<bool> stopping_ = false;
    std::thread thread_;
};

} // namespace plat::net
