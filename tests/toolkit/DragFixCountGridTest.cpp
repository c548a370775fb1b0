/*
 * Drives a grid of data cells headlessly through its pointer, touch and wheel input. The fixture
 * builds the grid from a JSON template under a scene canvas and hooks callbacks that append to one
 * vector per event kind. Tests then put a pointer or touch state into the global Input, run a
 * frame so that the grid sees it, and compare the vectors and the grid's state with worked values.
 * World and Input are shared by the whole process, so the fixture resets both before and after a
 * test.
 */
#include "toolkit/DragFixCountGrid.h"

#include "platform/core/HeadlessDriver.h"
#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/testing/ConsoleCapture.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Input.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Template.h"
#include "platform/ui/Text.h"
#include "toolkit/ToolkitComponents.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace bingo {
namespace {

using plat::Node;
using plat::Ref;
using plat::Vector2;
using plat::Vector3;
using plat::ui::Input;

// An eighth of a second is exact in binary, so times summed over frames carry no rounding. The
// long-touch test depends on this when it lands exactly on the threshold.
constexpr double kFrame = 0.125;
// The default screen shows the canvas one to one, its centre on the canvas origin.
constexpr Vector2 kCentre{567.0F, 375.0F};
// With this size the main camera maps one screen pixel to one canvas unit.
constexpr float kCameraSize = 375.0F;

// A 400 x 300 view over a data grid of 10 x 8 nodes of 100 x 100: 4 columns and 3 rows cover it.
constexpr const char* kGridTemplate = R"({
    "rect": {"sizeDelta": [400, 300]},
    "components": [
        {"type": "Image"},
        {"type": "DragFixCountGrid", "properties": {"nodePrefab": "Cell", "dataHoriCount": 10,
            "dataVertCount": 8, "nodeStartWidth": 100, "nodeStartHeight": 100}}
    ],
    "children": [{"name": "Cell", "active": false, "rect": {"sizeDelta": [60, 60]},
        "components": [{"type": "Image", "properties": {"raycastTarget": false}}],
        "children": [{"name": "Label", "rect": {},
            "components": [{"type": "Text", "properties": {"fontSize": 20, "raycastTarget": false}}]}]}]
})";
// The view spans -200 to 200 across and 150 down to -150, so the first 100 x 100 node is centred
// half a node in from the corner: -200 + 50 and 150 - 50.
constexpr Vector3 kTopLeftCentre{-150.0F, 100.0F, 0.0F};
// Must match dataHoriCount in the template, because expected indices are worked out as column + 10
// * row.
constexpr int kDataColumns = 10;

// Compares by component with a tolerance of a few float steps, so a failure names the axis that is
// off.
void ExpectVector(Vector3 actual, Vector3 expected) {
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_FLOAT_EQ(actual.z, expected.z);
}

// Holds a ready grid of twelve cells for each test. The vectors are filled by the grid's
// callbacks, so a test that repeats an action must clear those it checks again.
class DragFixCountGridTest : public ::testing::Test {
protected:
    DragFixCountGridTest() {
        world.Reset();
        Input::Reset();
        // The template refers to DragFixCountGrid by its type name, so the registration has to
        // come before the template is used.
        RegisterToolkitComponents();
        const Ref<Node> canvas = plat::ui::Canvas::CreateSceneCanvas();
        world.CreateNode("UICamera")->AddComponent<plat::ui::Camera>()->SetOrthographicSize(kCameraSize);
        view = plat::ui::Template::FromJson(kGridTemplate, "Grid")
                   ->Instantiate(canvas->Find(plat::ui::Canvas::kUIRootName));
        grid = view->GetComponent<DragFixCountGrid>();
        // The callbacks are set before CreateGrid runs; set later, they would miss the reports for
        // the first twelve cells.
        grid->onGridNodeCreate = [this](ColorGridNode& node) { created.push_back(node.dataIndex); };
        grid->onGridNodeUpdateDataIndex = [this](ColorGridNode& node) { updated.push_back(node.dataIndex); };
        grid->onGridOpreationStart = [this](Vector3 position) { starts.push_back(position); };
        grid->onGridDrag = [this](Vector3 difference) { drags.push_back(difference); };
        grid->onClickGrid = [this](Vector3 point) { clicks.push_back(point); };
        grid->onLongTochGrid = [this](Vector3 point) { longTouches.push_back(point); };
        grid->onScaleGrid = [this](float rate) { pinches.push_back(rate); };
        grid->onScroll = [this](float rate) { wheels.push_back(rate); };
        grid->onGridOpretionOver = [this](GridOpreationType type) { overs.push_back(type); };
        RunFrames(1);
        // The arguments are read back from the component, so the values given in the template are
        // what shapes the grid.
        grid->CreateGrid(grid->nodePrefab, grid->dataHoriCount, grid->dataVertCount, grid->nodeStartWidth,
                         grid->nodeStartHeight, 0, kTopLeftCentre);
    }
    ~DragFixCountGridTest() override {
        world.Reset();
        Input::Reset();
    }

