/*
 * Checks that a ScreenOpener component opens the screen it is given by name. The fixture prepares
 * what a real screen needs, then the test adds the component, runs one frame and looks for the
 * screen's node in the world.
 */
#include "app/ScreenOpener.h"

#include "framework/UIManager.h"
#include "platform/anim/AnimComponents.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/World.h"
#include "platform/io/AppPaths.h"
#include "platform/ui/Canvas.h"
#include "session/SessionComponents.h"
#include "tests/support/HeadlessGame.h"

namespace bingo::test {
namespace {

class ScreenOpenerTest : public HeadlessGame {
protected:
    // Assets and component types have to be known before a screen is built from them, so this
    // happens ahead of the first frame.
    ScreenOpenerTest() {
        plat::AppPaths::SetStreamingAssetsPath(BINGO_SOURCE_ASSETS);
        plat::anim::RegisterAnimComponents();
        RegisterSessionComponents();
        plat::ui::Canvas::CreateSceneCanvas();
        static_cast<void>(plat::AudioDevice::UseRecording());
    }
};

TEST_F(ScreenOpenerTest, OpensTheNamedScreenInTheFirstFrame) {
    plat::World::Instance().CreateNode("ScreenOpener")->AddComponent<ScreenOpener>("QuitUI");
    // One frame only: a screen opened any later would fail the lookup below.
    driver_.RunFrames(1, 1.0 / 30.0);
    const plat::Ref<plat::Node> screen = plat::World::Instance().FindNode("QuitUI");
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->parent(), UIManager::UIRoot());
}

} // namespace
} // namespace bingo::test
