/*
 * Exercises single widgets through their own calls and through a TestDriver: who is notified,
 * which values are accepted and where things end up in the layout. A driver rooted at the widget's
 * own node addresses it with an empty path. Listeners append to local lists, so both the number
 * and the order of events can be compared. The grid's layout and scroll moves made by other code
 * show after a frame, so those tests run frames themselves.
 */
#include "platform/core/Delegate.h"
#include "platform/testing/TestDriver.h"
#include "platform/ui/Button.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "tests/platform/ui/UiFixture.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace plat::ui::test {
namespace {

using WidgetTest = UiFixture;

constexpr RectLayout kPanel{{0.5F, 0.5F}, {0.5F, 0.5F}, {0.5F, 0.5F}, {400.0F, 300.0F}, {}};

// Gives Delegate::Bind a target and a member function, so that an equal delegate can be built
// again later for removal.
class ClickCounter : public Component {
public:
    void OnClick() { ++clicks; }
    int clicks = 0;
};

TEST_F(WidgetTest, ListenersAreRemovedByEqualityAndAThrowingOneDoesNotStopTheOthers) {
    const auto node = world.CreateNode("Button");
    const auto button = node->AddComponent<Button>();
    const auto counter = node->AddComponent<ClickCounter>();
    const auto bound = Delegate<void()>::Bind<&ClickCounter::OnClick>(counter);
    // Stands before the bound listener, so the count of 1 below means that the calls went on after
    // the exception. The exception is logged and does not leave Press.
    button->onClick().AddListener([] { throw std::runtime_error("listener failed"); });
    button->onClick().AddListener(bound);

    EXPECT_TRUE(button->Press());
    EXPECT_EQ(counter->clicks, 1);
    EXPECT_TRUE(console.Contains(LogType::Exception, "listener failed"));

    // Built anew instead of passing bound: removal goes by target and function, not by which
    // delegate object was added. The throwing listener is the one that remains.
    button->onClick().RemoveListener(Delegate<void()>::Bind<&ClickCounter::OnClick>(counter));
    EXPECT_EQ(button->onClick().listenerCount(), 1U);
    button->onClick().RemoveAllListeners();
    // Press tells whether the button took the press, not whether anyone listened, so it is true
    // with no listeners left.
    EXPECT_TRUE(button->Press());
    EXPECT_EQ(counter->clicks, 1);
}

TEST_F(WidgetTest, GroupedTogglesKeepOneOn) {
    const auto tabs = world.CreateNode("Tabs");
    const auto group = tabs->AddComponent<ToggleGroup>();
    std::vector<std::string> events;
    std::vector<Ref<Toggle>> toggles;
    for (const char* name : {"A", "B"}) {
        const auto toggle = world.CreateNode(name, tabs)->AddComponent<Toggle>();
        // Set before the toggle joins the group and without notifying, so the setup leaves the
        // event list empty.
        toggle->SetIsOnWithoutNotify(std::string(name) == "A");
        toggle->SetGroup(group);
        toggle->onValueChanged().AddListener(
            [&events, name](bool isOn) { events.push_back(std::string(name) + (isOn ? " on" : " off")); });
        toggles.push_back(toggle);
    }
    TestDriver driver(tabs);

    // Switching B on makes the group switch A off, and the event of A comes first.
    EXPECT_TRUE(driver.SetToggle("B", true));
    EXPECT_EQ(events, (std::vector<std::string>{"A off", "B on"}));

    events.clear();
    // The result says that the toggle could be operated, not that its state changed: the group
    // keeps the last toggle on, and no event is sent.
    EXPECT_TRUE(driver.SetToggle("B", false)) << "the player may try";
    EXPECT_TRUE(toggles[1]->isOn()) << "the last toggle on stays on";
    EXPECT_TRUE(events.empty());

    group->SetAllowSwitchOff(true);
    EXPECT_TRUE(driver.SetToggle("B", false));
    EXPECT_EQ(events, (std::vector<std::string>{"B off"}));
    EXPECT_FALSE(group->AnyTogglesOn());

    // In contrast to the refusal by the group above, a toggle that is not interactable makes the
    // driver return false.
    toggles[0]->SetInteractable(false);
    EXPECT_FALSE(driver.SetToggle("A", true));
    EXPECT_FALSE(toggles[0]->isOn());
}

TEST_F(WidgetTest, SliderClampsRoundsAndReportsOnlyChanges) {
    const auto node = MakeRectNode("Volume", {}, kPanel);
    const auto fill = MakeRectNode("Fill", node, {{0.0F, 0.0F}, {1.0F, 1.0F}, {0.5F, 0.5F}, {}, {}});
    const auto slider = node->AddComponent<Slider>();
    slider->SetFillRect(fill->GetComponent<RectTransform>());
    slider->SetMaxValue(10.0F);
    slider->SetWholeNumbers(true);
    std::vector<float> values;
    slider->onValueChanged().AddListener([&values](float value) { values.push_back(value); });
    TestDriver driver(node);

    // Three accepted calls give two events: 3.4 becomes 3, 3.2 becomes 3 again, and 25 is clamped
    // to the maximum of 10.
    EXPECT_TRUE(driver.SetSlider("", 3.4F));
    EXPECT_TRUE(driver.SetSlider("", 3.2F)); // rounds to the same value: no event
    EXPECT_TRUE(driver.SetSlider("", 25.0F));
    EXPECT_EQ(values, (std::vector<float>{3.0F, 10.0F}));
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 1.0F);

