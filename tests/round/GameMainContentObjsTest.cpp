// The cards area of the packaged round screen: its cards, pages, free items, judging of daubs, play start,
// recap layout and slot-spin arrangement.
#include "data/storage/GameDataBaseManger.h"
#include "data/storage/PlazzRecord.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Input.h"
#include "platform/ui/Text.h"
#include "round/BingoGridNode.h"
#include "round/BingoPanelNumberCreater.h"
#include "tests/round/CardsAreaFixture.h"
#include "toolkit/ChildWaveAnimation.h"
#include "toolkit/GustureCapture.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace bingo::test {
namespace {

using plat::ui::RectTransform;

// Adds the lookups and comparisons the tests share. Cards are compared by index, which checks
// their order and identity at once and prints readable numbers on failure.
class GameMainContentObjsTest : public CardsAreaFixture {
protected:
    [[nodiscard]] plat::Ref<RectTransform> container() const { return ui_.Get<RectTransform>(kCards); }

    [[nodiscard]] static std::vector<int> Indexes(const std::vector<plat::Ref<BingoPanelCtrl>>& cards) {
        std::vector<int> indexes;
        for (const auto& card : cards) {
            indexes.push_back(card->index());
        }
        return indexes;
    }

    [[nodiscard]] static int CountItems(const BingoPanelCtrl& card, ItemType type) {
        return static_cast<int>(
            card.FindNodes([type](const BingoGridNode& cell) { return cell.itemType == type; }).size());
    }

    // Places are compared in the plane only and with a small tolerance, since a node given another
    // parent has its position recomputed.
    static void ExpectSamePlace(plat::Vector3 actual, plat::Vector3 expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-3);
        EXPECT_NEAR(actual.y, expected.y, 1e-3);
    }

    // The first cell of the card whose number is called (or not).
    [[nodiscard]] static BingoPanelCtrl::NodePtr CellCalled(const BingoPanelCtrl& card, bool called) {
        // The centre cell is passed over whatever the flag, as it is the free one daubed at the
        // start. The card is square, so one constant serves as its column and its row. The result
        // is empty when no cell fits, so callers check it.
        return card.FindNode([called](const BingoGridNode& cell) {
            return !(cell.horiPosIndex == kCardCentreColumn && cell.vertPosIndex == kCardCentreColumn) &&
                   caller().CheckNumberIsCalled(cell.number) == called;
        });
    }
};

TEST_F(GameMainContentObjsTest, TheScreenCopiesTheCardsAreaAndTheEffectsWithEveryBoundChild) {
    struct Bound {
        std::string path;
        bool (*carries)(const plat::Ref<plat::Node>&);
    };
    // These checks convert to the plain function pointer in Bound only as long as they capture
    // nothing.
    const auto any = [](const plat::Ref<plat::Node>&) { return true; };
    const auto group = [](const plat::Ref<plat::Node>& n) {
        return bool(n->GetComponent<plat::ui::CanvasGroup>());
    };
    const auto wave = [](const plat::Ref<plat::Node>& n) {
        return bool(n->GetComponent<ChildWaveAnimation>());
    };
    const auto text = [](const plat::Ref<plat::Node>& n) { return bool(n->GetComponent<plat::ui::Text>()); };
    const auto clip = [](const plat::Ref<plat::Node>& n) {
        return bool(n->GetComponent<plat::anim::Animation>());
    };
    const std::string cardsArea = kArea;
    const std::string effects = kPrefabs;
    // Heart is listed twice because it needs both a clip and a canvas group.
    for (const Bound& bound : std::vector<Bound>{
             {cardsArea + "/GameMainContent", any},
             {cardsArea + "/GameMainContent/CardView/CardContaner", any},
             {cardsArea + "/GameMainContent/CardView/CardContaner/PanelPrefab", any},
             {cardsArea + "/GameMainContent/CardView/ShowMissBallContaner", any},
             {effects + "/BingoRightEffect/Bingo", any},
             {effects + "/BingoRightEffect/Bingo/Bingo", wave},
             {effects + "/BingoRightEffect/Cup", group},
             {effects + "/BingoRightEffect/Cup/BlueBall", any},
             {effects + "/BingoRightEffect/Cup/BlueBall/Number", text},
             {effects + "/BingoRightEffect/Light", any},
             {effects + "/BingoErrorEffect/Heart", clip},
             {effects + "/BingoErrorEffect/Heart", group},
             {effects + "/BingoErrorEffect/Wrong", wave},
             {effects + "/BingoErrorEffect/Tip", any},
             {effects + "/BingoErrorEffect/Light", any},
         }) {
        const auto node = ui_.Find(bound.path);
        // Ends the test on a missing path, since the check on the next line uses the node at once.
        ASSERT_TRUE(node) << bound.path;
        EXPECT_TRUE(bound.carries(node)) << bound.path;
    }
    ASSERT_TRUE(area());
    const auto swipe = ui_.Find(kArea)->GetComponent<GustureCapture>();
    ASSERT_TRUE(swipe);
    EXPECT_EQ(swipe->dir, GustureDir::Hori);
    // The card template and both effects must start hidden: cards are shown as copies, and the
    // effects wait until they are played.
    EXPECT_FALSE(ui_.IsActive(std::string(kCards) + "/PanelPrefab"));
    EXPECT_FALSE(ui_.IsActive(effects + "/BingoRightEffect"));
    EXPECT_FALSE(ui_.IsActive(effects + "/BingoErrorEffect"));
}

