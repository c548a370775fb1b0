#include "round/BingoPanelCtrl.h"

#include "platform/core/World.h"
#include "platform/ui/RectTransform.h"
#include "round/BingoNumberCreater.h"
#include "tests/round/RoundFixture.h"

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

namespace bingo::test {
namespace {

class BingoPanelCtrlTest : public RoundFixture {
protected:
    plat::Ref<BingoPanelCtrl> NewPanel() {
        return plat::World::Instance().CreateNode("panel")->AddComponent<BingoPanelCtrl>();
    }
};

TEST_F(BingoPanelCtrlTest, ACardSetUpBeforeItStartsIsBuiltWhenItStarts) {
    caller().ResetCallNumber(BingoNumberCreater::CreateSystemCallNumber(29), {});
    const auto panel = NewPanel();
    panel->OutInitPanel(1);
    EXPECT_EQ(panel->grid(), nullptr);
    RunFrames(1);
    ASSERT_NE(panel->grid(), nullptr);
    EXPECT_EQ(panel->targetBingoCount(), 1);
    EXPECT_EQ(panel->panelNumbers().size(), 25u);
}

TEST_F(BingoPanelCtrlTest, ACardSetUpAfterItStartedIsBuiltAtOnceWithItsCellsFilled) {
    caller().ResetCallNumber(BingoNumberCreater::CreateSystemCallNumber(29), {});
    const auto panel = NewPanel();
    RunFrames(1);
    panel->OutInitPanel(0);
    ASSERT_NE(panel->grid(), nullptr);
    EXPECT_EQ(panel->hori(), 5);
    EXPECT_EQ(panel->vert(), 5);
    const auto& cells = panel->grid()->allNodes();
    for (std::size_t i = 0; i < cells.size(); ++i) {
        EXPECT_EQ(cells[i]->number, panel->panelNumbers()[i]);
        EXPECT_EQ(cells[i]->panel(), panel);
    }
}

TEST_F(BingoPanelCtrlTest, TheGridTakesItsCellsFromTheGridRectangle) {
    caller().ResetCallNumber(BingoNumberCreater::CreateSystemCallNumber(29), {});
    auto& world = plat::World::Instance();
    const auto card = world.CreateNode("card");
    world.CreateNode("GridBoxObj", card)
        ->AddComponent<plat::ui::RectTransform>()
        ->SetSizeDelta({500.0f, 400.0f});
    const auto panel = card->AddComponent<BingoPanelCtrl>();
    panel->OutInitPanel(0);
    RunFrames(1);
    ASSERT_TRUE(panel->gridRect());
    const BingoGrid& grid = *panel->grid();
    EXPECT_EQ(grid.gridNodeWidth(), 100.0f);
    EXPECT_EQ(grid.gridNodeHeight(), 80.0f);
    EXPECT_EQ(grid.startPos(), plat::Vector3(-200.0f, 160.0f, 0.0f));
    EXPECT_EQ(grid.GetNodeByLocalPos({210.0f, -170.0f, 0.0f}), grid.GetNode(4, 4));
}

TEST_F(BingoPanelCtrlTest, ACardWithoutAGridRectangleTakesNoClicks) {
    const auto panel = CreatePanel(BingoNumberCreater::CreateSystemCallNumber(29));
    EXPECT_FALSE(panel->gridRect());
    EXPECT_EQ(panel->panelNumbers().size(), 25u);
    EXPECT_EQ(panel->grid()->GetNodeByLocalPos(plat::Vector3::zero()), nullptr);
}

TEST_F(BingoPanelCtrlTest, ACardWithoutAPlanKeepsItsCellsEmpty) {
    const auto panel = CreatePanel({});
    ASSERT_NE(panel->grid(), nullptr);
    EXPECT_TRUE(panel->panelNumbers().empty());
    EXPECT_TRUE(
        panel->FindNodes([](const BingoGridNode& node) { return node.number != BingoGridNode::kNoNumber; })
            .empty());
    EXPECT_FALSE(panel->CheckIsGetBingo());
}

TEST_F(BingoPanelCtrlTest, CellQueries) {
    const auto panel = CreatePanel(BingoNumberCreater::CreateSystemCallNumber(29));
    const auto inColumnZero = [](const BingoGridNode& node) { return node.horiPosIndex == 0; };
    EXPECT_EQ(panel->FindNodes(inColumnZero).size(), 5u);
    EXPECT_TRUE(panel->FindNodes({}).empty());
    EXPECT_EQ(panel->FindNode(inColumnZero), panel->grid()->GetNode(0, 0));
    EXPECT_EQ(panel->FindNode(inColumnZero, [](auto& cells) { std::ranges::reverse(cells); }),
              panel->grid()->GetNode(0, 4))
        << "searched in the order the operation left";

    panel->grid()->GetNode(4, 1)->selectState = NodeSelectState::SelectedRight;
    panel->grid()->GetNode(0, 3)->selectState = NodeSelectState::SelectedRight;
    EXPECT_EQ(panel->GetSelectNumber(),
              (std::vector<int>{panel->grid()->GetNode(0, 3)->number, panel->grid()->GetNode(4, 1)->number}));
}

} // namespace
} // namespace bingo::test
