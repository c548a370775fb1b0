// The card on the packaged round screen: its cells, theme, call reactions, catch-up daubs, claim and free
// items.
#include "data/config/KXConst.h"
#include "data/player/KXOther.h"
#include "data/player/KXPlayerDataManager.h"
#include "data/player/KXSwapValue.h"
#include "framework/MessageManger.h"
#include "framework/ProjectMessage.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "round/BingoNumberCreater.h"
#include "round/GameMainPrefabsCtrl.h"
#include "round/RoundHooks.h"
#include "tests/round/RoundFixture.h"

#include <algorithm>
#include <any>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace bingo::test {
namespace {

using NodePtr = BingoPanelCtrl::NodePtr;

// Puts cards on the round screen and records what they send out: claims in claims_ and daub
// requests in requests_. Both lists last for a whole test, so tests that loop over cases clear the
// one they check before each case and destroy the card after it.
class BingoPanelCtrlScreenTest : public RoundScreenFixture {
protected:
    BingoPanelCtrlScreenTest() {
        MessageManger::instance().AddEvent(
            ProjectMessage::OnPanelStateChange, MessageManger::Handler([this](int, const std::any& message) {
                // The cast needs exactly this type in the message; any other payload would throw
                // std::bad_any_cast.
                claims_.push_back(std::any_cast<plat::Ref<BingoPanelCtrl>>(message));
            }));
    }

    // The two switches are shared by all the cards, so both are written each time and nothing
    // carries over from an earlier case.
    static void Settings(bool autoDaub, bool hint) {
        KXOther::i()->isAutoDaub = autoDaub;
        KXOther::i()->isHintNumber = hint;
    }

    // Calls the number: it joins the called list and bus 100 carries it (delivered in the next frame).
    static void Call(int number) {
        // ResetCallNumber takes the plan and the called list together, so both are copied first
        // and the plan goes back unchanged. The list is updated before the message is sent, so a
        // receiver finds the number already called.
        auto plan = caller().willCallNumbers();
        auto called = caller().aleryCallNumbers();
        called.push_back(number);
        caller().ResetCallNumber(plan, called);
        MessageManger::SendMessage(ProjectMessage::OnCallNumber, number);
    }

    [[nodiscard]] static int CellObjects(const plat::Ref<plat::Node>& parent, std::string_view name) {
        int count = 0;
        for (int child = 0; child < parent->childCount(); ++child) {
            const auto node = parent->GetChild(child);
            // Looks at direct children only and skips inactive ones, because the card's hidden
            // cell template bears the same name as the cells copied from it.
            count += node->name() == name && node->activeSelf() ? 1 : 0;
        }
        return count;
    }

    // Keeps the order of the requests and any repeats, so one equality check covers which cells
    // were asked for, in what order and how often.
    [[nodiscard]] std::vector<NodePtr> RequestedCells() const {
        std::vector<NodePtr> cells;
        for (const Request& request : requests_) {
            cells.push_back(request.cell);
        }
        return cells;
    }

