#pragma once

#include "server/AccountStore.h"
#include "server/StoredAccount.h"

#include <functional>
#include <vector>

namespace bingo::server {

// What a request leaves to be stored once its handling has let go of the server's lock, in one transaction,
// and what it then does under the lock again with the written accounts (created ones with their game ids).
// When the writes fail, none is stored and `then` never runs. `then` must not throw.
struct PendingWrite {
    std::vector<AccountWrite> writes;
    std::function<void(const std::vector<StoredAccount>& written)> then;
};

} // namespace bingo::server
