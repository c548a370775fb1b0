/*
 * Tests a list that shows many data items with a few recycled objects inside a ScrollRect. The
 * fixture builds the view, content and item template, and Init hands the list a callback that
 * records each object and index it binds. Tests then move the content, run a frame so that the
 * list can react, and check which objects were bound again and where they lie. Shared helpers turn
 * lengths and positions into values along the scroll axis, so the same checks serve vertical and
 * horizontal lists. Separate cases cover setups the list must refuse.
 */
#include "toolkit/DynamicScrollRect.h"

#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Template.h"
#include "tests/support/HeadlessGame.h"
#include "toolkit/ToolkitComponents.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace bingo {
namespace {

using Direction = DynamicScrollRect::Direction;
using plat::Node;
using plat::Ref;
using plat::Vector2;
using plat::ui::RectTransform;

constexpr double kFrame = 0.1;
// The list's breadth across its axis.
constexpr float kBreadth = 200.0F;

// Both lengths run along the scroll axis; the size across it is fixed at kBreadth.
struct ListShape {
    Direction direction;
    float viewLength;
    float itemLength;
    int dataCount;
};

// A list on a scroll view of its own node, its content starting at the view's top (Vert) or left
// (Hori) edge, and an inactive item template beside it; every binding is recorded.
class DynamicScrollRectTest : public test::HeadlessGame {
protected:
    // Builds the nodes but does not call Init, so a test can run a frame or break the setup in
    // between.
    void MakeList(ListShape shape) {
        // Stored first, because Along reads the direction from shape_ when the sizes below are
        // set.
        shape_ = shape;
        auto& world = plat::World::Instance();
        const Ref<Node> root = world.CreateNode("Screen");
        root->AddComponent<RectTransform>()->SetSizeDelta({2000.0F, 2000.0F});
        const bool vertical = shape.direction == Direction::Vert;

        const Ref<Node> listNode = world.CreateNode("List", root);
        listNode->AddComponent<RectTransform>()->SetSizeDelta(Along(shape.viewLength));
        content = world.CreateNode("Content", listNode)->AddComponent<RectTransform>();
        if (vertical) {
            // The content is stretched across the view's breadth and anchored, with its pivot, to
            // the start edge. Its anchored position is then zero at the start and equals the
            // scroll offset, apart from the sign.
            content->SetAnchors({0.0F, 1.0F}, {1.0F, 1.0F});
            content->SetPivot({0.5F, 1.0F});
        } else {
            content->SetAnchors({0.0F, 0.0F}, {0.0F, 1.0F});
            content->SetPivot({0.0F, 0.5F});
        }
        // Across the axis a zero delta means as broad as the view, because of the stretched
        // anchors. Along the axis the content has no length until the list sets it.
        content->SetSizeDelta({0.0F, 0.0F});
        view = listNode->AddComponent<plat::ui::ScrollRect>();
        view->SetContent(content);
        // Only the axis of the list may scroll; a view with both axes on is refused.
        view->SetHorizontal(!vertical);
        view->SetVertical(vertical);
        list = listNode->AddComponent<DynamicScrollRect>();
        list->direction = shape.direction;

        const Ref<Node> itemNode = world.CreateNode("Item", root);
        // The template is inactive, so the objects made from it have to be activated, which the
        // build test checks.
        itemNode->SetActive(false);
        item = itemNode->AddComponent<RectTransform>();
        item->SetSizeDelta(Along(shape.itemLength));
    }

    // Reads the count from shape_ at the time of the call, so a test can change shape_.dataCount
    // and call this again.
    void Init() {
        list->Init(shape_.dataCount,
                   DynamicScrollRect::UpdateDataIndex(
                       [this](const Ref<Node>& obj, int index) { bindings.emplace_back(obj, index); }),
                   item);
    }

    void RunFrame() { driver_.RunFrames(1, kFrame); }

