/*
 * Checks that a set answer replaces the one from the network interfaces until Reset; the loop sets
 * both values, so one of them differs from the machine's own answer.
 */
#include "platform/device/InternetReachability.h"

#include <gtest/gtest.h>

namespace plat {
namespace {

TEST(InternetReachabilityTest, ASetAnswerHoldsUntilReset) {
    const bool fromInterfaces = InternetReachability::IsReachable();
    for (const bool reachable : {false, true, false}) {
        InternetReachability::Set(reachable);
        EXPECT_EQ(InternetReachability::IsReachable(), reachable);
    }
    InternetReachability::Reset();
    EXPECT_EQ(InternetReachability::IsReachable(), fromInterfaces) << "the interfaces answer again";
}

} // namespace
} // namespace plat
