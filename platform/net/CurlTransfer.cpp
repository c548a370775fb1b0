/*
 * Turns one request into a configured libcurl easy handle, gathers the response body while libcurl
 * runs it, and makes an HttpResult of the final code. The constructor sets the options and, for a
 * POST, attaches the form; libcurl then calls Receive as data comes in. Finish belongs at the end
 * and is called once, since it moves the body out. libcurl holds pointers to this object and its
 * error buffer, so the object must stay at one address during the transfer.
 */
#include "platform/net/CurlTransfer.h"

#include "platform/net/HttpRequest.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace plat::net {
namespace {

constexpr const char* kAllowedProtocols = "http,https,file";
// A web answer may not redirect to a local file.
constexpr const char* kAllowedRedirectProtocols = "http,https";
// A sixth redirect ends the transfer with an error.
constexpr long kMaxRedirects = 5;
constexpr const char* kUserAgent = "bingo-client";

} // namespace

CurlTransfer::CurlTransfer(std::shared_ptr<HttpRequest> request, const HttpLimits& limits)
    : request_(std::move(request)), easy_(curl_easy_init()), maxBodyBytes_(limits.maxBodyBytes) {
    if (!easy_) {
        throw std::runtime_error("libcurl could not make a transfer");
    }
    SetOptions(limits.timeouts);
    if (request_->method() == HttpRequest::Method::Post) {
        BuildForm();
    }
}

void CurlTransfer::SetOptions(const HttpTimeouts& timeouts) {
    CURL* easy = easy_.get();
    curl_easy_setopt(easy, CURLOPT_URL, request_->url().c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, kAllowedProtocols);
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, kAllowedRedirectProtocols);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeouts.connect.count()));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(timeouts.total.count()));
    // No signals: the transfer runs on a thread of its own.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, kUserAgent);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, error_.data());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &CurlTransfer::Receive);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
}

void CurlTransfer::BuildForm() {
    mime_.reset(curl_mime_init(easy_.get()));
    if (!mime_) {
        throw std::runtime_error("libcurl could not make a form");
    }
    for (const HttpForm::Field& field : request_->form().fields()) {
        curl_mimepart* part = curl_mime_addpart(mime_.get());
        curl_mime_name(part, field.name.c_str());
        // The explicit size lets the data contain zero bytes; libcurl copies it into the part.
        curl_mime_data(part, reinterpret_cast<const char*>(field.data.data()), field.data.size());
        if (field.binary) {
            curl_mime_filename(part, field.fileName.c_str());
            curl_mime_type(part, field.mimeType.c_str());
        }
    }
    // libcurl reads the form during the transfer but does not own it, so mime_ has to keep it
    // until then. The option also makes the request a POST.
    curl_easy_setopt(easy_.get(), CURLOPT_MIMEPOST, mime_.get());
}

std::size_t CurlTransfer::Receive(char* data, std::size_t size, std::size_t count, void* self) {
    auto& transfer = *static_cast<CurlTransfer*>(self);
    const std::size_t bytes = size * count;
    // body_ never grows past the limit, so this subtraction cannot wrap. With a limit of 10 and 8
    // bytes held, a chunk of 2 fits and a chunk of 3 is refused.
    if (bytes > transfer.maxBodyBytes_ - transfer.body_.size()) {
        // Taking less than was handed in makes libcurl end the transfer with a write error.
        transfer.bodyTooLarge_ = true;
        return 0;
    }
    transfer.body_.insert(transfer.body_.end(), data, data + bytes);
    return bytes;
}

HttpResult CurlTransfer::Finish(CURLcode code) {
    HttpResult result;
    curl_easy_getinfo(easy_.get(), CURLINFO_RESPONSE_CODE, &result.responseCode);
    // Tested before code, which would give only libcurl's general write error.
    if (bodyTooLarge_) {
        // Only a part of the body came: the transfer failed, and the part is dropped.
        result.error = "the response body is larger than " + std::to_string(maxBodyBytes_) + " bytes";
        return result;
    }
    result.transported = code == CURLE_OK;
    if (!result.transported) {
        // The buffer starts zeroed, so a zero first byte means libcurl left no detail and the
        // general text for the code is used.
        result.error = error_[0] != '\0' ? std::string(error_.data()) : std::string(curl_easy_strerror(code));
    }
    // A failed transfer also hands over the bytes that had arrived, so success shows in
    // transported, not in the body.
    result.body = std::move(body_);
    return result;
}

} // namespace plat::net