    std::vector<plat::Ref<BingoPanelCtrl>> claims_;
    const std::vector<int> plan_ = BingoNumberCreater::CreateSystemCallNumber(29);
};

TEST_F(BingoPanelCtrlScreenTest, TheRoundScreenCopiesWithEveryBoundChildFound) {
    // Looks at the log first: a child that could not be bound while the screen was built would
    // show up here as an error or an exception.
    EXPECT_EQ(console_.Count(plat::LogType::Error), 0u);
    EXPECT_EQ(console_.Count(plat::LogType::Exception), 0u);
    const auto holder = GameMainPrefabsCtrl::instance();
    ASSERT_TRUE(holder);
    EXPECT_TRUE(holder->typeIconPrefab() && holder->panleGridMask() && holder->tempObjParent());
    // The cards area hides the card template when it starts; a card copied from it binds its children.
    const auto card = AddCard(plan_);
    EXPECT_TRUE(card->gridRect());
    EXPECT_TRUE(card->slotHand());
    EXPECT_FALSE(card->node()->Find("GridBoxObj/GridItemPrefab")->activeSelf())
        << "the cell template is hidden once the card starts";
    EXPECT_TRUE(RoundHooks::hud().topbarBoxTran());
    EXPECT_TRUE(RoundHooks::hud().defendTools());
    EXPECT_TRUE(RoundHooks::hud().usePreventBingoEffectObj());

    UIManager::instance().Close(UITypeDefine::GameMain);
    // The instance is looked up again only after a frame, by when the closed screen has gone.
    RunFrames(1);
    EXPECT_FALSE(GameMainPrefabsCtrl::instance()) << "no holder once the screen is gone";
}

TEST_F(BingoPanelCtrlScreenTest, ACardIsBuiltOnceWhetherSetUpBeforeOrAfterItStartsAndAgain) {
    // The cells need both a started card and OutInitPanel, in either order. Called early, the
    // request has to wait for the start; called late, it builds at once. Until both have happened
    // grid() is null, which each branch below checks.
    for (const bool setUpBeforeStart : {true, false}) {
        SCOPED_TRACE(setUpBeforeStart ? "set up before it starts" : "set up after it started");
        caller().ResetCallNumber(plan_, {});
        // Copies the template by hand, so that the test itself decides whether OutInitPanel runs
        // before or after the card's first frame.
        const auto card = ProjectCommonFunction::CreateObj(cardTemplate()->node(), ui_.Find(kCards), true)
                              ->GetComponent<BingoPanelCtrl>();
        if (setUpBeforeStart) {
            card->OutInitPanel(0);
            EXPECT_EQ(card->grid(), nullptr);
        }
        RunFrames(1);
        if (!setUpBeforeStart) {
            EXPECT_EQ(card->grid(), nullptr);
            card->OutInitPanel(0);
        }
        // A cell has objects in two places, itself under the grid box and its background under
        // NodesBack, so a rebuild has to replace both sets.
        const auto gridBox = card->gridRect()->node();
        const auto nodesBack = card->node()->Find("Background/NodesBack");
        EXPECT_EQ(CellObjects(gridBox, "GridItemPrefab"), 25);
        EXPECT_EQ(CellObjects(nodesBack, "Background"), 25);

        card->OutInitPanel(0);
        // The count is taken a frame later, when the old objects have been removed; a rebuild that
        // left them behind would show 50.
        RunFrames(1);
        EXPECT_EQ(CellObjects(gridBox, "GridItemPrefab"), 25)
            << "set up again: the old cell objects are gone";
        EXPECT_EQ(CellObjects(nodesBack, "Background"), 25);
    }
}

TEST_F(BingoPanelCtrlScreenTest, CellsSitAtTheCardGeometryAndShowTheirNumbers) {
    const auto card = AddCard(plan_);
    const plat::Vector2 size = card->gridRect()->rect().size();
    const float w = size.x / 5.0F;
    const float h = size.y / 5.0F;
    for (const NodePtr& cell : card->grid()->allNodes()) {
        // Positions are measured from the middle of the grid with y pointing up. In a 500 x 400
        // rectangle w is 100 and h is 80, so the first cell is at (-200, 160) and column 3, row 1
        // is at (100, 80).
        const plat::Vector3 expected{w / 2.0F - size.x / 2.0F + w * static_cast<float>(cell->horiPosIndex),
                                     size.y / 2.0F - h / 2.0F - h * static_cast<float>(cell->vertPosIndex),
                                     0.0F};
        ASSERT_TRUE(cell->nodeObj());
        EXPECT_EQ(cell->nodeObj()->parent(), card->gridRect()->node());
        EXPECT_EQ(cell->nodeObj()->localPosition(), expected);
        EXPECT_EQ(cell->numberText->text(), std::to_string(cell->number));
        RunFrames(1);
        // The background has a different parent from its cell, so the two are compared by world
        // position, and only after a frame in which the background can catch up.
        EXPECT_EQ(cell->background->position(), cell->nodeObj()->position())
            << "the background follows its cell";
    }
}

TEST_F(BingoPanelCtrlScreenTest, AnEmptyPlanShowsNoNumbers) {
    const auto card = AddCard({});
    // With no plan there is nothing to choose from: the numbers are empty, no key cells are
    // chosen, and the labels stay blank instead of showing a placeholder number.
    EXPECT_TRUE(card->panelNumbers().empty());
    EXPECT_FALSE(card->keyNodes().has_value());
    for (const NodePtr& cell : card->grid()->allNodes()) {
        EXPECT_EQ(cell->numberText->text(), "");
    }
}

// The second argument of AddCard steers the fill: with 1 the card keeps a bingo line, with 0 it
// keeps key cells and no line. Both are lists of indices into allNodes(), and the cells they name
// carry the same mark.
TEST_F(BingoPanelCtrlScreenTest, TheFillsChoicesAreKept) {
    const auto target = AddCard(plan_, 1);
    // Has to stop the test on failure, because the loop below reads through the optional.
    ASSERT_TRUE(target->bingoLine().has_value());
    for (const int cell : *target->bingoLine()) {
        EXPECT_EQ(target->grid()->allNodes()[static_cast<std::size_t>(cell)]->keyNodeState,
                  BingoGridNode::kKeyOrLineNode);
    }
    const auto other = AddCard(plan_, 0);
    EXPECT_FALSE(other->bingoLine().has_value());
    ASSERT_TRUE(other->keyNodes().has_value());
    for (const int cell : *other->keyNodes()) {
        EXPECT_EQ(other->grid()->allNodes()[static_cast<std::size_t>(cell)]->keyNodeState,
                  BingoGridNode::kKeyOrLineNode);
    }
}

TEST_F(BingoPanelCtrlScreenTest, TheThemeFollowsTheCardColourAndTheDauber) {
    struct Case {
        int colour;
        const char* dauber;
        int dauberColour;
        const char* frameSprite; // a colour without a picture keeps the template's
    };
    for (const Case& row : {Case{1, "Classic", 0, "1"}, Case{7, "Star", 2, "7"}, Case{14, "Gem", 5, "14"},
                            Case{99, "Heart", 1, "1"}}) {
        SCOPED_TRACE("colour " + std::to_string(row.colour) + ", " + row.dauber);
        // The three choices are set before AddCard, so that the card is built with them.
        KXOther::i()->useCardItemColorIndex = row.colour;
        KXOther::i()->useDaudName = row.dauber;
        KXOther::i()->daudUseColorIndex = row.dauberColour;
        const auto card = AddCard(plan_);
        // Cards from earlier cases are still on the screen, so the picture is looked up through
        // this card's own path.
        EXPECT_EQ(ui_.Get<plat::ui::Image>(CardPath(card) + "/Background/BackgroundBox")->sprite()->name(),
                  row.frameSprite);
        for (const NodePtr& cell : card->grid()->allNodes()) {
            // The cells' backgrounds use the same picture name as the frame, including colour 99,
            // where both stay at "1".
            EXPECT_EQ(cell->background->GetComponent<plat::ui::Image>()->sprite()->name(), row.frameSprite);
            const auto mark = cell->seleced->GetComponent<plat::ui::Image>();
            EXPECT_EQ(mark->sprite()->name(), row.dauber);
            EXPECT_EQ(mark->color(), KXPlayerDataManager::GetUseDaudColor());
        }
    }
}

TEST_F(BingoPanelCtrlScreenTest, ACallGivesADaubRequestAHintOrNothingHalfASecondLater) {
    enum class Expect { Daub, Hint, Nothing };
    struct Case {
        const char* name;
        PanelSate card;
        GameState round;
        bool autoDaub;
        bool hint;
        NodeSelectState cell;
        Expect expect;
        // What changes between the call and the card's reaction.
        PanelSate cardLater;
        GameState roundLater;
    };
    using enum PanelSate;
    using enum NodeSelectState;
    // A reaction needs the round in Playing and the card in Operation. Auto-daub asks only for an
    // UnSelected cell, and it replaces the hint when both are on. The hint also appears on a
    // SelectedError cell, but not on a SelectedRight one. A card that could react at the call
    // still does nothing if it or the round has moved on when the time is up.
    const Case cases[] = {
        {"auto-daub", Operation, GameState::Playing, true, false, UnSelected, Expect::Daub, Operation,
         GameState::Playing},
        {"auto-daub wins over the hint", Operation, GameState::Playing, true, true, UnSelected, Expect::Daub,
         Operation, GameState::Playing},
        {"auto-daub of a daubed cell", Operation, GameState::Playing, true, true, SelectedRight,
         Expect::Nothing, Operation, GameState::Playing},
        {"auto-daub of a wrong cell", Operation, GameState::Playing, true, false, SelectedError,
         Expect::Nothing, Operation, GameState::Playing},
        {"hint", Operation, GameState::Playing, false, true, UnSelected, Expect::Hint, Operation,
         GameState::Playing},
        {"hint on a wrong cell", Operation, GameState::Playing, false, true, SelectedError, Expect::Hint,
         Operation, GameState::Playing},
        {"no hint on a daubed cell", Operation, GameState::Playing, false, true, SelectedRight,
         Expect::Nothing, Operation, GameState::Playing},
        {"both off", Operation, GameState::Playing, false, false, UnSelected, Expect::Nothing, Operation,
         GameState::Playing},
        {"round stopped for a power-up", Operation, GameState::Stop, true, true, UnSelected, Expect::Nothing,
         Operation, GameState::Stop},
        {"round over by then", Operation, GameState::Playing, true, true, UnSelected, Expect::Nothing,
         Operation, GameState::GameOver},
        {"card frozen", CantOpration, GameState::Playing, true, true, UnSelected, Expect::Nothing,
         CantOpration, GameState::Playing},
        {"card not yet in play", StartInit, GameState::Playing, true, true, UnSelected, Expect::Nothing,
         StartInit, GameState::Playing},
        {"card claimed by then", Operation, GameState::Playing, true, true, UnSelected, Expect::Nothing,
         BingoError, GameState::Playing},
        {"card frozen by then", Operation, GameState::Playing, true, true, UnSelected, Expect::Nothing,
         CantOpration, GameState::Playing},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        requests_.clear();
        const auto card = AddCard(plan_);
        const NodePtr cell = card->grid()->GetNode(1, 3);
        cell->selectState = row.cell;
        card->SetPanelSate(row.card);
        KXSwapValue::gameState(row.round);
        Settings(row.autoDaub, row.hint);

        Call(cell->number);
        // One frame delivers the call and starts the wait. The later states are set after it,
        // because setting them sooner would only test the state at the moment of the call.
        RunFrames(1);
        card->SetPanelSate(row.cardLater);
        KXSwapValue::gameState(row.roundLater);
        RunFrames(2);
        EXPECT_TRUE(requests_.empty()) << "nothing before half a second";
        EXPECT_FALSE(cell->numberTip->activeSelf());
        // Three frames have passed since the call with no reaction; three more carry the card past
        // the half second.
        RunFrames(3);
        const bool daubed = !requests_.empty();
        EXPECT_EQ(daubed, row.expect == Expect::Daub);
        // Guards front(), which must not be called on an empty list when a daub was expected but
        // did not come.
        if (daubed) {
            EXPECT_EQ(requests_.size(), 1u);
            EXPECT_EQ(requests_.front().cell, cell);
            EXPECT_EQ(requests_.front().kind, KXConst::nst_Auto);
            EXPECT_EQ(requests_.front().card, card);
        }
        EXPECT_EQ(cell->numberTip->activeSelf(), row.expect == Expect::Hint);
        // An earlier card would go on listening to calls and could add its own request to the next
        // case.
        plat::World::Instance().Destroy(card->node());
    }
}

TEST_F(BingoPanelCtrlScreenTest, ACardDestroyedBeforeItsCallTimerLeavesNothingBehind) {
    // Counted before the card is added, so the checks below hold however many other listeners the
    // screen has.
    const std::size_t listeners = MessageManger::instance().HandlerCount(ProjectMessage::OnCallNumber);
    const auto card = AddCard(plan_);
    EXPECT_EQ(MessageManger::instance().HandlerCount(ProjectMessage::OnCallNumber), listeners + 1);
    card->SetPanelSate(PanelSate::Operation);
    KXSwapValue::gameState(GameState::Playing);
    Settings(true, true);
    Call(card->grid()->GetNode(0, 0)->number);
    // Delivers the call, so the card is already waiting to react when it is destroyed.
    RunFrames(1);
    plat::World::Instance().Destroy(card->node());
    // Longer than the five further frames in which the previous test expects a reaction, so a
    // timer that outlived the card would show up as a request or an exception.
    RunFrames(8);
    EXPECT_TRUE(requests_.empty());
    EXPECT_EQ(console_.Count(plat::LogType::Exception), 0u);
    EXPECT_EQ(MessageManger::instance().HandlerCount(ProjectMessage::OnCallNumber), listeners)
        << "the card no longer listens to calls";
}

TEST_F(BingoPanelCtrlScreenTest, CatchUpDaubsEachCalledNumberOnceOnlyForACardInPlay) {
    using enum PanelSate;
    struct Case {
        PanelSate state;
        bool catchesUp;
    };
    // StartInit catches up here although a live call leaves a card in that state alone. Frozen and
    // claimed cards stay untouched in both.
    for (const Case& row : {Case{StartInit, true}, Case{Operation, true}, Case{CantOpration, false},
                            Case{BingoRight, false}, Case{BingoError, false}}) {
        SCOPED_TRACE("card state " + std::to_string(static_cast<int>(row.state)));
        requests_.clear();
        const auto card = AddCard(plan_);
        const NodePtr first = card->grid()->GetNode(4, 0);
        const NodePtr second = card->grid()->GetNode(0, 2);
        // A number pushed twice, and one that is not on the card.
        const int absent = std::ranges::find_if(plan_, [&](int number) {
            return !card->FindNode([number](const BingoGridNode& node) { return node.number == number; });
        })[0];
        // The list second, absent, first, second has to come out as second, first: the absent
        // number has no cell, and the repeat finds its cell already daubed.
        caller().ResetCallNumber(plan_, {second->number, absent, first->number, second->number});
        card->SetPanelSate(row.state);
        Settings(true, false);

        // No frame runs before the checks, so the catch-up has to act at once, without the
        // half-second wait of a live call.
        card->DoStopedAutoThing();
        if (row.catchesUp) {
            EXPECT_EQ(RequestedCells(), (std::vector<NodePtr>{second, first}))
                << "in calling order, once each";
            // The cells end up daubed, which is why the rejoin below finds nothing left to ask
            // for.
            EXPECT_EQ(first->selectState, NodeSelectState::SelectedRight);
            EXPECT_EQ(second->selectState, NodeSelectState::SelectedRight);
        } else {
            EXPECT_TRUE(requests_.empty());
        }
        MessageManger::SendMessage(ProjectMessage::OnReConnectServerSucess);
        RunFrames(1);
        // The list was not cleared after the first catch-up, so daubing again would raise the size
        // from 2 to 4.
        EXPECT_EQ(requests_.size(), row.catchesUp ? 2u : 0u)
            << "a rejoin catches up again: nothing new to daub";
        plat::World::Instance().Destroy(card->node());
    }
}

TEST_F(BingoPanelCtrlScreenTest, WithHintsOnlyTheCatchUpShowsHints) {
    const auto card = AddCard(plan_);
    const NodePtr cell = card->grid()->GetNode(3, 3);
    caller().ResetCallNumber(plan_, {cell->number});
    Settings(false, true);
    // The tip must show straight away, with auto-daub off and no request sent.
    card->DoStopedAutoThing();
    EXPECT_TRUE(requests_.empty());
    EXPECT_TRUE(cell->numberTip->activeSelf());
}

TEST_F(BingoPanelCtrlScreenTest, AutoSelectDaubsTheUndaubedCellsOfTheNumbers) {
    const auto card = AddCard(plan_);
    const NodePtr daubed = card->grid()->GetNode(0, 1);
    const NodePtr open = card->grid()->GetNode(2, 4);
    daubed->selectState = NodeSelectState::SelectedRight;
    card->AutoSelectNumbers({});
    EXPECT_TRUE(requests_.empty());
    // Covers three kinds of number: one whose cell is already daubed, one whose cell is open, and
    // 0, which must add no request. Only the open cell is asked for.
    const std::vector<int> numbers{daubed->number, open->number, 0};
    card->AutoSelectNumbers(numbers);
    ASSERT_EQ(RequestedCells(), std::vector<NodePtr>{open});
    EXPECT_EQ(requests_.front().kind, KXConst::nst_Auto);
}

TEST_F(BingoPanelCtrlScreenTest, TheBingoButtonJudgesOnlyWhilePlayingAndInOperation) {
    using enum PanelSate;
    struct Case {
        GameState round;
        PanelSate card;
        bool completeLine;
        PanelSate after;
    };
    // The line is judged only when the round is Playing and the card is in Operation: a complete
    // line leads to BingoRight, an incomplete one to BingoError. Otherwise the card keeps its
    // state even with a complete line, so a card in BingoError cannot claim again.
    const Case cases[] = {
        {GameState::Playing, Operation, true, BingoRight},
        {GameState::Playing, Operation, false, BingoError},
        {GameState::Stop, Operation, true, Operation},
        {GameState::Init, Operation, true, Operation},
        {GameState::Playing, CantOpration, true, CantOpration},
        {GameState::Playing, BingoError, true, BingoError},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE("round " + std::to_string(static_cast<int>(row.round)) + ", card " +
                     std::to_string(static_cast<int>(row.card)) +
                     (row.completeLine ? ", line" : ", no line"));
        claims_.clear();
        const auto card = AddCard(plan_);
        for (const NodePtr& cell : card->grid()->GetHoriNodes(2)) {
            cell->selectState = NodeSelectState::SelectedRight;
        }
        if (!row.completeLine) {
            // Leaves four daubed cells in row 2, one short of a line.
            card->grid()->GetNode(4, 2)->selectState = NodeSelectState::UnSelected;
        }
        card->SetPanelSate(row.card);
        KXSwapValue::gameState(row.round);

        // The click is expected to land in all the cases, so a refused claim comes from the card's
        // own check and not from a disabled button.
        EXPECT_TRUE(ui_.Click(CardPath(card) + "/BingoButton"));
        RunFrames(1);
        EXPECT_EQ(card->panelSate(), row.after);
        // A changed state stands for a judged claim, right or wrong, and has to bring exactly one
        // message carrying this card. An unchanged state has to bring none.
        EXPECT_EQ(claims_,
                  row.after != row.card ? std::vector{card} : std::vector<plat::Ref<BingoPanelCtrl>>{});
        plat::World::Instance().Destroy(card->node());
    }
}

TEST_F(BingoPanelCtrlScreenTest, FreeItemsTakeRandomCellsButNeverTheCentre) {
    const auto card = AddCard(plan_);
    const ToolsItem map(ItemType::Map, 1);
    card->CreateToolsGridNode(std::span(&map, 1));
    // Of 25 cells the centre is barred and the map already holds one, so 23 of the 30 boxes find a
    // place. Running out of cells must end quietly, for the boxes and for the coin after them.
    const ToolsItem boxes[] = {ToolsItem(ItemType::Box, 30), ToolsItem(ItemType::CoinTool, 1)};
    card->CreateToolsGridNode(boxes);
    const NodePtr centre = card->grid()->GetNode(2, 2);
    EXPECT_EQ(centre->itemType, ItemType::None);
    EXPECT_FALSE(centre->typeIcon);
    EXPECT_EQ(
        card->FindNodes([](const BingoGridNode& node) { return node.itemType == ItemType::Map; }).size(), 1u);
    EXPECT_EQ(
        card->FindNodes([](const BingoGridNode& node) { return node.itemType == ItemType::Box; }).size(), 23u)
        << "the boxes take what is left; the coin finds no cell";
    for (const NodePtr& cell : card->grid()->allNodes()) {
        // One map and 23 boxes give 24 icons, one for each cell but the centre. This also shows
        // that the second call did not take the map's cell.
        EXPECT_EQ(static_cast<bool>(cell->typeIcon), cell != centre);
    }
}

TEST_F(BingoPanelCtrlScreenTest, AMissedLineStandsAboveTheGridMask) {
    const auto card = AddCard(plan_);
    const std::vector<NodePtr> line = card->grid()->GetVertNodes(3);
    // An empty line must not even create the mask; it appears with the first real line.
    card->ShowMissBingo({});
    EXPECT_FALSE(card->node()->Find("PanelGridMask"));
    card->ShowMissBingo(line);
    const auto mask = card->node()->Find("PanelGridMask");
    ASSERT_TRUE(mask);
    EXPECT_TRUE(mask->activeSelf());
    // The mask shares the grid's local position, so that cells moved under it can keep their
    // places on the card.
    EXPECT_EQ(mask->localPosition(), card->gridRect()->node()->localPosition());
    for (const NodePtr& cell : card->grid()->allNodes()) {
        const bool onLine = std::ranges::find(line, cell) != line.end();
        // Only the cells of the missed line change parent. The rest stay in the grid, below the
        // mask.
        EXPECT_EQ(cell->nodeObj()->parent(), onLine ? mask : card->gridRect()->node());
    }
}

TEST_F(BingoPanelCtrlScreenTest, TheBigIconPopsThenRestsTintedBehindTheCellsWhileTheCardPulses) {
    const auto card = AddCard(plan_);
    const auto icon = ui_.Get<plat::ui::Image>(CardPath(card) + "/BigItemIcon");
    // Remembered before the effect starts, because the icon has to return to exactly this place
    // among its siblings.
    const int place = icon->node()->GetSiblingIndex();
    card->ShowBigIcon();
    EXPECT_TRUE(icon->node()->activeSelf());
    // The last sibling is drawn on top, so the icon covers the cells only while it pops.
    EXPECT_EQ(icon->node()->GetSiblingIndex(), card->node()->childCount() - 1)
        << "above the cells while it pops";
    EXPECT_EQ(icon->node()->localScale(), plat::Vector3::one() * BingoPanelCtrl::kBigIconStartScale);
    // Six frames finish the pop but land inside the card's pulse, which the scale check below
    // depends on; four more finish the pulse. If either effect changes its length, these frame
    // counts have to change with it.
    RunFrames(6);
    EXPECT_EQ(icon->node()->localScale(), plat::Vector3::one());
    EXPECT_EQ(icon->node()->GetSiblingIndex(), place);
    EXPECT_EQ(icon->color(), KXConst::iconUnActiveColor);
    EXPECT_NE(card->node()->localScale(), plat::Vector3::one()) << "the card pulses";
    RunFrames(4);
    EXPECT_EQ(card->node()->localScale(), plat::Vector3::one());
}

} // namespace
} // namespace bingo::test