    void RunFrames(int count, double delta = kFrame) { frames.RunFrames(count, delta); }
    // Offsets count from the screen centre, which makes them equal to canvas coordinates. Setting
    // the pointer only changes Input; the frame that follows lets the grid react.
    void Press(Vector2 offset) {
        Input::PressPointer(kCentre + offset);
        RunFrames(1);
    }
    // The delta lets a test choose how much time passes along with the movement.
    void Move(Vector2 offset, double delta = kFrame) {
        Input::MovePointer(kCentre + offset);
        RunFrames(1, delta);
    }
    void Release(Vector2 offset) {
        Input::ReleasePointer(kCentre + offset);
        RunFrames(1);
    }
    static plat::ui::Touch TouchAt(int finger, Vector2 offset, plat::ui::TouchPhase phase) {
        return {finger, kCentre + offset, phase};
    }

    // The cells made from the template (its own hidden node is the first child).
    [[nodiscard]] int CellCount() const { return view->childCount() - 1; }

    plat::World& world = plat::World::Instance();
    plat::HeadlessDriver frames;
    plat::ConsoleCapture console;
    Ref<Node> view;
    Ref<DragFixCountGrid> grid;
    std::vector<int> created;
    std::vector<int> updated;
    std::vector<Vector3> starts;
    std::vector<Vector3> drags;
    std::vector<Vector3> clicks;
    std::vector<Vector3> longTouches;
    std::vector<float> pinches;
    std::vector<float> wheels;
    std::vector<GridOpreationType> overs;
};

TEST_F(DragFixCountGridTest, CreatesOneCellPerNodeFromTheTemplate) {
    EXPECT_TRUE(grid->gridIsCreated());
    // The edges come in the order top, bottom, left, right: half of 300 and half of 400 on either
    // side of the origin.
    EXPECT_EQ(grid->activeSize(), (GridActiveSize{150.0F, -150.0F, -200.0F, 200.0F}));
    ExpectVector(grid->rectLeftUpPos(), {-200.0F, 150.0F, 0.0F});
    // This is the movement threshold of the gesture tests: 1% of a 1134 px wide screen, or 11.34
    // px.
    EXPECT_FLOAT_EQ(grid->scrennWidthMiss(), Input::kDefaultScreenSize.x * 0.01F);
    ASSERT_EQ(grid->grid.horiCount(), 4);
    ASSERT_EQ(grid->grid.vertiCount(), 3);
    EXPECT_EQ(CellCount(), 12);
    EXPECT_EQ(created.size(), 12U);

    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 4; ++column) {
            SCOPED_TRACE(testing::Message() << "row " << row << " column " << column);
            const auto node = grid->grid.Item(row, column);
            ASSERT_TRUE(node->obj);
            // The index follows the data grid's width of 10, not the 4 visible columns: row 2,
            // column 3 shows 3 + 10 * 2 = 23.
            EXPECT_EQ(node->dataIndex, column + kDataColumns * row);
            EXPECT_TRUE(node->obj->activeSelf());
            EXPECT_EQ(node->obj->parent(), view);
            ExpectVector(node->obj->localPosition(), node->pos);
            // Rows go down while y goes up, hence the minus sign: row 2, column 3 is centred at
            // (150, -100).
            ExpectVector(node->pos, kTopLeftCentre + Vector3{100.0F * column, -100.0F * row, 0.0F});
            const Vector2 size = node->obj->GetComponent<plat::ui::RectTransform>()->sizeDelta();
            // The template cell is 60 x 60, so this shows that cells are resized to the node size.
            EXPECT_EQ(size, (Vector2{100.0F, 100.0F}));
            ASSERT_TRUE(node->text);
            EXPECT_EQ(node->text->text(), std::to_string(node->dataIndex));
            EXPECT_EQ(node->text->fontSize(), 50) << "half the node width";
            // The template's own font size is kept beside the one in use, which is derived from
            // the node width.
            EXPECT_EQ(node->textStartSize(), 20);
        }
    }
}

