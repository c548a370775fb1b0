/*
 * Feeds screen templates through the parser and BindingCollector and checks the bindings that come
 * out: field names, paths, widget kinds, handlers, item binders and sub-panel trees. One fixture
 * template is compared whole and also sent through the manifest's JSON and back. The other tests
 * use inline JSON, mainly to show what is refused and at which stage: the collector throws
 * BindingGenError for markers that give no usable binder, while the parser itself rejects
 * malformed overrides.
 */
#include "tools/binding_gen/BindingCollector.h"

#include "platform/ui/TemplateParser.h"
#include "tools/binding_gen/BindingGenError.h"
#include "tools/binding_gen/BindingManifest.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace bingo::tools {
namespace {

using plat::ui::UIKind;

// A file that cannot be opened gives an empty string here, not an error, so the failure surfaces
// later, when the text is parsed.
std::string FixtureText() {
    std::ifstream file(BINGO_FIXTURE_TEMPLATE);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

TemplateBindings CollectText(const std::string& text, const std::string& name) {
    return BindingCollector::Collect(plat::ui::TemplateParser::Parse(text, name));
}

TEST(BindingCollector, NamesFieldsAndHandlersInPreOrderWithItemsAndSubPanels) {
    const TemplateBindings bindings = CollectText(FixtureText(), "BindingFixture");

    // Whole vectors are compared, so order counts: a node comes before its children, as Content
    // before Content/Title. Close becomes _close and OnCloseClick, while an item's field has no
    // underscore. RewardItem and BaseInformation stay fields of the screen, but the nodes below
    // them go to an item binder and a second tree, with paths relative to that new root.
    const TemplateBindings expected{
        "BindingFixture",
        {BindingTree{"BindingFixtureCtrl_Base",
                     "",
                     {{"_close", "Close", UIKind::Button, "OnCloseClick"},
                      {"_content", "Content", UIKind::Transform, ""},
                      {"_progress", "Content/Progress", UIKind::Slider, "OnProgressValueChanged"},
                      {"_title", "Content/Title", UIKind::Text, ""},
                      {"_sound", "Content/Sound", UIKind::Toggle, ""},
                      {"_icon", "Content/Icon", UIKind::Image, ""},
                      {"_nameInput", "Content/NameInput", UIKind::InputField, "OnNameInputEndEdit"},
                      {"_muted", "Content/Muted", UIKind::Button, ""},
                      {"_buttonPP", "Content/PrivacyPolicy", UIKind::Button, "OnPPClick"},
                      {"_taskList", "TaskList", UIKind::ScrollRect, "OnTaskListValueChanged"},
                      {"_taskListContent", "TaskList/Viewport/TaskListContent", UIKind::Transform, ""},
                      {"_rewardItem", "RewardItem", UIKind::MultiItem, ""},
                      {"_baseInformation", "BaseInformation", UIKind::UIRoot, ""}},
                     {ItemBinder{"RewardItem_IC",
                                 "RewardItem",
                                 {{"tipText", "TipText", UIKind::Text, ""},
                                  {"claim", "Claim", UIKind::Button, ""}}}}},
         BindingTree{"BaseInformationCtrl_Base",
                     "BaseInformation",
                     {{"_changeName", "ChangeName", UIKind::Button, "OnChangeNameClick"}},
                     {}}}};
    EXPECT_EQ(bindings, expected);
    // Anything that takes part in the comparison must survive the trip through JSON, so a member
    // added to the bindings has to be written and read by the manifest too.
    EXPECT_EQ(BindingManifest::FromJson(BindingManifest::ToJson(bindings)), bindings);
}

TEST(BindingCollector, UnmarkedTemplateGivesABaseWithoutFields) {
    const TemplateBindings bindings = CollectText(R"({"children": [{"name": "Title"}]})", "Plain");
    ASSERT_EQ(bindings.trees.size(), 1U);
    EXPECT_EQ(bindings.trees[0].className, "PlainCtrl_Base");
    EXPECT_TRUE(bindings.trees[0].fields.empty());
}

TEST(BindingCollector, RefusesMarkersThatGiveNoCompilableBinder) {
    // Some names clash only once derived: A/Close and Close both become _close, and Self becomes
    // self, which the binder already has. The last case sets its field to _row2 so that the two
    // Row nodes clash by binder name alone.
    const struct {
        const char* what;
        const char* children;
    } cases[] = {
        {"kind without a widget", R"([{"name": "Pick", "marker": {"kind": "Dropdown"}}])"},
        {"name that is no C++ name", R"([{"name": "Close Button", "marker": {"kind": "Button"}}])"},
        {"member bound twice",
         R"([{"name": "A", "children": [{"name": "Close", "marker": {}}]}, {"name": "Close", "marker": {}}])"},
        {"handler clashing with a renamed one",
         R"([{"name": "Close", "marker": {"kind": "Button"}},
             {"name": "Other", "marker": {"kind": "Button", "function": "OnCloseClick"}}])"},
        {"handler taking a base slot",
         R"([{"name": "Close", "marker": {"kind": "Button", "function": "FindObjs"}}])"},
        {"item field hiding self", R"([{"name": "Row", "marker": {"kind": "MultiItem"},
                                        "children": [{"name": "Self", "marker": {}}]}])"},
        {"two item binders of one name",
         R"([{"name": "Row", "marker": {"kind": "MultiItem"}},
             {"name": "A", "children": [{"name": "Row", "marker": {"kind": "MultiItem", "field": "_row2"}}]}])"},
    };
    for (const auto& each : cases) {
        const std::string text = std::string(R"({"children": )") + each.children + "}";
        // Parsing runs inside the same call, so a case the parser refused with another exception
        // type would fail here.
        EXPECT_THROW((void)CollectText(text, "Bad"), BindingGenError) << each.what;
    }
}

TEST(BindingCollector, MarkerNameOverridesAreValidated) {
    // Parse alone has to throw, before any collecting. The expected type is the base
    // std::exception, so the test does not fix which one the parser uses.
    EXPECT_THROW((void)plat::ui::TemplateParser::Parse(
                     R"({"children": [{"name": "A", "marker": {"field": ""}}]})", "Bad"),
                 std::exception);
    EXPECT_THROW((void)plat::ui::TemplateParser::Parse(
                     R"({"children": [{"name": "A", "marker": {"function": 3}}]})", "Bad"),
                 std::exception);
}

} // namespace
} // namespace bingo::tools