    // Half of the range puts the fill's right anchor at 0.5. With no size added to its anchors, it
    // covers 400 * 0.5 = 200 of the width and the full height of 300.
    slider->SetValue(5.0F);
    ExpectNear(fill->GetComponent<RectTransform>()->anchorMax(), {0.5F, 1.0F});
    ExpectNear(fill->GetComponent<RectTransform>()->rect().size(), {200.0F, 300.0F});

    slider->SetInteractable(false);
    EXPECT_FALSE(driver.SetSlider("", 1.0F));
    EXPECT_FLOAT_EQ(slider->value(), 5.0F);
}

// The limit counts characters, not bytes: Z, o, ë and the blank are four characters in five UTF-8
// bytes, so a limit in bytes would lose the blank. The change and the end of editing are reported
// once each, both with the text already cut.
TEST_F(WidgetTest, EndEditDeliversTheTypedTextCutToTheLimit) {
    const auto field = world.CreateNode("Name")->AddComponent<InputField>();
    field->SetCharacterLimit(4);
    std::vector<std::string> changes;
    std::vector<std::string> ends;
    field->onValueChanged().AddListener([&changes](const std::string& text) { changes.push_back(text); });
    field->onEndEdit().AddListener([&ends](const std::string& text) { ends.push_back(text); });
    TestDriver driver(field->node());

    EXPECT_TRUE(driver.EndEdit("", "Zoë Smith"));
    EXPECT_EQ(field->text(), "Zoë ") << "four characters, the two-byte one kept whole";
    EXPECT_EQ(changes, (std::vector<std::string>{"Zoë "}));
    EXPECT_EQ(ends, (std::vector<std::string>{"Zoë "}));

    // An inactive field cannot be edited: the driver returns false and no further end event
    // arrives.
    field->node()->SetActive(false);
    EXPECT_FALSE(driver.EndEdit("", "Ann"));
    EXPECT_EQ(ends.size(), 1U);
}

TEST_F(WidgetTest, ScrollViewReportsItsNormalizedPosition) {
    const auto view =
        MakeRectNode("List", {}, {{0.5F, 0.5F}, {0.5F, 0.5F}, {0.5F, 0.5F}, {200.0F, 200.0F}, {}});
    // Content 600 high, pinned by its top edge to the viewport's top: scrolled to the top.
    const auto content =
        MakeRectNode("Content", view, {{0.0F, 1.0F}, {1.0F, 1.0F}, {0.5F, 1.0F}, {0.0F, 600.0F}, {}});
    const auto scroll = view->AddComponent<ScrollRect>();
    scroll->SetContent(content->GetComponent<RectTransform>());
    scroll->SetHorizontal(false);
    std::vector<Vector2> reported;
    scroll->onValueChanged().AddListener([&reported](Vector2 position) { reported.push_back(position); });
    TestDriver driver(view);

    // Vertically, 1 is the top and 0 the bottom.
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0F);
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0.0F) << "content as wide as the view";

    // Content 600 high in a view 200 high leaves 400 to scroll. Position 0.25 lies three quarters
    // of the way down, so the anchored y is 0.75 * 400 = 300. The driver's scroll is reported by
    // the time the call returns, before the test runs a frame.
    EXPECT_TRUE(driver.Scroll("", {0.0F, 0.25F}));
    ASSERT_EQ(reported.size(), 1U);
    EXPECT_NEAR(reported[0].y, 0.25F, kTolerance);
    EXPECT_NEAR(content->GetComponent<RectTransform>()->anchoredPosition().y, 300.0F, kTolerance);

    // This frame must not report the driver's move a second time; the count checked below is still
    // 1.
    RunFrames(1);
    content->GetComponent<RectTransform>()->SetAnchoredPosition({0.0F, 0.0F}); // dragged back to the top
    EXPECT_EQ(reported.size(), 1U) << "moves by other code are reported once per frame";
    RunFrames(1);
    ASSERT_EQ(reported.size(), 2U);
    EXPECT_NEAR(reported[1].y, 1.0F, kTolerance);
}