TEST_F(DragFixCountGridTest, NodesAndCellPositionsAreFoundByViewPointAndDataIndex) {
    EXPECT_EQ(grid->GetNodeByPos(kTopLeftCentre)->dataIndex, 0);
    // Column 2 spans x from 0 to 100 and row 1 spans y from 50 to -50, so the point falls in the
    // node with index 2 + 10 * 1 = 12.
    EXPECT_EQ(grid->GetNodeByPos({60.0F, -10.0F, 0.0F})->dataIndex, 12);
    EXPECT_EQ(grid->GetNodeByPos({250.0F, 0.0F, 0.0F}), nullptr) << "outside the view";

    // Index 12 is row 1, column 2, centred at -150 + 200 and 100 - 100.
    ExpectVector(grid->GetPosByDataIndex(12), {50.0F, 0.0F, 0.0F});
    // No node shows data column 4 of the first row.
    ExpectVector(grid->GetPosByDataIndex(4), Vector3::zero());
}

TEST_F(DragFixCountGridTest, ScaleKeepsTheCentreNodeAndRefusesARateWithoutSize) {
    // The origin lies on the border between columns 1 and 2, and the node to its right is the one
    // found.
    const auto centre = grid->GetNodeByPos(Vector3::zero());
    ASSERT_EQ(centre->dataIndex, 12);

    grid->DoScale(2.0F);
    EXPECT_FLOAT_EQ(grid->nowScale, 2.0F);
    ExpectVector(centre->obj->localPosition(), {50.0F, 0.0F, 0.0F});
    // The head node is two columns left of and one row above the fixed centre node. With nodes of
    // 200 that gives 50 - 2 * 200 = -350 and 0 + 200 = 200.
    ExpectVector(grid->grid.head()->obj->localPosition(), {-350.0F, 200.0F, 0.0F});
    EXPECT_EQ(centre->obj->GetComponent<plat::ui::RectTransform>()->sizeDelta(), (Vector2{200.0F, 200.0F}));
    EXPECT_EQ(centre->text->fontSize(), 100);
    // The vector is not cleared before scaling, so the count takes in the fixture's CreateGrid
    // too: one report per cell in total.
    EXPECT_EQ(updated.size(), 12U) << "every cell laid out again";

    // A refused rate has to leave both the stored scale and the node positions as the last valid
    // call set them.
    for (const float rate : {0.0F, -1.0F}) {
        grid->DoScale(rate);
        EXPECT_FLOAT_EQ(grid->nowScale, 2.0F);
        ExpectVector(centre->pos, {50.0F, 0.0F, 0.0F});
    }
}

TEST_F(DragFixCountGridTest, CreatingAgainReplacesTheCells) {
    // Nodes of 200 x 150 fill the 400 x 300 view as 2 x 2, with the first centred at -200 + 100
    // and 150 - 75.
    grid->CreateGrid(grid->nodePrefab, kDataColumns, 8, 200.0F, 150.0F, 0, {-100.0F, 75.0F, 0.0F});
    EXPECT_EQ(grid->grid.horiCount() * grid->grid.vertiCount(), 4);
    // No frame runs between the call and this count, so the twelve old cells must leave the view
    // within CreateGrid itself.
    EXPECT_EQ(CellCount(), 4) << "the cells of the first grid are gone";
}

