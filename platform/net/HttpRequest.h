#pragma once

#include "platform/net/HttpForm.h"
#include "platform/net/HttpResult.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace plat::net {

// One HTTP transfer (GET, or POST of a multipart form) of an http, https or file address. The transfer
// runs on the HTTP thread; its completion is handed to the main thread in the completions phase of a
// later frame, where the request turns done and its completion callback runs. Redirects are followed
// between web addresses only. The time-outs and the body limit of HttpClient at the time of Send apply: a
// longer body fails the request. Main thread only.
class HttpRequest : public std::enable_shared_from_this<HttpRequest> {
public:
    using Completion = std::function<void(const HttpRequest& request)>;

    enum class Method { Get, Post };

    [[nodiscard]] static std::shared_ptr<HttpRequest> Get(std::string url);
    [[nodiscard]] static std::shared_ptr<HttpRequest> Post(std::string url, HttpForm form);

    // Starts the transfer; the completion (optional, guarded) runs once it is done. A second call is ignored.
    void Send(Completion onDone = {});

    [[nodiscard]] const std::string& url() const { return url_; }
    [[nodiscard]] Method method() const { return method_; }
    [[nodiscard]] const HttpForm& form() const { return form_; }

    [[nodiscard]] bool isSent() const { return sent_; }
    [[nodiscard]] bool isDone() const { return result_.has_value(); }
    // Done without a transport error and, for web addresses, with a 2xx status.
    [[nodiscard]] bool succeeded() const;
    [[nodiscard]] long responseCode() const;
    // The transport's error text, or "HTTP <status>" for a web answer outside 2xx; empty on success.
    [[nodiscard]] std::string error() const;
    [[nodiscard]] std::span<const std::uint8_t> bytes() const;
    [[nodiscard]] std::string text() const;

private:
    friend class HttpClientState;

    HttpRequest(std::string url, Method method, HttpForm form);

    // Main thread, called by the client's completion delivery.
    void Complete(HttpResult result);
    [[nodiscard]] bool IsFileAddress() const;

    const std::string url_;
    const Method method_;
    const HttpForm form_;
    bool sent_ = false;
    Completion onDone_;
    std::optional<HttpResult> result_;
};

} // namespace plat::net