    // Scrolls the content so that its start lies offset units past the view's start.
    void ScrollTo(float offset) {
        // Content moves against the direction of scrolling: up, which is positive y, for a
        // vertical list, and left, which is negative x, for a horizontal one.
        content->SetAnchoredPosition(shape_.direction == Direction::Vert ? Vector2{0.0F, offset}
                                                                         : Vector2{-offset, 0.0F});
        // The list reacts to the new offset during a frame, not when the position is set.
        RunFrame();
    }

    [[nodiscard]] Vector2 Along(float length) const {
        return shape_.direction == Direction::Vert ? Vector2{kBreadth, length} : Vector2{length, kBreadth};
    }

    // The centre of the item object along the axis, counted from the content's start.
    [[nodiscard]] float Place(const Ref<Node>& obj) const {
        // Local y falls towards the end of a vertical list, so it is negated. The first item of
        // length 120 lies at y = -60 and gives 60.
        return shape_.direction == Direction::Vert ? -obj->localPosition().y : obj->localPosition().x;
    }

    // Keeps the order of the list's own items, so comparing the result also checks that they run
    // from first to last.
    [[nodiscard]] std::vector<int> LiveIndices() const {
        std::vector<int> indices;
        for (const DymicScrollItem& live : list->itemList()) {
            indices.push_back(live.dataIndex);
        }
        return indices;
    }

    // Counts only active children, since objects without data stay under the content but are
    // switched off.
    [[nodiscard]] int ActiveChildren() const {
        int active = 0;
        for (int index = 0; index < content->node()->childCount(); ++index) {
            active += content->node()->GetChild(index)->activeSelf() ? 1 : 0;
        }
        return active;
    }

