#pragma once

#include "platform/net/HttpLimits.h"
#include "platform/net/HttpResult.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include <curl/curl.h>

namespace plat::net {

class HttpRequest;

// The libcurl side of one request, owned by the HTTP thread: the easy handle with its options, the form,
// the response buffer (held to the body limit: a longer body ends the transfer as failed) and the error
// text. Reads only the request's address, method and form, which do not
// change once it was sent.
class CurlTransfer {
public:
    // Throws std::runtime_error when libcurl cannot make the handle.
    CurlTransfer(std::shared_ptr<HttpRequest> request, const HttpLimits& limits);

    [[nodiscard]] CURL* handle() const { return easy_.get(); }
    [[nodiscard]] const std::shared_ptr<HttpRequest>& request() const { return request_; }

    // The outcome once libcurl reported the transfer done with code.
    [[nodiscard]] HttpResult Finish(CURLcode code);

private:
    struct EasyDeleter {
        void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
    };
    struct MimeDeleter {
        void operator()(curl_mime* mime) const { curl_mime_free(mime); }
    };

    static std::size_t Receive(char* data, std::size_t size, std::size_t count, void* self);
    void SetOptions(const HttpTimeouts& timeouts);
    void BuildForm();

    std::shared_ptr<HttpRequest> request_;
    std::unique_ptr<CURL, EasyDeleter> easy_;
    std::unique_ptr<curl_mime, MimeDeleter> mime_;
    std::size_t maxBodyBytes_;
    std::vector<std::uint8_t> body_;
    bool bodyTooLarge_ = false;
    std::array<char, CURL_ERROR_SIZE> error_{};
};

} // namespace plat::net
