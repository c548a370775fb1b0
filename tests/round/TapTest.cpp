// Taps on the cards of the packaged round screen, fed through the pointer input as a player makes them.
#include "data/config/KXConst.h"
#include "platform/core/World.h"
#include "platform/ui/Input.h"
#include "platform/ui/RectTransform.h"
#include "round/BingoNumberCreater.h"
#include "round/BingoPanelEventManager.h"
#include "tests/round/RoundFixture.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace bingo::test {
namespace {

using plat::ui::Input;

class TapTest : public RoundScreenFixture {
protected:
    TapTest() {
        // Each AddCard makes its plan the caller's, so the right card's plan replaces the left
        // one's. The tests look at requests_, which Judge fills before it checks any number, so
        // this does not affect them.
        left_ = AddCard(BingoNumberCreater::CreateSystemCallNumber(29));
        right_ = AddCard(BingoNumberCreater::CreateSystemCallNumber(29));
        for (const auto& card : {left_, right_}) {
            // Cards take taps only in the Operation state, so without this no test would see a
            // request.
            card->SetPanelSate(PanelSate::Operation);
        }
        RunFrames(1);
    }

    // Presses at one screen point and releases at another, a frame each.
    void Tap(plat::Vector2 down, plat::Vector2 up) {
        // Press, move and release each get a frame of their own, so the input handling sees them
        // as separate steps, as with a real pointer.
        Input::PressPointer(down);
        RunFrames(1);
        Input::MovePointer(up);
        RunFrames(1);
        Input::ReleasePointer(up);
        RunFrames(1);
    }

    [[nodiscard]] plat::Vector2 ScreenPointOf(const BingoPanelCtrl::NodePtr& cell) const {
        return ScreenPoint(cell->nodeObj(), cell->nodeObj()->position());
    }

    [[nodiscard]] static float ScreenWidth() { return Input::screenSize().x; }

    plat::Ref<BingoPanelCtrl> left_;
    plat::Ref<BingoPanelCtrl> right_;
};

TEST_F(TapTest, APressReleasedWithinFivePercentOfTheScreenWidthTapsTheCellUnderTheRelease) {
    struct Case {
        float dx; // fractions of the screen width
        float dy;
        bool taps;
    };
    // The same cell is used for every case, so a request has to come whatever state an earlier
    // judgement left the cell in.
    const auto cell = right_->grid()->GetNode(3, 1);
    // The limit is on the straight distance, not on the sum of both parts: 0.03 and 0.025 add up
    // to 0.055, but the distance is about 0.039, below 0.05, so that case taps.
    for (const Case& row : {Case{0.04F, 0.0F, true}, Case{0.0F, -0.04F, true}, Case{0.03F, 0.025F, true},
                            Case{0.06F, 0.0F, false}, Case{0.0F, 0.06F, false}}) {
        SCOPED_TRACE("moved " + std::to_string(row.dx) + ", " + std::to_string(row.dy));
        requests_.clear();
        // Both parts are scaled by the width, the vertical one too, because the limit is a
        // fraction of the width in every direction.
        const plat::Vector2 move{row.dx * ScreenWidth(), row.dy * ScreenWidth()};
        // The press starts off the cell's centre so that the release lands on the same cell.
        const plat::Vector2 down = ScreenPointOf(cell) - move / 2.0F;
        Tap(down, down + move);
        if (row.taps) {
            ASSERT_EQ(requests_.size(), 1u);
            EXPECT_EQ(requests_.front().card, right_);
            EXPECT_EQ(requests_.front().cell, cell);
            EXPECT_EQ(requests_.front().kind, KXConst::nst_Player);
        } else {
            EXPECT_TRUE(requests_.empty());
        }
    }
}

TEST_F(TapTest, EveryCellTakesItsOwnTap) {
    for (const auto& cell : left_->grid()->allNodes()) {
        // Clearing first makes the size check below count this cell's tap alone.
        requests_.clear();
        Tap(ScreenPointOf(cell), ScreenPointOf(cell));
        ASSERT_EQ(requests_.size(), 1u) << "cell " << cell->horiPosIndex << ", " << cell->vertPosIndex;
        EXPECT_EQ(requests_.front().cell, cell);
    }
}

TEST_F(TapTest, ATapBetweenTheCardsOrOffTheirGridsDoesNothing) {
    const auto leftCorners = left_->node()->GetComponent<plat::ui::RectTransform>()->GetWorldCorners();
    const auto rightCorners = right_->node()->GetComponent<plat::ui::RectTransform>()->GetWorldCorners();
    // Halfway between corner 2 of the left card and corner 0 of the right one, which lies in the
    // gap between them.
    const plat::Vector3 between = (leftCorners[2] + rightCorners[0]) / 2.0F;
    // The column titles belong to the card but lie outside its grid, so this tap hits a card
    // without hitting a cell.
    const plat::Vector3 title = left_->node()->Find("ColumnTitles")->position();
    for (const plat::Vector3 world : {between, title}) {
        const plat::Vector2 point = ScreenPoint(left_->node(), world);
        Tap(point, point);
    }
    EXPECT_TRUE(requests_.empty());
}

TEST_F(TapTest, ACardNotInOperationTakesNoTap) {
    using enum PanelSate;
    const auto cell = left_->grid()->GetNode(2, 3);
    // These states are tried one after another on the same card. A request let through in any of
    // them would stay in requests_ and fail the check after the loop.
    for (const PanelSate state : {StartInit, CantOpration, BingoRight, BingoError}) {
        left_->SetPanelSate(state);
        Tap(ScreenPointOf(cell), ScreenPointOf(cell));
    }
    EXPECT_TRUE(requests_.empty());
    // The cell is checked as well, in case a tap daubed it without sending a request.
    EXPECT_EQ(cell->selectState, NodeSelectState::UnSelected);
}

// The search climbs from the hit object through its parents and leaves out the one that has no
// parent. Here "top" carries a card component, yet neither it nor its child finds a card.
TEST_F(TapTest, TheCardIsLookedForAboveTheHitButNeverOnTheTopmostObject) {
    auto& world = plat::World::Instance();
    const auto top = world.CreateNode("top");
    top->AddComponent<BingoPanelCtrl>();
    const auto child = world.CreateNode("child", top);
    EXPECT_FALSE(BingoPanelEventManager::GetClickPanel(top));
    EXPECT_FALSE(BingoPanelEventManager::GetClickPanel(child));
    const auto cell = left_->grid()->GetNode(0, 0);
    // A hit usually lands on something deep inside a card, such as a cell's number text, and the
    // climb from there has to end at the card that owns it.
    EXPECT_EQ(BingoPanelEventManager::GetClickPanel(cell->numberText->node()), left_);
    EXPECT_FALSE(BingoPanelEventManager::GetClickPanel({}));
}

} // namespace
} // namespace bingo::test
