/*
 * Keeps the current limits, the count of unanswered requests and the transfer thread in one
 * process-wide object, which the static methods of HttpClient read and change. Submit passes a
 * request to the thread with a copy of the limits, so later changes do not reach it. Deliver takes
 * back the transfers that ended and completes their requests.
 */
#include "platform/net/HttpClient.h"

#include "platform/core/FrameHook.h"
#include "platform/core/PhaseHooks.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/HttpTransferThread.h"

#include <optional>
#include <utility>

namespace plat::net {

// The process-wide state behind HttpClient.
class HttpClientState {
public:
    static HttpClientState& Instance() {
        static HttpClientState state;
        return state;
    }

    HttpLimits limits;
    std::size_t pending = 0;

    void Submit(std::shared_ptr<HttpRequest> request) {
        hook_.Ensure();
        if (!thread_) {
            thread_.emplace();
        }
        // Counted only once the thread exists, because starting it can throw.
        ++pending;
        thread_->Submit(std::move(request), limits);
    }

private:
    HttpClientState() : hook_(FramePhase::Completions, [this] { Deliver(); }) {}

    void Deliver() {
        if (!thread_) {
            return;
        }
        // The finished list is handed over whole, so a callback may submit another request during
        // this loop. The count drops before Complete: with three pending and two finished, the
        // callbacks see 2 and then 1.
        for (auto& [request, result] : thread_->TakeFinished()) {
            --pending;
            request->Complete(std::move(result));
        }
    }

    std::optional<HttpTransferThread> thread_;
    // Declared after the thread, so it is destroyed before the thread that its callback uses.
    FrameHook hook_;
};

HttpTimeouts HttpClient::timeouts() {
    return HttpClientState::Instance().limits.timeouts;
}

void HttpClient::SetTimeouts(HttpTimeouts timeouts) {
    HttpClientState::Instance().limits.timeouts = timeouts;
}

void HttpClient::ResetTimeouts() {
    HttpClientState::Instance().limits.timeouts = HttpTimeouts{};
}

std::size_t HttpClient::maxBodyBytes() {
    return HttpClientState::Instance().limits.maxBodyBytes;
}

void HttpClient::SetMaxBodyBytes(std::size_t bytes) {
    HttpClientState::Instance().limits.maxBodyBytes = bytes;
}

void HttpClient::ResetMaxBodyBytes() {
    HttpClientState::Instance().limits.maxBodyBytes = HttpLimits::kDefaultMaxBodyBytes;
}

std::size_t HttpClient::pendingCount() {
    return HttpClientState::Instance().pending;
}

void HttpClient::Submit(std::shared_ptr<HttpRequest> request) {
    HttpClientState::Instance().Submit(std::move(request));
}

} // namespace plat::net
