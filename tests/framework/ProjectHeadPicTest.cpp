#include "framework/ProjectCommonFunction.h"
#include "framework/SingletonRegistry.h"
#include "tests/support/HeadlessGame.h"

#include <string>

#include <gtest/gtest.h>

namespace bingo::test {
namespace {

class ProjectHeadPicTest : public HeadlessGame {};

// No picture arrives until a loader is installed; an installed loader serves until the singletons go.
TEST_F(ProjectHeadPicTest, LoadsOnlyThroughAnInstalledLoader) {
    int delivered = 0;
    const auto count = [&delivered](const plat::Ref<plat::Sprite>&) { ++delivered; };
    ProjectCommonFunction::LoadHeadPic(count, "01");
    driver_.RunFrames(30, 1.0 / 30.0);
    EXPECT_EQ(delivered, 0);

    ProjectCommonFunction::SetHeadPicLoader(
        [](const ProjectCommonFunction::HeadPicCallback& callback, const std::string&) { callback({}); });
    ProjectCommonFunction::LoadHeadPic(count, "01");
    EXPECT_EQ(delivered, 1);

    SingletonRegistry::DestroyAll();
    ProjectCommonFunction::LoadHeadPic(count, "01");
    EXPECT_EQ(delivered, 1);
}

} // namespace
} // namespace bingo::test
