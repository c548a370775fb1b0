#pragma once

#include "server/ClientLink.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string_view>

namespace bingo::server {

// The open connections by id, and which one each account is bound to.
class LinkRegistry {
public:
    std::shared_ptr<ClientLink> Add(std::uint64_t id, std::weak_ptr<plat::net::TcpPeer> peer,
                                    std::int64_t nowMs);
    // The removed connection, or null.
    std::shared_ptr<ClientLink> Remove(std::uint64_t id);

    [[nodiscard]] std::shared_ptr<ClientLink> Find(std::uint64_t id) const;
    // The connection bound to the account, or null.
    [[nodiscard]] std::shared_ptr<ClientLink> FindBound(std::string_view gameId) const;
    [[nodiscard]] std::size_t Count() const { return links_.size(); }
    // Closes the connections that have sent nothing for idleMs by nowMs; they go once their close is
    // reported.
    void CloseIdle(std::int64_t nowMs, std::int64_t idleMs) const;

private:
    std::map<std::uint64_t, std::shared_ptr<ClientLink>> links_;
};

} // namespace bingo::server