TEST_F(GameMainContentObjsTest, CardsAreMadeInIndexOrderAndPagedTwoAtATime) {
    // Two cards make a page, so pages are the cards halved and rounded up: 1 and 2 give one, 4
    // gives two, 6 gives three. A lone card is centred, while more start from the left.
    struct Case {
        int cards;
        plat::ui::TextAnchor alignment;
        int pages;
    };
    for (const Case& row :
         {Case{1, plat::ui::TextAnchor::UpperCenter, 1}, Case{2, plat::ui::TextAnchor::UpperLeft, 1},
          Case{4, plat::ui::TextAnchor::UpperLeft, 2}, Case{6, plat::ui::TextAnchor::UpperLeft, 3}}) {
        SCOPED_TRACE(row.cards);
        // The cards of the row before are removed at once, nodes first and then the list, and the
        // page goes back to the first. Otherwise the checks below would meet leftovers of the
        // earlier row.
        for (const auto& card : area()->allPanels) {
            plat::World::Instance().DestroyImmediate(card->node());
        }
        area()->allPanels.clear();
        area()->nowPage = 0;
        const auto cards = MakeCards(row.cards);
        ASSERT_EQ(cards.size(), static_cast<std::size_t>(row.cards));
        for (int i = 0; i < row.cards; ++i) {
            EXPECT_EQ(cards[i]->index(), i);
            EXPECT_TRUE(cards[i]->node()->activeInHierarchy());
            EXPECT_EQ(cards[i]->node()->parent(), ui_.Find(kCards));
            EXPECT_EQ(cards[i]->panelNumbers().size(), 25U);
        }
        EXPECT_EQ(ui_.Get<plat::ui::GridLayoutGroup>(kCards)->settings().childAlignment, row.alignment);
        EXPECT_EQ(area()->pageCount(), row.pages);
        const std::vector<int> firstPage = row.cards == 1 ? std::vector<int>{0} : std::vector<int>{0, 1};
        EXPECT_EQ(Indexes(area()->GetNowShowPanels()), firstPage);
    }
}

