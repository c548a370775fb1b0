/*
 * Instantiates the fixture template with a controller derived from its generated base and checks
 * that the base binds and wires what the template marks. Creating the screen runs Awake, which
 * binds the fields and then attaches the handlers; the tests then compare fields with nodes looked
 * up by path, or invoke widget events and read the controller's record of calls. Item binders are
 * built directly from a node. The world and the component registry are shared by the process, so
 * the fixture resets the world before and after each test.
 */
#include "fixture_bindings/BindingFixtureCtrl_Base.h"
#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/testing/ConsoleCapture.h"
#include "platform/ui/ComponentRegistry.h"
#include "platform/ui/Template.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace bingo {

// A controller as screens write them: binds on creation and records which handlers ran.
class BindingFixtureCtrl : public BindingFixtureCtrl_Base {
public:
    // Entries are in call order, so a test can check the order and the arguments of the handlers
    // as well as their number.
    std::vector<std::string> calls;

    using BindingFixtureCtrl_Base::_baseInformation;
    using BindingFixtureCtrl_Base::_buttonPP;
    using BindingFixtureCtrl_Base::_close;
    using BindingFixtureCtrl_Base::_icon;
    using BindingFixtureCtrl_Base::_muted;
    using BindingFixtureCtrl_Base::_nameInput;
    using BindingFixtureCtrl_Base::_progress;
    using BindingFixtureCtrl_Base::_rewardItem;
    using BindingFixtureCtrl_Base::_sound;
    using BindingFixtureCtrl_Base::_taskList;
    using BindingFixtureCtrl_Base::_taskListContent;
    using BindingFixtureCtrl_Base::_title;

protected:
    // The order is fixed: InitUIEvent attaches listeners to the widgets that FindObjs has just
    // bound.
    void Awake() override {
        FindObjs();
        InitUIEvent();
    }
    void OnCloseClick() override { calls.emplace_back("close"); }
    void OnProgressValueChanged(float value) override {
        // std::to_string prints six decimals, so 0.5 is recorded as "progress 0.500000".
        calls.push_back("progress " + std::to_string(value));
    }
    void OnNameInputEndEdit(const std::string& content) override { calls.push_back("name " + content); }
    void OnPPClick() override { calls.emplace_back("privacy"); }
    void OnTaskListValueChanged(plat::Vector2 value) override {
        calls.push_back("scroll " + std::to_string(value.y));
    }
};

namespace {

class GeneratedBase : public ::testing::Test {
protected:
    // The controller type must be registered before the template is instantiated, because the
    // template refers to it by name. An ASSERT cannot be used in a constructor, so each test
    // begins by checking screen itself.
    GeneratedBase() {
        world.Reset();
        plat::ui::ComponentRegistry::Register<BindingFixtureCtrl>("BindingFixtureCtrl");
        std::ifstream file(BINGO_FIXTURE_TEMPLATE);
        std::ostringstream text;
        text << file.rdbuf();
        screen = plat::ui::Template::FromJson(text.str(), "BindingFixture")->Instantiate();
    }
    ~GeneratedBase() override { world.Reset(); }

    plat::World& world = plat::World::Instance();
    // As a member it exists before the constructor's body runs, so it also captures what is logged
    // while the screen is created and Awake binds.
    plat::ConsoleCapture console;
    plat::Ref<plat::Node> screen;
};

TEST_F(GeneratedBase, FindObjsBindsEveryFieldByItsPath) {
    ASSERT_TRUE(screen);
    const auto controller = screen->GetComponent<BindingFixtureCtrl>();
    ASSERT_TRUE(controller);
    EXPECT_EQ(controller->_close, screen->Find("Close")->GetComponent<plat::ui::Button>());
    EXPECT_EQ(controller->_buttonPP, screen->Find("Content/PrivacyPolicy")->GetComponent<plat::ui::Button>());
    EXPECT_EQ(controller->_taskListContent, screen->Find("TaskList/Viewport/TaskListContent"));
    EXPECT_EQ(controller->_rewardItem, screen->Find("RewardItem"));
    EXPECT_EQ(controller->_baseInformation, screen->Find("BaseInformation"));
    // For these fields only being bound is checked, not which widget they hold; the comparisons
    // above cover the lookup by path.
    for (const bool bound : {bool(controller->_progress), bool(controller->_title), bool(controller->_sound),
                             bool(controller->_icon), bool(controller->_nameInput), bool(controller->_muted),
                             bool(controller->_taskList)}) {
        EXPECT_TRUE(bound);
    }
    // Awake has already run by now, so this count covers the whole binding of the screen.
    EXPECT_EQ(console.Count(plat::LogType::Error), 0U);
}

TEST_F(GeneratedBase, InitUIEventWiresEachHandlerThroughItsVirtualSlot) {
    ASSERT_TRUE(screen);
    const auto controller = screen->GetComponent<BindingFixtureCtrl>();
    // Events are invoked on the widgets directly, with no input simulated. The _muted and _sound
    // calls must leave no entry, since those fields have no handler in the bindings.
    controller->_close->onClick().Invoke();
    controller->_muted->onClick().Invoke();
    controller->_buttonPP->onClick().Invoke();
    controller->_progress->onValueChanged().Invoke(0.5F);
    controller->_nameInput->onEndEdit().Invoke("Ann");
    controller->_taskList->onValueChanged().Invoke(plat::Vector2{0.0F, 1.0F});
    controller->_sound->onValueChanged().Invoke(true);
    EXPECT_EQ(controller->calls, (std::vector<std::string>{"close", "privacy", "progress 0.500000",
                                                           "name Ann", "scroll 1.000000"}));
    // The empty record could also come from a handler that does nothing, so the listener counts
    // show that none was attached at all.
    EXPECT_EQ(controller->_muted->onClick().listenerCount(), 0U);
    EXPECT_EQ(controller->_sound->onValueChanged().listenerCount(), 0U);
}

TEST_F(GeneratedBase, ItemBinderBindsSelfAndItsFieldsFromTheItemRoot) {
    ASSERT_TRUE(screen);
    const plat::Ref<plat::Node> row = screen->Find("RewardItem");
    // The binder's paths start at the item's root: it finds "TipText", not "RewardItem/TipText",
    // so the same binder can serve any node with that layout.
    const BindingFixtureCtrl_Base::RewardItem_IC item(row);
    EXPECT_EQ(item.self, row);
    EXPECT_EQ(item.tipText, row->Find("TipText")->GetComponent<plat::ui::Text>());
    EXPECT_EQ(item.claim, row->Find("Claim")->GetComponent<plat::ui::Button>());
}

TEST_F(GeneratedBase, MissingNodeIsLoggedAndLeftUnbound) {
    ASSERT_TRUE(screen);
    // The node has to be gone at once, because the binder is built on the next line and must not
    // find it.
    world.DestroyImmediate(screen->Find("RewardItem/TipText"));
    const BindingFixtureCtrl_Base::RewardItem_IC item(screen->Find("RewardItem"));
    EXPECT_FALSE(item.tipText);
    EXPECT_TRUE(item.claim);
    // Exactly one error: creating the screen logged none, and Claim still binds after TipText has
    // failed.
    EXPECT_EQ(console.Count(plat::LogType::Error), 1U);
    EXPECT_TRUE(console.Contains(plat::LogType::Error, "TipText"));
}

} // namespace
} // namespace bingo
