#pragma once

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

    // Requests sent whose completion has not been delivered yet.
    [[nodiscard]] static std::size_t pendingCount();

private:
    friend class HttpRequest;

    static void Submit(std::shared_ptr<HttpRequest> request);
};

} // namespace plat::net