TEST_F(GameMainContentObjsTest, APageSlidesTheCardsUpByOneRowOfCardsAndShowsItsTwoCards) {
    MakeCards(6);
    const float startX = container()->anchoredPosition().x;
    // Pages count from 0, so page 2 of six cards holds the cards 4 and 5.
    area()->ShowPage(2);
    EXPECT_EQ(Indexes(area()->GetNowShowPanels()), (std::vector<int>{4, 5}));
    EXPECT_TRUE(area()->IsNowShowPanel(*area()->allPanels[5]));
    EXPECT_FALSE(area()->IsNowShowPanel(*area()->allPanels[1]));
    StepSeconds(GameMainContentObjsCtrl::kPageSlideSeconds);
    Step(1); // a tween made between frames starts in the next one
    // A row is one card's height and the spacing.
    EXPECT_FLOAT_EQ(container()->anchoredPosition().y, 2 * (480.0F + 15.0F));
    // The slide is vertical only: y has reached 2 * 495 = 990 while x must not have changed.
    EXPECT_FLOAT_EQ(container()->anchoredPosition().x, startX);

    // The container is put where no page would leave it. A slide begun by the second ShowPage
    // would carry it away from 7 within the ten frames.
    container()->SetAnchoredPosition({startX, 7.0F});
    area()->ShowPage(2); // the page shown: nothing moves
    Step(10);
    EXPECT_FLOAT_EQ(container()->anchoredPosition().y, 7.0F);
}

TEST_F(GameMainContentObjsTest, DuringTheFirstThreeRoundsALoneCardAlwaysHasATarget) {
    // The rounds already played: 0 and 2 stand for the first and third rounds, 3 for the fourth,
    // where the promise of a target ends.
    struct Case {
        int roundsPlayed;
        bool alwaysTarget;
    };
    for (const Case& row : {Case{0, true}, Case{2, true}, Case{3, false}}) {
        KXPlayer::i()->allRounderTimes = row.roundsPlayed;
        int targets = 0;
        // Fixed seeds make the outcome repeatable. With the promise the targets of the twenty lone
        // cards add up to 20; without it the sum must fall short.
        constexpr int kSeeds = 20;
        for (std::uint32_t seed = 1; seed <= kSeeds; ++seed) {
            for (const auto& card : area()->allPanels) {
                plat::World::Instance().DestroyImmediate(card->node());
            }
            area()->allPanels.clear();
            plat::Random::Seed(seed);
            targets += MakeCards(1).front()->targetBingoCount();
        }
        if (row.alwaysTarget) {
            EXPECT_EQ(targets, kSeeds) << row.roundsPlayed;
        } else {
            EXPECT_LT(targets, kSeeds) << row.roundsPlayed;
        }
    }
}

TEST_F(GameMainContentObjsTest, CardsAreFilledAsTheCardGeneratorFillsThemFromTheSameSeed) {
    // The plan is made before seeding. Left to MakeCards it would be made after it, and any draws
    // it took would shift those of the cards.
    const std::vector<int> plan = BingoNumberCreater::CreateSystemCallNumber(29);
    KXPlayer::i()->allRounderTimes = 1;
    plat::Random::Seed(7);
    const auto cards = MakeCards(4, plan);

    // The same seed again, with the generator called in the order the cards area must use: the
    // targets of all four cards first, then the numbers card by card. Another order would spend
    // the draws differently and the numbers would no longer match.
    plat::Random::Seed(7);
    const std::vector<int> targets = BingoPanelNumberCreater::InitBingoCount(4, 1);
    for (std::size_t i = 0; i < cards.size(); ++i) {
        BingoGrid grid(kCardSide, kCardSide, 1.0F, 1.0F, plat::Vector3::zero());
        const auto expected = BingoPanelNumberCreater::CreateNumber(grid, targets[i], plan);
        EXPECT_EQ(cards[i]->targetBingoCount(), targets[i]);
        EXPECT_EQ(cards[i]->panelNumbers(), expected->numbers) << i;
    }
}