TEST_F(WidgetTest, GridPlacesActiveChildrenInCells) {
    const auto grid =
        MakeRectNode("Cards", {}, {{0.5F, 0.5F}, {0.5F, 0.5F}, {0.5F, 0.5F}, {300.0F, 300.0F}, {}});
    const auto layout = grid->AddComponent<GridLayoutGroup>();
    layout->SetCellSize({100.0F, 50.0F});
    layout->SetSpacing({10.0F, 20.0F});
    layout->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount, 2);
    std::vector<Ref<Node>> cells;
    // The second child is switched off below and takes no cell, so c1 moves up beside c0 while
    // keeping index 2 in cells.
    for (const char* name : {"c0", "hidden", "c1", "c2"}) {
        cells.push_back(MakeRectNode(name, grid, {}));
    }
    cells[1]->SetActive(false);

    RunFrames(1);
    // Cell centres, from the grid's upper-left corner (-150, 150).
    ExpectNear(cells[0]->localPosition().xy(), {-100.0F, 125.0F});
    // Second column: -150 + 100 + 10 + 50 = 10. If the hidden child took a cell, c1 would start
    // the second row instead.
    ExpectNear(cells[2]->localPosition().xy(), {10.0F, 125.0F});
    // Second row: 150 - 50 - 20 - 25 = 55.
    ExpectNear(cells[3]->localPosition().xy(), {-100.0F, 55.0F});
    ExpectNear(cells[3]->GetComponent<RectTransform>()->rect().size(), {100.0F, 50.0F});

    // One card, centred on the upper edge.
    cells[2]->SetActive(false);
    cells[3]->SetActive(false);
    // Centring goes by the columns in use, here one. If both were reserved, 100 + 10 + 100 = 210
    // wide, the card's centre would lie at -55 and not at 0.
    layout->SetChildAlignment(TextAnchor::UpperCenter);
    RunFrames(1);
    ExpectNear(cells[0]->localPosition().xy(), {0.0F, 125.0F});
}

class DiamondImage : public Image {
protected:
    // Does not call the base version, so the mesh consists of these three vertices and one
    // triangle. The override has to put in the tint from color() and the texture coordinates
    // itself.
    void BuildMesh(UIMesh& mesh) const override {
        const Rect rect = GetPixelAdjustedRect();
        mesh.AddVert({{0.0F, 0.0F}, color(), {0.5F, 0.5F}});
        mesh.AddVert({{rect.xMax(), 0.0F}, color(), {1.0F, 0.5F}});
        mesh.AddVert({{0.0F, rect.yMax()}, color(), {0.5F, 1.0F}});
        mesh.AddTriangle(1, 0, 2);
    }
};

TEST_F(WidgetTest, ImageMeshIsRebuiltOnChangesAndCanBeReplaced) {
    WritePicture("Sprite/Icon.png", *SolidTexture(16, 8, Color::white()));
    const auto node = MakeRectNode("Icon", {}, {});
    const auto image = node->AddComponent<Image>();
    image->SetSprite(Resources::Load<Sprite>("Sprite/Icon"));
    // Has to follow SetSprite, as the size is taken from the sprite: 16 by 8.
    image->SetNativeSize();
    ExpectNear(node->GetComponent<RectTransform>()->sizeDelta(), {16.0F, 8.0F});
    ASSERT_EQ(image->mesh().vertexCount(), 4U);
    // Vertex 2 is the upper-right corner: half of 16 by 8 from the central pivot gives (8, 4).
    EXPECT_EQ(image->mesh().vertices()[2].position, (Vector3{8.0F, 4.0F}));
    EXPECT_EQ(image->mesh().vertices()[2].uv, (Vector2{1.0F, 1.0F}));

    // No frame runs between a change and the reading of mesh(), so the mesh must be up to date by
    // the time it is read. The same holds for the size change below.
    image->SetColor({1.0F, 0.0F, 0.0F, 1.0F});
    EXPECT_EQ(image->mesh().vertices()[0].color, (Color{1.0F, 0.0F, 0.0F, 1.0F}));
    node->GetComponent<RectTransform>()->SetSizeDelta({32.0F, 32.0F});
    EXPECT_EQ(image->mesh().vertices()[2].position, (Vector3{16.0F, 16.0F}));

    const auto diamond = MakeRectNode("Diamond", {}, {})->AddComponent<DiamondImage>();
    ASSERT_EQ(diamond->mesh().triangleCount(), 1U);
    EXPECT_EQ(diamond->mesh().triangles()[0], (UIMesh::Triangle{1, 0, 2}));
    // Vertex 1 sits at xMax, which is 50 for the default rect, 100 wide around its centre.
    EXPECT_EQ(diamond->mesh().vertices()[1].position, (Vector3{50.0F, 0.0F}));
}

// Clicking a missing node or a node without a button throws, so a mistyped path in a test is not
// mistaken for a refused click. IsActive is a question and answers false for a missing path.
TEST_F(WidgetTest, DriverRefusesPathsWithoutTheWidget) {
    const auto screen = world.CreateNode("Screen");
    world.CreateNode("Label", screen);
    TestDriver driver;
    EXPECT_THROW(driver.Click("Screen/Missing"), std::invalid_argument);
    EXPECT_THROW(driver.Click("Screen/Label"), std::invalid_argument);
    EXPECT_TRUE(driver.IsActive("Screen/Label"));
    EXPECT_FALSE(driver.IsActive("Screen/Missing"));
    // Label's own flag is untouched; IsActive takes the parents into account.
    screen->SetActive(false);
    EXPECT_FALSE(driver.IsActive("Screen/Label"));
}

} // namespace
} // namespace plat::ui::test