TEST_F(DragFixCountGridTest, MovePastTheThresholdBecomesADragReportingEachStep) {
    Press({});
    ASSERT_EQ(starts.size(), 1U);
    // The start is reported in screen pixels, unlike clicks, which come in view coordinates.
    ExpectVector(starts.front(), {kCentre.x, kCentre.y, 0.0F});
    Move({10.0F, 0.0F});
    EXPECT_EQ(grid->opreationType(), GridOpreationType::None) << "10 px is within 1% of the screen width";
    // This step is again only 10 px, so the distance that passes 11.34 px is counted from the
    // press point, not from the previous frame.
    Move({20.0F, 0.0F});
    EXPECT_EQ(grid->opreationType(), GridOpreationType::Drag);
    // The frame that turns the press into a drag reports no difference; (20, 0) becomes the base
    // for the next step.
    EXPECT_TRUE(drags.empty());

    Move({25.0F, 0.0F});
    Move({28.0F, -2.0F});
    ASSERT_EQ(drags.size(), 2U);
    // Each report is the change since the frame before: 25 - 20 = 5, then 28 - 25 = 3 across and
    // -2 down.
    ExpectVector(drags[0], {5.0F, 0.0F, 0.0F});
    ExpectVector(drags[1], {3.0F, -2.0F, 0.0F});
    ExpectVector(grid->nowSpeed(), {3.0F, -2.0F, 0.0F});

    Release({28.0F, -2.0F});
    EXPECT_EQ(overs, std::vector{GridOpreationType::Drag});
    EXPECT_FALSE(grid->isWaitPointerUp());
    EXPECT_EQ(grid->opreationType(), GridOpreationType::None);
    // The release ends the drag and must not count as a click as well.
    EXPECT_TRUE(clicks.empty());
}

TEST_F(DragFixCountGridTest, StillPressBecomesALongTouchOnlyAfterMoreThanItsTime) {
    Press({});
    // Binary-exact clock: the press time plus the threshold is representable.
    RunFrames(1, static_cast<double>(DragFixCountGrid::kPointerDownTimeIsLongToch));
    EXPECT_EQ(grid->opreationType(), GridOpreationType::None) << "exactly the long-touch time";
    // A sixty-fourth of a second is exact in binary too, so this step takes the held time just
    // over the limit.
    RunFrames(1, 1.0 / 64.0);
    EXPECT_EQ(grid->opreationType(), GridOpreationType::LongTouch);
    EXPECT_TRUE(longTouches.empty());

    // This point is about 22.4 px from the press and is reported. The next one is only 5 px
    // further, below the 11.34 px threshold, so it adds nothing.
    Move({20.0F, 10.0F});
    Move({25.0F, 10.0F});
    ASSERT_EQ(longTouches.size(), 1U) << "a report per threshold of movement";
    ExpectVector(longTouches.front(), {20.0F, 10.0F, 0.0F});

    Release({25.0F, 10.0F});
    EXPECT_EQ(overs, std::vector{GridOpreationType::LongTouch});
    EXPECT_TRUE(clicks.empty());
}

TEST_F(DragFixCountGridTest, ShortPressIsAClickAtItsPointInTheView) {
    Press({30.0F, -40.0F});
    Release({30.0F, -40.0F});
    // Press and release both happen before a single frame here, so the grid must notice a click
    // even though no frame saw the pointer held down.
    Input::PressPointer(kCentre);
    Input::ReleasePointer(kCentre);
    RunFrames(1);

    ASSERT_EQ(clicks.size(), 2U);
    // The click point is relative to the view's centre, so it equals the offset given to Press.
    ExpectVector(clicks[0], {30.0F, -40.0F, 0.0F});
    ExpectVector(clicks[1], Vector3::zero());
    EXPECT_EQ(overs, (std::vector{GridOpreationType::Click, GridOpreationType::Click}));
    EXPECT_FALSE(grid->isWaitPointerUp());
    EXPECT_EQ(grid->opreationType(), GridOpreationType::None);
}

