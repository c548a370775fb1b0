/*
 * Checks a component that gives the buttons and toggles below its node a click sound and can start
 * and stop background music with its own life. The tests add the component, set its fields and
 * build the controls, then run frames so that its initialisation takes place, and last invoke
 * clicks or switch toggles. Fields must be set before the frame that reads them. The results are
 * read from the fixture's sound device, whose events add up over a test.
 */
#include "toolkit/UISoundCtrl.h"

#include "framework/ResourceManager.h"
#include "framework/SchudleManger.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "tests/toolkit/SoundFixture.h"
#include "toolkit/SoundManager.h"
#include "toolkit/ToolkitComponents.h"

#include <string>

namespace bingo::test {
namespace {

class UISoundCtrlTest : public SoundFixture {
protected:
    // The component under test is added by the tests themselves, since they need different fields
    // set before the first frame.
    UISoundCtrlTest() { screen_ = plat::World::Instance().CreateNode("Screen"); }

    plat::Ref<plat::Node> Child(const plat::Ref<plat::Node>& parent, const std::string& name) {
        auto child = plat::World::Instance().CreateNode(name);
        child->SetParent(parent);
        return child;
    }
    plat::Ref<plat::ui::Button> ButtonUnder(const plat::Ref<plat::Node>& parent, const std::string& name) {
        return Child(parent, name)->AddComponent<plat::ui::Button>();
    }

    plat::Ref<plat::Node> screen_;
};

TEST_F(UISoundCtrlTest, WalkSoundsButtonsAndTogglesOutsideSkippedSubtrees) {
    const auto ctrl = screen_->AddComponent<UISoundCtrl>();
    // Without a delay the walk happens in the first frame, so the controls added below, after the
    // component, are still found.
    ctrl->delayInit = 0.0F;
    const auto play = ButtonUnder(Child(screen_, "Panel"), "Play");
    const auto except = Child(screen_, "Except");
    const auto skippedButton = ButtonUnder(except, "Skipped");
    const auto inner = Child(screen_, "Inner");
    // The inner component marks its subtree as its own, which makes the outer walk leave it out.
    // With its automatic initialisation off it adds no sound either, so a click heard from this
    // button could only come from the outer walk.
    inner->AddComponent<UISoundCtrl>()->isAutoInit = false;
    const auto innerButton = ButtonUnder(inner, "Own");
    const auto toggle = Child(screen_, "Music")->AddComponent<plat::ui::Toggle>();
    ctrl->exceptObjs = {except};
    RunFrames(1);

    play->onClick().Invoke();
    skippedButton->onClick().Invoke();
    innerButton->onClick().Invoke();
    // Three buttons were clicked and one sounded: the one in the plain panel, found although it is
    // not a direct child.
    EXPECT_EQ(device_.Clips(Kind::OneShot), Clips{"click"});

    toggle->SetIsOn(false);
    // The list is unchanged, since switching off is silent by default; switching on below adds the
    // second click.
    EXPECT_EQ(device_.Clips(Kind::OneShot), Clips{"click"});
    toggle->SetIsOn(true);
    EXPECT_EQ(device_.Clips(Kind::OneShot), (Clips{"click", "click"}));
}

TEST_F(UISoundCtrlTest, TogglesSoundOnEveryChangeWhenNotOnlyOn) {
    const auto ctrl = screen_->AddComponent<UISoundCtrl>();
    ctrl->delayInit = 0.0F;
    ctrl->toggleIsOnlyOn = false;
    const auto toggle = Child(screen_, "Music")->AddComponent<plat::ui::Toggle>();
    RunFrames(1);

    toggle->SetIsOn(false);
    toggle->SetIsOn(true);
    EXPECT_EQ(device_.Clips(Kind::OneShot), (Clips{"click", "click"}));
}

TEST_F(UISoundCtrlTest, DelayedInitWaitsAndIsDroppedWithItsOwner) {
    screen_->AddComponent<UISoundCtrl>();
    const auto play = ButtonUnder(screen_, "Play");
    // One frame is shorter than the default delay, so the button is not connected yet and its
    // click is lost, not played later.
    RunFrames(1);
    play->onClick().Invoke();
    EXPECT_TRUE(device_.events().empty());

    RunFrames(4);
    play->onClick().Invoke();
    EXPECT_EQ(device_.Clips(Kind::OneShot), Clips{"click"});

    const auto other = plat::World::Instance().CreateNode("Other");
    other->AddComponent<UISoundCtrl>();
    RunFrames(1);
    // The owner goes while its delay is still pending. The timer count of zero shows that no timer
    // outlives it.
    plat::World::Instance().DestroyImmediate(other);
    RunFrames(4);
    EXPECT_EQ(SchudleManger::instance().timerCount(), 0U);
    EXPECT_FALSE(console_.Contains(plat::LogType::Exception, ""));
}

TEST_F(UISoundCtrlTest, DelayedInitSkipsADestroyedComponent) {
    const auto ctrl = screen_->AddComponent<UISoundCtrl>();
    const auto play = ButtonUnder(screen_, "Play");
    RunFrames(1);
    // Only the component is destroyed. The button stays alive and clickable, so its silence shows
    // that the delayed walk did not run for a dead component.
    plat::World::Instance().DestroyImmediate(ctrl);
    RunFrames(4);

    play->onClick().Invoke();
    EXPECT_TRUE(device_.events().empty());
    EXPECT_FALSE(console_.Contains(plat::LogType::Exception, ""));
}

TEST_F(UISoundCtrlTest, BackgroundMusicFollowsTheFlags) {
    const auto ctrl = screen_->AddComponent<UISoundCtrl>();
    ctrl->isAutoPlayBackGroundSound = true;
    ctrl->isAutoStopBackGroundSound = true;
    // The music starts within one frame although delayInit keeps its default, so it does not wait
    // for the delay that holds back the buttons.
    RunFrames(1);
    EXPECT_EQ(device_.Clips(Kind::Loop), Clips{"background"});

    // The stop is recorded during the destruction itself; no further frame is run.
    plat::World::Instance().DestroyImmediate(screen_);
    EXPECT_EQ(device_.Clips(Kind::Stop), Clips{"background"});
}

TEST_F(UISoundCtrlTest, TemplateCopiesCarryTheSettings) {
    // Comes before the load, which has to turn the type name UISoundCtrl in the template into a
    // component.
    RegisterToolkitComponents();
    const auto file = assets_.Path() / "Prefabs/UIPrefabs/Panel.template.json";
    ASSERT_TRUE(plat::FileSystem::CreateDirectories(file.parent_path()).IsOk());
    ASSERT_TRUE(plat::FileSystem::WriteAtomically(file, R"({
      "components": [{"type": "UISoundCtrl", "properties": {"buttonSound": "bingo", "delayInit": 0}}],
      "children": [{"name": "Play", "components": [{"type": "Button"}]}]
    })")
                    .IsOk());