TEST_F(GameMainContentObjsTest, FreeItemsGiveOneMapUnlessRewardedAndOneBoxPerCardAtMost) {
    // Boxes are the smaller of the bet and the number of cards: bet 3 on 4 cards gives 3, bet 9 on
    // 2 cards gives 2. The sequence lasts one second less when no map is given, 1.1 s instead of
    // 2.1 s.
    struct Case {
        int cards;
        int betTimes;
        bool puzzleRewarded;
        int boxes;
        double seconds;
    };
    for (const Case& row : {Case{2, 1, false, 1, 2.1}, Case{4, 3, false, 3, 2.1}, Case{2, 9, false, 2, 2.1},
                            Case{6, 2, true, 2, 1.1}}) {
        SCOPED_TRACE(std::to_string(row.cards) + " cards, bet " + std::to_string(row.betTimes));
        for (const auto& card : area()->allPanels) {
            plat::World::Instance().DestroyImmediate(card->node());
        }
        area()->allPanels.clear();
        KXOther::i()->lastRounderBetTimes = row.betTimes;
        // Level 3 is the one whose puzzle record is marked rewarded below. The other rows play
        // level 4, for which no record is made here, and so expect a map.
        KXSwapValue::nowRounderPlayLevel = row.puzzleRewarded ? 3 : 4;
        GameDataBaseManger::instance().Init("player-1");
        if (row.puzzleRewarded && !PlazzRecord::GetRecoder(3)) {
            PlazzRecord::CreateNewLine(3, 9)->isReward = true;
        }
        const auto cards = MakeCards(row.cards);
        const auto sequence = area()->CreateFreeTools();
        ASSERT_TRUE(sequence);
        EXPECT_NEAR(sequence->duration(), row.seconds, 1e-4);
        // 2.1 s is rounded up to 68 frames, and the further frame makes up for the sequence
        // starting in the frame after it was made.
        StepSeconds(row.seconds);
        Step(1);

        int maps = 0;
        int boxes = 0;
        for (const auto& card : cards) {
            maps += CountItems(*card, ItemType::Map);
            EXPECT_LE(CountItems(*card, ItemType::Box), 1);
            boxes += CountItems(*card, ItemType::Box);
            // The icons at the card's button must agree with the items that lie in its cells.
            EXPECT_EQ(card->node()->Find("BingoButton/BingoButtonBoxIcon")->activeSelf(),
                      CountItems(*card, ItemType::Box) == 1);
            EXPECT_EQ(card->node()->Find("BingoButton/BingoButtonMapIcon")->activeSelf(),
                      CountItems(*card, ItemType::Map) == 1);
            // Free items stay out of the centre cell.
            EXPECT_EQ(card->grid()->GetNode(kCardCentreColumn, kCardCentreColumn)->itemType, ItemType::None);
        }
        EXPECT_EQ(maps, row.puzzleRewarded ? 0 : 1);
        EXPECT_EQ(boxes, row.boxes);
    }
}

