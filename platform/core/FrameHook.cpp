#include "platform/core/FrameHook.h"

#include "platform/core/World.h"

#include <utility>

namespace plat {

FrameHook::FrameHook(FramePhase phase, std::function<void()> callback)
    : phase_(phase), callback_(std::move(callback)) {
    // The world must outlive every hook owner, so it is made before the owner is complete.
    static_cast<void>(World::Instance());
}

FrameHook::~FrameHook() {
    if (IsRegistered()) {
        World::Instance().hooks().Remove(id_);
    }
}

bool FrameHook::Ensure() {
    if (IsRegistered()) {
        return false;
    }
    auto token = std::make_shared<const int>(0);
    alive_ = token;
    id_ = World::Instance().hooks().Add(phase_, [this, token] { callback_(); });
    return true;
}

} // namespace plat