TEST_F(DragFixCountGridTest, PressFirstHittingAnotherObjectIsNotTracked) {
    // Created after the view under the same parent, the cover lies on top of it and takes the hit
    // in the middle of the screen.
    const Ref<Node> cover = world.CreateNode("Cover", view->parent());
    cover->AddComponent<plat::ui::RectTransform>()->Apply(
        {{0.5F, 0.5F}, {0.5F, 0.5F}, {0.5F, 0.5F}, {100.0F, 100.0F}, {}});
    cover->AddComponent<plat::ui::Image>();

    // The first press lands on the cover. The second, at x = 300, is beyond the view's right edge
    // at 200.
    for (const Vector2 offset : {Vector2{}, Vector2{300.0F, 0.0F}}) {
        SCOPED_TRACE(testing::Message() << "press at " << offset.x);
        Press(offset);
        EXPECT_FALSE(grid->isWaitPointerUp());
        // Moving 40 px is well past the threshold, so a press tracked by mistake would show up as
        // a drag.
        Move(offset + Vector2{40.0F, 0.0F});
        Release(offset + Vector2{40.0F, 0.0F});
    }
    EXPECT_TRUE(starts.empty());
    EXPECT_TRUE(drags.empty());
    EXPECT_TRUE(clicks.empty());
    EXPECT_TRUE(overs.empty());
}

TEST_F(DragFixCountGridTest, PinchReportsTheDistanceRatioAndNothingFromAZeroStart) {
    using plat::ui::TouchPhase;
    struct Case {
        const char* name;
        float startGap;
        std::vector<float> expected;
    };
    // From a gap of 100 to 200 the ratio is 2. From a gap of 0 there is no ratio to form, so no
    // report is expected.
    const std::vector<Case> cases{{"apart", 100.0F, {2.0F}}, {"on one point", 0.0F, {}}};
    for (const Case& pinch : cases) {
        SCOPED_TRACE(pinch.name);
        pinches.clear();
        overs.clear();
        // Both touches are in place before the press frame, so the gesture starts as a scale at
        // once instead of passing through a drag.
        Input::SetTouches(
            {TouchAt(0, {}, TouchPhase::Began), TouchAt(1, {pinch.startGap, 0.0F}, TouchPhase::Began)});
        Press({});
        EXPECT_EQ(grid->opreationType(), GridOpreationType::Scale);

        Input::SetTouches(
            {TouchAt(0, {}, TouchPhase::Stationary), TouchAt(1, {200.0F, 0.0F}, TouchPhase::Moved)});
        RunFrames(1);
        // The gap is still 200 but neither touch moved, so this frame must not add a second
        // report.
        Input::SetTouches(
            {TouchAt(0, {}, TouchPhase::Stationary), TouchAt(1, {200.0F, 0.0F}, TouchPhase::Stationary)});
        RunFrames(1);
        EXPECT_EQ(pinches, pinch.expected) << "a report only for a frame with a moved touch";

        Input::SetTouches({});
        Release({});
        // The end of the gesture is reported even in the case that never gave a ratio.
        EXPECT_EQ(overs, std::vector{GridOpreationType::Scale});
    }
}

TEST_F(DragFixCountGridTest, WheelStepsBecomeScaleRates) {
    struct Case {
        float delta;
        float rate;
    };
    // The rate is a factor around 1: above it for a positive delta, below it for a negative one,
    // and exactly 1 for no movement.
    for (const Case wheel : {Case{5.0F, 2.0F}, Case{-4.0F, 0.5F}, Case{0.0F, 1.0F}}) {
        SCOPED_TRACE(testing::Message() << "delta " << wheel.delta);
        wheels.clear();
        plat::ui::PointerEventData eventData;
        eventData.scrollDelta = {0.0F, wheel.delta};
        grid->OnScroll(eventData);
        ASSERT_EQ(wheels.size(), 1U);
        EXPECT_FLOAT_EQ(wheels.front(), wheel.rate);
    }

    wheels.clear();
    // This part goes through Input instead of calling OnScroll directly, so the pointer has to be
    // over the view first. The cells have raycastTarget off, which leaves the hit to the Image on
    // the grid's own node.
    Input::MovePointer(kCentre);
    Input::AddScroll({0.0F, 5.0F});
    RunFrames(1);
    EXPECT_EQ(wheels, std::vector{2.0F}) << "the wheel over the grid reaches it";
}

} // namespace
} // namespace bingo
