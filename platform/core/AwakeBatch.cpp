/*
 * Ties a scope to the World singleton: construction begins an awake batch, destruction ends it.
 */
#include "platform/core/AwakeBatch.h"

#include "platform/core/World.h"

namespace plat {

AwakeBatch::AwakeBatch() {
    World::Instance().BeginAwakeBatch();
}

AwakeBatch::~AwakeBatch() {
    World::Instance().EndAwakeBatch();
}

} // namespace plat
