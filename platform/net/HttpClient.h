#pragma once

#include "platform/net/HttpLimits.h"
#include "platform/net/HttpTimeouts.h"

#include <cstddef>
#include <memory>

namespace plat::net {

class HttpRequest;

// The HTTP facility: settings shared by all requests and the delivery of their completions. Transfers run
// on one thread of their own (started with the first request); the completions of the transfers that
// ended are handed to their requests in the completions phase of the frame. Main thread only.
class HttpClient {
public:
    [[nodiscard]] static HttpTimeouts timeouts();
    static void SetTimeouts(HttpTimeouts timeouts);
    // Back to 10 s to connect and 30 s in all.
    static void ResetTimeouts();

    // The largest response body a request accepts; a longer one fails the request.
    [[nodiscard]] static std::size_t maxBodyBytes();
    static void SetMaxBodyBytes(std::size_t bytes);
    // Back to HttpLimits::kDefaultMaxBodyBytes (8 MiB).
    static void ResetMaxBodyBytes();

    // Requests sent whose completion has not been delivered yet.
    [[nodiscard]] static std::size_t pendingCount();

private:
    friend class HttpRequest;

    static void Submit(std::shared_ptr<HttpRequest> request);
};

} // namespace plat::net