    const auto panel = ResourceManager::instance().LoadAsset<plat::Node>("Prefabs/UIPrefabs/", "Panel");
    ASSERT_TRUE(panel);
    RunFrames(1);
    // The name "bingo" differs from the default "click", so hearing it proves that the template's
    // property reached the copy. The template's zero delay makes one frame enough.
    panel->Find("Play")->GetComponent<plat::ui::Button>()->onClick().Invoke();

    EXPECT_EQ(device_.Clips(Kind::OneShot), Clips{"bingo"});
}

TEST_F(UISoundCtrlTest, EmptyBackgroundSoundNeverTouchesMusic) {
    // Music started by someone else, under the name the component would use by default. With its
    // own name cleared, the component must neither start a second loop nor stop this one, even
    // with both flags set.
    SoundManager::instance().PlaySound(std::string(SoundManager::kSoundFolder) + "background", true);
    const auto ctrl = screen_->AddComponent<UISoundCtrl>();
    ctrl->backgroundSound.clear();
    ctrl->isAutoPlayBackGroundSound = true;
    ctrl->isAutoStopBackGroundSound = true;
    RunFrames(1);
    plat::World::Instance().DestroyImmediate(screen_);

    EXPECT_EQ(device_.Clips(Kind::Loop), Clips{"background"});
    EXPECT_TRUE(device_.Clips(Kind::Stop).empty());
}

} // namespace
} // namespace bingo::test
