/*
 * Carries one request from creation to answer: Get or Post makes it, Send hands it to HttpClient
 * once, and Complete stores the result that the query methods read. Until then result_ is empty
 * and the queries answer false, 0 or nothing. Address, method and form are const, so the HTTP
 * thread can read them without a lock.
 */
#include "platform/net/HttpRequest.h"

#include "platform/core/Guard.h"
#include "platform/net/HttpClient.h"
#include "platform/net/UrlText.h"

#include <utility>

namespace plat::net {
namespace {

constexpr long kFirstSuccessStatus = 200;
constexpr long kLastSuccessStatus = 299;
constexpr const char* kFileScheme = "file";

} // namespace

std::shared_ptr<HttpRequest> HttpRequest::Get(std::string url) {
    // The private constructor is out of make_shared's reach. Shared ownership is required, since
    // Send calls shared_from_this.
    return std::shared_ptr<HttpRequest>(new HttpRequest(std::move(url), Method::Get, {}));
}

std::shared_ptr<HttpRequest> HttpRequest::Post(std::string url, HttpForm form) {
    return std::shared_ptr<HttpRequest>(new HttpRequest(std::move(url), Method::Post, std::move(form)));
}

HttpRequest::HttpRequest(std::string url, Method method, HttpForm form)
    : url_(std::move(url)), method_(method), form_(std::move(form)) {}

void HttpRequest::Send(Completion onDone) {
    if (sent_) {
        return;
    }
    sent_ = true;
    onDone_ = std::move(onDone);
    HttpClient::Submit(shared_from_this());
}

bool HttpRequest::IsFileAddress() const {
    return UrlText::Scheme(url_) == kFileScheme;
}

bool HttpRequest::succeeded() const {
    if (!result_ || !result_->transported) {
        return false;
    }
    // A file transfer has no HTTP status and reports 0, so the range counts for web addresses
    // only: 204 succeeds, 304 does not.
    return IsFileAddress() ||
           (result_->responseCode >= kFirstSuccessStatus && result_->responseCode <= kLastSuccessStatus);
}

long HttpRequest::responseCode() const {
    return result_ ? result_->responseCode : 0;
}

std::string HttpRequest::error() const {
    // Empty also while the request is not done; isDone tells that apart from success.
    if (!result_ || succeeded()) {
        return {};
    }
    if (!result_->transported) {
        return result_->error;
    }
    return "HTTP " + std::to_string(result_->responseCode);
}

// The view points into this request's own result, so it is valid only while the request lives.
std::span<const std::uint8_t> HttpRequest::bytes() const {
    return result_ ? std::span<const std::uint8_t>(result_->body) : std::span<const std::uint8_t>();
}

std::string HttpRequest::text() const {
    const auto body = bytes();
    return {body.begin(), body.end()};
}

void HttpRequest::Complete(HttpResult result) {
    // Stored before the callback runs, so that the callback finds the request done.
    result_ = std::move(result);
    if (onDone_) {
        // Moved out first: the callback may drop the last other owner of this request.
        const Completion onDone = std::move(onDone_);
        const auto self = shared_from_this();
        Guard::Run([&] { onDone(*self); }, "HTTP completion");
    }
}

} // namespace plat::net