TEST_F(GameMainContentObjsTest, EveryDaubRequestIsJudgedByTheCardsArea) {
    // Nothing means no change, no wrong sound and no message. Wrong adds only the sound, while
    // Right marks the cell and reports the daub.
    enum class Expect { Nothing, Right, Wrong };
    // Gives the tool in use, whether the cell's number is called, the cell's state before the
    // request, who daubs, and whether the tool must be reported as finished.
    struct Case {
        std::string name;
        ItemType tool;
        bool called;
        NodeSelectState before;
        int kind;
        Expect expect;
        bool endsTool;
    };
    // A waiting cell ignores a tap but accepts the auto-daub. DaudAnyOne makes an uncalled cell
    // right, yet on a cell already daubed it does nothing and is not used up.
    const std::vector<Case> cases{
        {"called tap", ItemType::None, true, NodeSelectState::UnSelected, KXConst::nst_Player, Expect::Right,
         false},
        {"called auto-daub", ItemType::None, true, NodeSelectState::UnSelected, KXConst::nst_Auto,
         Expect::Right, false},
        {"uncalled tap", ItemType::None, false, NodeSelectState::UnSelected, KXConst::nst_Player,
         Expect::Wrong, false},
        {"daubed cell", ItemType::None, true, NodeSelectState::SelectedRight, KXConst::nst_Player,
         Expect::Nothing, false},
        {"tap on a waiting cell", ItemType::None, true, NodeSelectState::WaitSelect, KXConst::nst_Player,
         Expect::Nothing, false},
        {"auto-daub of a waiting cell", ItemType::None, true, NodeSelectState::WaitSelect, KXConst::nst_Auto,
         Expect::Right, false},
        {"called, marked wrong", ItemType::None, true, NodeSelectState::SelectedError, KXConst::nst_Player,
         Expect::Wrong, false},
        {"DaudAnyOne, uncalled", ItemType::DaudAnyOne, false, NodeSelectState::UnSelected,
         KXConst::nst_Player, Expect::Right, true},
        {"DaudAnyOne, daubed", ItemType::DaudAnyOne, true, NodeSelectState::SelectedRight,
         KXConst::nst_Player, Expect::Nothing, false},
        {"another tool, uncalled", ItemType::SlotsTool, false, NodeSelectState::UnSelected,
         KXConst::nst_Player, Expect::Wrong, false},
    };
    const auto card = MakeCards(1).front();
    // The rows need a called and an uncalled cell on the same card; the assertion on the cell
    // found stops the test if ten calls do not provide both.
    Call(10);
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // No number is called between rows, so rows with the same flag get the same cell. That is
        // why its state is put back at the end of each row.
        const auto cell = CellCalled(*card, row.called);
        ASSERT_TRUE(cell);
        cell->selectState = row.before;
        KXSwapValue::nowUseToolState = row.tool;
        daubs_.clear();
        toolsFinished_.clear();
        // The device keeps the sounds of earlier rows, so only those recorded after this point are
        // counted.
        const std::size_t soundsBefore = device_.Clips(plat::RecordingAudioBackend::Kind::OneShot).size();

        area()->OnSelectGridNode(card, cell, row.kind);
        Step(1);

        // A wrong daub leaves the cell as it was: the uncalled tap stays UnSelected, and a cell
        // marked SelectedError keeps that mark.
        const NodeSelectState after =
            row.expect == Expect::Right ? NodeSelectState::SelectedRight : row.before;
        EXPECT_EQ(cell->selectState, after);
        EXPECT_EQ(daubs_.size(), row.expect == Expect::Right ? 1U : 0U);
        if (row.expect == Expect::Right) {
            EXPECT_EQ(daubs_.front().kind, row.kind);
        }
        const auto sounds = device_.Clips(plat::RecordingAudioBackend::Kind::OneShot);
        EXPECT_EQ(std::count(sounds.begin() + static_cast<std::ptrdiff_t>(soundsBefore), sounds.end(),
                             "daub_wrong"),
                  row.expect == Expect::Wrong ? 1 : 0);
        EXPECT_EQ(toolsFinished_,
                  row.endsTool ? std::vector<ItemType>{ItemType::DaudAnyOne} : std::vector<ItemType>{});
        cell->selectState = NodeSelectState::UnSelected;
    }
    area()->OnSelectGridNode(card, nullptr, KXConst::nst_Player); // no cell: nothing
}

TEST_F(GameMainContentObjsTest, ATapOnACalledNumberDaubsItThroughThePointer) {
    auto cards = MakeCards(2);
    Call(10);
    SetAllStates(cards, PanelSate::Operation);
    const auto cell = CellCalled(*cards[1], true);
    ASSERT_TRUE(cell);
    // The pointer works in screen coordinates, so the cell's place in the world is converted
    // through the canvas.
    const plat::Vector2 point =
        plat::ui::UIRaycaster::CanvasWorldToScreen(cell->nodeObj(), cell->nodeObj()->position());
    // Press and release fall in separate frames, as in a real tap.
    plat::ui::Input::PressPointer(point);
    Step(1);
    plat::ui::Input::ReleasePointer(point);
    Step(2);
    EXPECT_EQ(cell->selectState, NodeSelectState::SelectedRight);
    ASSERT_EQ(daubs_.size(), 1U);
    EXPECT_EQ(daubs_.front().kind, KXConst::nst_Player);
}

TEST_F(GameMainContentObjsTest, OnlyInitToPlayingPutsTheCardsInPlay) {
    struct Case {
        GameState from;
        GameState to;
        bool plays;
    };
    const auto cards = MakeCards(2);
    for (const Case& row :
         {Case{GameState::Init, GameState::Playing, true}, Case{GameState::Stop, GameState::Playing, false},
          Case{GameState::Init, GameState::GameOver, false}}) {
        // Set again for each row, since the first row moves both cards to Operation, even the one
        // in BingoRight.
        cards[0]->SetPanelSate(PanelSate::StartInit);
        cards[1]->SetPanelSate(PanelSate::BingoRight);
        KXSwapValue::gameState(row.from);
        // A frame runs after each change, so that the starting state is in force before the change
        // under test is made.
        Step(1);
        KXSwapValue::gameState(row.to);
        Step(1);
        EXPECT_EQ(cards[0]->panelSate(), row.plays ? PanelSate::Operation : PanelSate::StartInit);
        EXPECT_EQ(cards[1]->panelSate(), row.plays ? PanelSate::Operation : PanelSate::BingoRight);
    }
    // The game state is static and outlives the test, so it is put back to None.
    KXSwapValue::gameState(GameState::None);
}

