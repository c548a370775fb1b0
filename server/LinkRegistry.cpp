/*
 * Holds a shared reference to each connection under its id. The bound account is read from the
 * link at each lookup by account, so no second index has to be kept in step, at the price of a
 * scan.
 */
#include "server/LinkRegistry.h"

#include <algorithm>

namespace bingo::server {

std::shared_ptr<ClientLink> LinkRegistry::Add(std::uint64_t id, std::weak_ptr<plat::net::TcpPeer> peer,
                                              std::int64_t nowMs) {
    auto link = std::make_shared<ClientLink>(id, std::move(peer), nowMs);
    // A link already held under this id is replaced.
    links_[id] = link;
    return link;
}

std::shared_ptr<ClientLink> LinkRegistry::Remove(std::uint64_t id) {
    const auto found = links_.find(id);
    if (found == links_.end()) {
        return nullptr;
    }
    std::shared_ptr<ClientLink> link = std::move(found->second);
    links_.erase(found);
    return link;
}

std::shared_ptr<ClientLink> LinkRegistry::Find(std::uint64_t id) const {
    const auto found = links_.find(id);
    return found != links_.end() ? found->second : nullptr;
}

std::shared_ptr<ClientLink> LinkRegistry::FindBound(std::string_view gameId) const {
    // A link whose GameId() is empty would otherwise match an empty id.
    if (gameId.empty()) {
        return nullptr;
    }
    const auto found = std::find_if(links_.begin(), links_.end(),
                                    [&](const auto& entry) { return entry.second->GameId() == gameId; });
    return found != links_.end() ? found->second : nullptr;
}

void LinkRegistry::CloseIdle(std::int64_t nowMs, std::int64_t idleMs) const {
    for (const auto& [id, link] : links_) {
        // Silence of exactly idleMs is enough: last heard at 1000 with idleMs 5000 closes at 6000,
        // not at 5999.
        if (nowMs - link->LastHeardMs() >= idleMs) {
            link->Close();
        }
    }
}

} // namespace bingo::server
