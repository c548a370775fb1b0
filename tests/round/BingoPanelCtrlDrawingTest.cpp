// The round screen with two cards in play, drawn offscreen: no art left blank, every label inside its
// rectangle.
#include "data/common/ToolsItem.h"
#include "data/config/KXConst.h"
#include "data/player/KXSwapValue.h"
#include "framework/MessageManger.h"
#include "framework/ProjectMessage.h"
#include "platform/testing/ScreenDrawing.h"
#include "round/BingoNumberCreater.h"
#include "tests/round/RoundFixture.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace bingo::test {
namespace {

class BingoPanelCtrlDrawingTest : public RoundScreenFixture {};

TEST_F(BingoPanelCtrlDrawingTest, TheRoundScreenDrawsItsCardsDaubsAndItems) {
    const auto left = AddCard(BingoNumberCreater::CreateSystemCallNumber(29), 1);
    const auto right = AddCard(BingoNumberCreater::CreateSystemCallNumber(29));
    const ToolsItem items[] = {ToolsItem(ItemType::Box, 1), ToolsItem(ItemType::CoinTool, 1)};
    // The left card also carries items and the box icon, so their art is drawn along with the
    // plain cells of the right card.
    left->CreateToolsGridNode(items);
    left->ShowButtonBoxIcon(true);
    for (const auto& card : {left, right}) {
        card->SetPanelSate(PanelSate::Operation);
        NodeOprations::DoNodeSelectRight(card->grid()->GetNode(2, 2), KXConst::nst_StartFree);
    }
    // The number joins the called list before the player's daub below, so that daub is for a
    // called number. The plan is handed back unchanged.
    caller().ResetCallNumber(caller().willCallNumbers(), {right->grid()->GetNode(0, 1)->number});
    right->onSelectGridNode(right, right->grid()->GetNode(0, 1), KXConst::nst_Player);
    right->grid()->GetNode(3, 4)->ShowNumberTip(true, false);
    // The called-numbers board beside the cards.
    KXSwapValue::gameInRightShowType = KXSwapValue::kCalledNumbersView;
    // Sent after the value is set, so that a listener reading it finds the new view.
    MessageManger::SendMessage(ProjectMessage::GameInRightShowTypeChange);
    // Gives the message time to arrive and the effects started above time to run before the
    // picture is taken.
    RunFrames(40);

    plat::test::ScreenDrawing screen;
    const auto findings = screen.DrawTo(plat::test::ScreenDrawing::PicturePath("GameMainUI"));
    // Comparing with an empty list, rather than asking for emptiness, makes a failure print the
    // names of the findings.
    EXPECT_EQ(findings.blankArt, std::vector<std::string>{});
    EXPECT_EQ(findings.textOutside, std::vector<std::string>{});
}

} // namespace
} // namespace bingo::test