TEST_F(GameMainContentObjsTest, FreeCentresAreDaubedAsTheStartFree) {
    const auto cards = MakeCards(4);
    // No number has been called in this test, so the centres are daubed without a call, one for
    // each of the four cards.
    area()->DoSelectCenter();
    Step(1);
    ASSERT_EQ(daubs_.size(), 4U);
    for (const auto& card : cards) {
        EXPECT_EQ(card->grid()->GetNode(kCardCentreColumn, kCardCentreColumn)->selectState,
                  NodeSelectState::SelectedRight);
    }
    EXPECT_TRUE(
        std::ranges::all_of(daubs_, [](const DaubedCell& d) { return d.kind == KXConst::nst_StartFree; }));
}

TEST_F(GameMainContentObjsTest, MissedCellsComeOnlyFromCardsInPlayInCardOrder) {
    const auto cards = MakeCards(3);
    Call(29);
    cards[0]->SetPanelSate(PanelSate::Operation);
    cards[1]->SetPanelSate(PanelSate::BingoRight);
    cards[2]->SetPanelSate(PanelSate::Operation);
    // Card 0's cells come first and card 2's after them; card 1 is out of play and adds none.
    auto expected = cards[0]->GetMissedNodes();
    const auto third = cards[2]->GetMissedNodes();
    expected.insert(expected.end(), third.begin(), third.end());
    // Two empty lists would be equal too, so at least one missed cell is required.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(area()->GetAllMissNodes(), expected);
}

TEST_F(GameMainContentObjsTest, TheRecapGathersThreeOrMoreCardsAtHalfSize) {
    struct Case {
        int cards;
        bool gathered;
    };
    // Two cards stay where they are. Four and six move to the recap container, which is switched
    // on and scaled to 0.5. The bingo button is hidden in either case.
    for (const Case& row : {Case{2, false}, Case{4, true}, Case{6, true}}) {
        SCOPED_TRACE(row.cards);
        for (const auto& card : area()->allPanels) {
            plat::World::Instance().DestroyImmediate(card->node());
        }
        area()->allPanels.clear();
        // The container belongs to the screen and keeps what the row before did to it, so it is
        // set back to hidden and full size.
        const auto recap = ui_.Find(std::string(kBlock) + "/CardView/ShowMissBallContaner");
        recap->SetActive(false);
        recap->SetLocalScale(1.0F);
        const auto cards = MakeCards(row.cards);
        area()->MovePanelToShowMissBallContaner();
        Step(1);
        EXPECT_EQ(recap->activeSelf(), row.gathered);
        EXPECT_FLOAT_EQ(recap->localScale().x, row.gathered ? 0.5F : 1.0F);
        for (const auto& card : cards) {
            EXPECT_EQ(card->node()->parent(), row.gathered ? recap : ui_.Find(kCards));
            EXPECT_FALSE(card->node()->Find("BingoButton")->activeSelf());
        }
    }
}

TEST_F(GameMainContentObjsTest, FindPanelSearchesAReorderedCopyAndFindPanelsKeepsIndexOrder) {
    const auto cards = MakeCards(4);
    cards[1]->SetPanelSate(PanelSate::Operation);
    cards[3]->SetPanelSate(PanelSate::Operation);
    const auto inPlay = [](const BingoPanelCtrl& card) { return card.panelSate() == PanelSate::Operation; };
    // Cards 1 and 3 fit. FindPanel takes the first in index order, 1; with the list reversed to 3,
    // 2, 1, 0 it takes 3. The reversal must not reach allPanels itself.
    EXPECT_EQ(Indexes(area()->FindPanels(inPlay)), (std::vector<int>{1, 3}));
    EXPECT_EQ(area()->FindPanel(inPlay)->index(), 1);
    EXPECT_EQ(area()->FindPanel(inPlay, [](auto& list) { std::ranges::reverse(list); })->index(), 3);
    EXPECT_EQ(Indexes(area()->allPanels), (std::vector<int>{0, 1, 2, 3}));
    // Without a match the reference is empty, and FindPanels given no condition returns an empty
    // list instead of failing.
    EXPECT_FALSE(area()->FindPanel(
        [](const BingoPanelCtrl& card) { return card.panelSate() == PanelSate::BingoError; }));
    EXPECT_TRUE(area()->FindPanels({}).empty());
}

