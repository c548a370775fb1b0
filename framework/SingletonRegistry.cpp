#include "framework/SingletonRegistry.h"

#include <algorithm>
#include <mutex>
#include <utility>
#include <vector>

namespace bingo {
namespace {

struct Joined {
    std::mutex lock;
    std::vector<SingletonRegistry::Drop> drops;
};

Joined& Registry() {
    static Joined registry;
    return registry;
}

} // namespace

void SingletonRegistry::Join(Drop drop) {
    Joined& registry = Registry();
    std::lock_guard guard(registry.lock);
    registry.drops.push_back(drop);
}

void SingletonRegistry::DestroyAll() {
    std::vector<Drop> drops;
    {
        Joined& registry = Registry();
        std::lock_guard guard(registry.lock);
        drops = std::exchange(registry.drops, {});
    }
    // Outside the lock: a destructor may reach another singleton.
    std::reverse(drops.begin(), drops.end()); // the last joined goes first
    for (const Drop drop : drops) {
        drop();
    }
}

} // namespace bingo