    ListShape shape_{};
    Ref<RectTransform> content;
    Ref<plat::ui::ScrollRect> view;
    Ref<DynamicScrollRect> list;
    Ref<RectTransform> item;
    // One entry per callback, in call order. Tests clear it before the action whose bindings they
    // count.
    std::vector<std::pair<Ref<Node>, int>> bindings;
};

// The objects value is the number needed to cover the view, before the data count limits it.
struct BuildCase {
    const char* name;
    ListShape shape;
    int objects;
};

class DynamicScrollRectBuildTest : public DynamicScrollRectTest,
                                   public ::testing::WithParamInterface<BuildCase> {};

TEST_P(DynamicScrollRectBuildTest, KeepsTheObjectsThatCoverTheViewBoundInOrder) {
    const BuildCase& build = GetParam();
    MakeList(build.shape);
    Init();
    RunFrame();

    // With 3 data items and room for 6 objects only 3 are made, while itemShowCount still says 6.
    const int bound = std::min(build.objects, build.shape.dataCount);
    EXPECT_EQ(list->itemShowCount(), build.objects);
    EXPECT_EQ(content->node()->childCount(), bound);
    // Init comes before the list's first frame here, and the exact count shows that the two
    // together bind each object once, not twice.
    ASSERT_EQ(static_cast<int>(bindings.size()), bound);
    const Vector2 contentSize = content->rect().size();
    // The content is as long as all the data, not just the bound objects: 50 items of 120 make
    // 6000.
    EXPECT_FLOAT_EQ(build.shape.direction == Direction::Vert ? contentSize.y : contentSize.x,
                    build.shape.itemLength * static_cast<float>(build.shape.dataCount));
    EXPECT_FLOAT_EQ(build.shape.direction == Direction::Vert ? contentSize.x : contentSize.y, kBreadth)
        << "the other length stays";
    for (int index = 0; index < bound; ++index) {
        SCOPED_TRACE(index);
        const Ref<Node> child = content->node()->GetChild(index);
        EXPECT_EQ(bindings[index], std::make_pair(child, index));
        EXPECT_TRUE(child->activeSelf());
        // Items are placed by their centre, so index 2 with length 120 lies at 120 * 2.5 = 300.
        EXPECT_FLOAT_EQ(Place(child), build.shape.itemLength * (static_cast<float>(index) + 0.5F));
        EXPECT_EQ(build.shape.direction == Direction::Vert ? child->localPosition().x
                                                           : child->localPosition().y,
                  0.0F);
    }
}

// The expected count is the view length over the item length, rounded up, plus one for the item
// that scrolls in. So 500 / 120 gives 5 + 1 = 6, 480 / 120 gives 4 + 1 = 5, and an item longer
// than the view gives 1 + 1 = 2.
INSTANTIATE_TEST_SUITE_P(
    Shapes, DynamicScrollRectBuildTest,
    ::testing::Values(BuildCase{"VertPartialLastItem", {Direction::Vert, 500.0F, 120.0F, 50}, 6},
                      BuildCase{"VertFewData", {Direction::Vert, 500.0F, 120.0F, 3}, 6},
                      BuildCase{"VertWholeItems", {Direction::Vert, 480.0F, 120.0F, 50}, 5},
                      BuildCase{"VertItemLongerThanView", {Direction::Vert, 500.0F, 600.0F, 50}, 2},
                      BuildCase{"HoriPartialLastItem", {Direction::Hori, 500.0F, 120.0F, 50}, 6},
                      BuildCase{"HoriWholeItemsFewData", {Direction::Hori, 480.0F, 120.0F, 4}, 5},
                      BuildCase{"NoData", {Direction::Vert, 500.0F, 120.0F, 0}, 6}),
    [](const ::testing::TestParamInfo<BuildCase>& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(DynamicScrollRectTest, FewerDataItemsThanChildrenLeaveTheRestInactive) {
    MakeList({Direction::Vert, 500.0F, 120.0F, 50});
    Init();
    RunFrame();
    shape_.dataCount = 3;
    bindings.clear();
    // No frame is needed after this call, because the list has already started.
    Init();

    EXPECT_EQ(content->node()->childCount(), 6) << "children are kept, never destroyed";
    EXPECT_EQ(ActiveChildren(), 3);
    EXPECT_EQ(LiveIndices(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(bindings.size(), 3U);
}

class DynamicScrollRectAxisTest : public DynamicScrollRectTest,
                                  public ::testing::WithParamInterface<Direction> {
protected:
    // Starts from a built list at offset zero and drops the bindings made while building, so the
    // tests count only what scrolling causes.
    DynamicScrollRectAxisTest() {
        MakeList({GetParam(), 500.0F, 120.0F, 50});
        Init();
        RunFrame();
        bindings.clear();
    }

    // True when the live items cover the view at the content's current offset.
    [[nodiscard]] bool CoverTheView(float offset) const {
        // Holds how far the view is covered so far. An item that starts beyond this point leaves a
        // gap. The walk relies on the items coming in rising order.
        float covered = offset;
        for (const DymicScrollItem& live : list->itemList()) {
            const float start = Place(live.obj) - shape_.itemLength / 2.0F;
            if (start > covered) {
                return false;
            }
            covered = std::max(covered, start + shape_.itemLength);
        }
        // At offset 130 the items 1 to 6 reach from 120 to 840, which covers the view's end at
        // 630.
        return covered >= offset + shape_.viewLength;
    }
};

TEST_P(DynamicScrollRectAxisTest, OneItemScrollMovesOneObjectFromEndToEnd) {
    const Ref<Node> first = list->itemList().front().obj;
    // After exactly one item length, item 0 ends at the view's start and is no longer needed, so
    // its object takes index 6.
    ScrollTo(120.0F);

    ASSERT_EQ(bindings.size(), 1U);
    EXPECT_EQ(bindings[0], std::make_pair(first, 6));
    EXPECT_EQ(LiveIndices(), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(list->itemList().back().obj, first);
    // The object changes its place along the axis only: index 6 is centred at 120 * 6.5 = 780.
    EXPECT_FLOAT_EQ(Place(first), 120.0F * 6.5F);
    EXPECT_EQ(first->GetSiblingIndex(), 0) << "objects never move in the tree";

    bindings.clear();
    ScrollTo(0.0F);
    ASSERT_EQ(bindings.size(), 1U);
    EXPECT_EQ(bindings[0], std::make_pair(first, 0)) << "and back";
    EXPECT_EQ(LiveIndices(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

TEST_P(DynamicScrollRectAxisTest, JumpRebindsEveryObject) {
    // The offset is 2430, and 2430 / 120 = 20.25, so index 20 comes first. No index from 0 to 5
    // remains in use, which is why all six objects are bound again.
    ScrollTo(120.0F * 20.0F + 30.0F);

    EXPECT_EQ(bindings.size(), 6U);
    EXPECT_EQ(LiveIndices(), (std::vector<int>{20, 21, 22, 23, 24, 25}));
    for (const DymicScrollItem& live : list->itemList()) {
        EXPECT_FLOAT_EQ(Place(live.obj), 120.0F * (static_cast<float>(live.dataIndex) + 0.5F));
    }
}

TEST_P(DynamicScrollRectAxisTest, PullingPastEitherEndRebindsNothing) {
    // A pull before the start must not ask for negative indices.
    ScrollTo(-80.0F);
    EXPECT_TRUE(bindings.empty()) << "past the start";

    // The content's end at the view's end: 50 * 120 - 500.
    ScrollTo(5500.0F);
    // 5500 / 120 is about 45.8, but six items from 45 would run to index 50, past the last one.
    // The first index is therefore held at 50 - 6 = 44.
    EXPECT_EQ(LiveIndices(), (std::vector<int>{44, 45, 46, 47, 48, 49}));
    bindings.clear();
    ScrollTo(5650.0F);
    EXPECT_TRUE(bindings.empty()) << "past the end";
    EXPECT_EQ(LiveIndices(), (std::vector<int>{44, 45, 46, 47, 48, 49}));
}

TEST_P(DynamicScrollRectAxisTest, ItemsCoverTheViewAtEveryOffset) {
    // Steps of 10 are exact in float, so the loop does reach 5500. They try twelve offsets within
    // each item length, including those where an item just leaves the view.
    for (float offset = 0.0F; offset <= 5500.0F; offset += 10.0F) {
        ScrollTo(offset);
        ASSERT_TRUE(CoverTheView(offset)) << "a blank strip at offset " << offset;
    }
}

INSTANTIATE_TEST_SUITE_P(Axes, DynamicScrollRectAxisTest, ::testing::Values(Direction::Vert, Direction::Hori),
                         [](const ::testing::TestParamInfo<Direction>& caseInfo) {
                             return std::string(caseInfo.param == Direction::Vert ? "Vert" : "Hori");
                         });

TEST_F(DynamicScrollRectTest, ItemLongerThanTheViewIsStillRecycled) {
    MakeList({Direction::Vert, 500.0F, 600.0F, 10});
    Init();
    RunFrame();
    bindings.clear();

    // Item 1 covers 600 to 1200, which is just enough for a view from 700 to 1200. Item 0 ended at
    // 600, so its object moves on to index 2.
    ScrollTo(700.0F);
    ASSERT_EQ(bindings.size(), 1U);
    EXPECT_EQ(bindings[0].second, 2);
    EXPECT_EQ(LiveIndices(), (std::vector<int>{1, 2}));
}

TEST_F(DynamicScrollRectTest, InitAfterStartBuildsAtOnceAndRebindsOnRequest) {
    MakeList({Direction::Vert, 500.0F, 120.0F, 50});
    // This frame lets the list start before it has any data.
    RunFrame();
    Init();
    EXPECT_EQ(bindings.size(), 6U) << "no frame needed once started";

    // 240 / 120 = 2, so both rebuilds below are expected to begin at index 2 rather than at the
    // start of the data.
    ScrollTo(240.0F);
    bindings.clear();
    // Binds the live items again without any scrolling, as is needed when the data changes behind
    // the same indices.
    list->ReInitItems();
    EXPECT_EQ(bindings.size(), 6U);
    EXPECT_EQ(bindings.front().second, 2);

    // Puts a wrong length on the content, so that the next check shows the rebuild setting it from
    // the data count again.
    content->SetSizeDelta({0.0F, 10.0F});
    bindings.clear();
    list->ReBuildScrollRect();
    EXPECT_FLOAT_EQ(content->rect().height, 50.0F * 120.0F);
    EXPECT_EQ(bindings.size(), 6U);
    EXPECT_EQ(LiveIndices(), (std::vector<int>{2, 3, 4, 5, 6, 7})) << "from the content's offset";
}

// Each value breaks one thing that Init needs, while the rest of the setup stays valid.
enum class Spoil { NoTemplate, NoScrollView, BothAxes, EmptyItem };

struct RefusalCase {
    const char* name;
    Spoil spoil;
    std::string_view error;
};

class DynamicScrollRectRefusalTest : public DynamicScrollRectTest,
                                     public ::testing::WithParamInterface<RefusalCase> {
protected:
    // Must run after MakeList, which creates the parts, and before Init, which reads them.
    void SpoilList(Spoil spoil) {
        switch (spoil) {
        case Spoil::NoTemplate:
            // Clears only the fixture's reference, so Init passes an empty template to the list.
            item = {};
            break;
        case Spoil::NoScrollView:
            // Destroyed at once, so the view is already gone when Init runs.
            plat::World::Instance().DestroyImmediate(view);
            break;
        case Spoil::BothAxes:
            // The list is vertical, so switching on the other axis makes both active.
            view->SetHorizontal(true);
            break;
        case Spoil::EmptyItem:
            // Zero length along the axis: no number of such items could cover the view.
            item->SetSizeDelta({kBreadth, 0.0F});
            break;
        }
    }
};

TEST_P(DynamicScrollRectRefusalTest, LogsTheErrorAndBuildsNothing) {
    MakeList({Direction::Vert, 500.0F, 120.0F, 50});
    SpoilList(GetParam().spoil);
    Init();
    RunFrame();

    EXPECT_TRUE(console_.Contains(plat::LogType::Error, GetParam().error));
    // A refusal must leave nothing half done: no objects under the content, no bindings and no
    // live items.
    EXPECT_EQ(content->node()->childCount(), 0);
    EXPECT_TRUE(bindings.empty());
    EXPECT_TRUE(list->itemList().empty());
}

// A missing template and a missing scroll view share one error text; the other two cases have
// their own.
INSTANTIATE_TEST_SUITE_P(
    Refusals, DynamicScrollRectRefusalTest,
    ::testing::Values(RefusalCase{"NoTemplate", Spoil::NoTemplate, DynamicScrollRect::kMissingPartsError},
                      RefusalCase{"NoScrollView", Spoil::NoScrollView, DynamicScrollRect::kMissingPartsError},
                      RefusalCase{"BothAxes", Spoil::BothAxes, DynamicScrollRect::kBothAxesError},
                      RefusalCase{"EmptyItem", Spoil::EmptyItem, DynamicScrollRect::kEmptyItemError}),
    [](const ::testing::TestParamInfo<RefusalCase>& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(DynamicScrollRectTest, TemplateSetsTheDirection) {
    RegisterToolkitComponents();
    const auto copy = plat::ui::Template::FromJson(R"({"components": [
        {"type": "ScrollRect", "properties": {"content": "Content", "horizontal": false}},
        {"type": "DynamicScrollRect", "properties": {"direction": "Vert"}}],
        "children": [{"name": "Content", "rect": {}}]})",
                                                   "RankList")
                          ->Instantiate();
    const auto templateList = copy->GetComponent<DynamicScrollRect>();
    ASSERT_TRUE(templateList);
    // The direction is given in the template by its name and has to arrive as the matching enum
    // value.
    EXPECT_EQ(templateList->direction, Direction::Vert);
    // The template does not name a scroll view for the list, so the list has to take the one on
    // its own node.
    EXPECT_EQ(templateList->scrollRect(), copy->GetComponent<plat::ui::ScrollRect>());
}

} // namespace
} // namespace bingo
