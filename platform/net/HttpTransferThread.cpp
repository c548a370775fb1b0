/*
 * Runs the transfers on one thread that loops: start what was submitted, let libcurl work, collect
 * what ended, then sleep in libcurl's poll. The mutex guards just the two lists that cross
 * threads, submitted_ and finished_; running_ belongs to the loop and needs no lock. A request
 * passes from submitted_ through running_ to finished_, or straight to finished_ when it cannot
 * start.
 */
#include "platform/net/HttpTransferThread.h"

#include "platform/net/CurlTransfer.h"
#include "platform/net/HttpRequest.h"

#include <chrono>
#include <exception>
#include <stdexcept>
#include <utility>

namespace plat::net {
namespace {

// How long the thread sleeps without news; a submission or the stop wakes it at once.
constexpr std::chrono::milliseconds kIdlePoll{1'000};

// libcurl's global state, set up once for the process before the first transfer.
void InitialiseLibcurlOnce() {
    // The static is initialised once even when several threads call. A failure code is kept, so
    // later calls throw again without another try.
    static const CURLcode initialised = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (initialised != CURLE_OK) {
        throw std::runtime_error("libcurl could not be initialised");
    }
}

} // namespace

HttpTransferThread::HttpTransferThread() {
    InitialiseLibcurlOnce();
    multi_.reset(curl_multi_init());
    if (!multi_) {
        throw std::runtime_error("libcurl could not make its transfer set");
    }
    // Started last, because Run uses multi_ at once.
    thread_ = std::thread([this] { Run(); });
}

HttpTransferThread::~HttpTransferThread() {
    // Set before the wake-up: the other way round, the thread could wake, still read false and
    // sleep again for up to a second.
    stopping_ = true;
    curl_multi_wakeup(multi_.get());
    thread_.join();
    // After the join this thread alone touches running_. Each easy handle leaves the multi handle
    // before clear() frees it, the order libcurl requires.
    for (const auto& [easy, transfer] : running_) {
        curl_multi_remove_handle(multi_.get(), easy);
    }
    running_.clear();
}

void HttpTransferThread::Submit(std::shared_ptr<HttpRequest> request, HttpLimits limits) {
    {
        const std::lock_guard lock(mutex_);
        submitted_.push_back({std::move(request), limits});
    }
    // A wake-up sent while the thread is not polling makes its next poll return at once, so a
    // submission is not left waiting.
    curl_multi_wakeup(multi_.get());
}

std::vector<HttpTransferThread::Finished> HttpTransferThread::TakeFinished() {
    const std::lock_guard lock(mutex_);
    return std::exchange(finished_, {});
}

void HttpTransferThread::Run() {
    while (!stopping_) {
        StartSubmitted();
        int running = 0;
        curl_multi_perform(multi_.get(), &running);
        CollectEnded();
        curl_multi_poll(multi_.get(), nullptr, 0, static_cast<int>(kIdlePoll.count()), nullptr);
    }
}

void HttpTransferThread::StartSubmitted() {
    std::vector<Submission> submissions;
    {
        const std::lock_guard lock(mutex_);
        // Taken in one swap, so that making the transfers does not hold the lock and block Submit.
        submissions.swap(submitted_);
    }
    for (Submission& submission : submissions) {
        try {
            auto transfer = std::make_unique<CurlTransfer>(submission.request, submission.limits);
            CURL* easy = transfer->handle();
            if (curl_multi_add_handle(multi_.get(), easy) != CURLM_OK) {
                throw std::runtime_error("libcurl refused the transfer");
            }
            running_.emplace(easy, std::move(transfer));
        } catch (const std::exception& failure) {
            // A request that cannot start still gets a failed result, so its completion runs and
            // the client's pending count falls.
            Finish(std::move(submission.request), HttpResult{false, 0, failure.what(), {}});
        }
    }
}

void HttpTransferThread::CollectEnded() {
    int left = 0;
    while (const CURLMsg* message = curl_multi_info_read(multi_.get(), &left)) {
        if (message->msg != CURLMSG_DONE) {
            continue;
        }
        // Handle and code are copied first: the message is no longer valid once its handle is
        // removed.
        CURL* easy = message->easy_handle;
        const CURLcode code = message->data.result;
        const auto found = running_.find(easy);
        if (found == running_.end()) {
            continue;
        }
        curl_multi_remove_handle(multi_.get(), easy);
        // Moved out so that erasing the entry does not destroy the transfer, which Finish still
        // needs.
        const std::unique_ptr<CurlTransfer> transfer = std::move(found->second);
        running_.erase(found);
        Finish(transfer->request(), transfer->Finish(code));
    }
}

void HttpTransferThread::Finish(std::shared_ptr<HttpRequest> request, HttpResult result) {
    const std::lock_guard lock(mutex_);
    finished_.push_back({std::move(request), std::move(result)});
}

} // namespace plat::net
