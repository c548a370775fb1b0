/*
 * Gives each object a process-wide id from an atomic counter that starts at 1 and only rises.
 */
#include "platform/core/Object.h"

#include <atomic>

namespace plat {
namespace {

std::uint64_t NextInstanceId() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

} // namespace

Object::Object(std::string name) : instanceId_(NextInstanceId()), name_(std::move(name)) {}

} // namespace plat