TEST_F(GameMainContentObjsTest, TheSlotSpinLiftsTheCardsAndTheirBlockComesBackHalfASecondAfterIt) {
    // The game state at the moment the spin ends, and the state then expected of the card that the
    // spin froze.
    struct Case {
        GameState stateAtFinish;
        PanelSate frozenAfter;
    };
    // Once the round is over, a spin's end leaves the frozen cards out of play.
    for (const Case& row :
         {Case{GameState::Stop, PanelSate::Operation}, Case{GameState::GameOver, PanelSate::CantOpration}}) {
        SCOPED_TRACE(static_cast<int>(row.stateAtFinish));
        for (const auto& card : area()->allPanels) {
            plat::World::Instance().DestroyImmediate(card->node());
        }
        area()->allPanels.clear();
        const auto cards = MakeCards(2);
        cards[0]->SetPanelSate(PanelSate::Operation);
        cards[1]->SetPanelSate(PanelSate::BingoRight);
        const auto block = ui_.Find(kBlock);
        // Taken before the block changes parents, because it must look unmoved both when lifted
        // and when put back.
        const plat::Vector3 onScreen = block->position();
        const auto content = ui_.Find(std::string(kScreen) + "/Content");

        area()->ShowUseSlotTools(content);
        EXPECT_EQ(block->parent(), content);
        // As the last sibling the block is drawn over the rest of the content.
        EXPECT_EQ(block->GetSiblingIndex(), content->childCount() - 1);
        ExpectSamePlace(block->position(), onScreen);
        // Only the card in play is frozen; the one in BingoRight keeps its state now and after the
        // spin.
        EXPECT_EQ(cards[0]->panelSate(), PanelSate::CantOpration);
        EXPECT_EQ(cards[1]->panelSate(), PanelSate::BingoRight);

        KXSwapValue::gameState(row.stateAtFinish);
        area()->DoUseSloteToolsFinish();
        EXPECT_EQ(cards[0]->panelSate(), row.frozenAfter);
        EXPECT_EQ(cards[1]->panelSate(), PanelSate::BingoRight);
        // Half a second at 1/32 s a frame is 16, so these 15 frames leave the block lifted. The
        // next two bring it back: the sixteenth, and one because the delay may start a frame late.
        Step(static_cast<int>(GameMainContentObjsCtrl::kSlotParentBackSeconds / kStep) - 1);
        EXPECT_EQ(block->parent(), content);
        Step(2);
        EXPECT_EQ(block->parent(), ui_.Find(kArea));
        ExpectSamePlace(block->position(), onScreen);
        // Back to None, so that the next row does not begin in this row's state.
        KXSwapValue::gameState(GameState::None);
        Step(1);
    }
}

TEST_F(GameMainContentObjsTest, NothingOfTheSpinsEndRunsOnceTheScreenIsGone) {
    MakeCards(2);
    area()->ShowUseSlotTools(ui_.Find(std::string(kScreen) + "/Content"));
    // The screen is closed right after this, while the block's return is still half a second away.
    area()->DoUseSloteToolsFinish();
    UIManager::instance().Close(UITypeDefine::GameMain);
    // Cleared after the close, so that only messages from the second that follows count. The
    // block's return would fall due within it.
    console_.Clear();
    StepSeconds(1.0);
    EXPECT_EQ(console_.Count(plat::LogType::Error) + console_.Count(plat::LogType::Exception), 0U);
    EXPECT_FALSE(area());
}

} // namespace
} // namespace bingo::test
