// The claim effects the round screen's template holder plays on a card: their lengths, what they show,
// the prevent effect's flight, and how they look drawn.
#include "platform/testing/ScreenDrawing.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/TrailRenderer.h"
#include "round/RoundHooks.h"
#include "tests/round/CardsAreaFixture.h"
#include "toolkit/AttachDataExtention.h"

#include <functional>
#include <string>
#include <vector>

namespace bingo::test {
namespace {

using Kind = plat::RecordingAudioBackend::Kind;

// Plays the claim effects of the object behind prefabs() on a card, steps the world frame by frame
// and checks the nodes left on the card, the sounds played and the callbacks received. The tests
// share card_, the second of two cards made by the constructor, and calledBack_, which Record()
// fills with the card handed to each callback. The prevent effect takes its full course only when
// a bad-claim effect is already on the card, so its tests run ShowErrorAndFinish() first.
class GameMainPrefabsEffectsTest : public CardsAreaFixture {
protected:
    GameMainPrefabsEffectsTest() { card_ = MakeCards(2)[1]; }

    // Appends on every call, so the size of calledBack_ counts the callbacks and its entries tell
    // which card each was for. The callback captures this and must not outlive the fixture.
    [[nodiscard]] GameMainPrefabsCtrl::PanelCallback Record() {
        return [this](const plat::Ref<BingoPanelCtrl>& panel) { calledBack_.push_back(panel); };
    }
    // Reads the effect from the data attached to the card's node, not by name; an empty reference
    // means the card holds no bad-claim effect.
    [[nodiscard]] plat::Ref<plat::Node> ErrorEffectOf(const plat::Ref<BingoPanelCtrl>& card) const {
        return AttachDataExtention::GetData<plat::Ref<plat::Node>>(card->node(), GameMainPrefabsCtrl::eEOKey);
    }
    // 3.3 s lies just past the 3.2 s length of the bad-claim effect. The callback is empty, so
    // calledBack_ counts only what the test itself records.
    void ShowErrorAndFinish() {
        prefabs()->ShowBingoErrorEffect(card_, {});
        StepSeconds(3.3);
    }

    plat::Ref<BingoPanelCtrl> card_;
    std::vector<plat::Ref<BingoPanelCtrl>> calledBack_;
};

TEST_F(GameMainPrefabsEffectsTest, EachEffectCallsBackWithItsCardAfterItsLength) {
    struct Case {
        std::string name;
        double seconds;
        std::function<void()> start;
    };
    // The rows run in order on the same card. The prevent row plays a bad claim to its end inside
    // start, so those 3.3 s are over before the 0.9 s are counted.
    const std::vector<Case> cases{
        {"right", 2.3, [this] { prefabs()->ShowBingoRightEffect(card_, 2, Record()); }},
        {"bad claim", 3.2, [this] { prefabs()->ShowBingoErrorEffect(card_, Record()); }},
        {"prevent", 0.9,
         [this] {
             ShowErrorAndFinish();
             prefabs()->ShowBadBingoPrenventEffect(card_, Record());
         }},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        calledBack_.clear();
        row.start();
        // The effect ends in the frame holding its length; it starts in the frame after the call.
        Step(static_cast<int>(row.seconds / kStep));
        EXPECT_TRUE(calledBack_.empty());
        Step(2);
        ASSERT_EQ(calledBack_.size(), 1U);
        EXPECT_EQ(calledBack_.front(), card_);
        // Further frames would show a callback that fires more than once.
        Step(64);
        EXPECT_EQ(calledBack_.size(), 1U);
    }
}

TEST_F(GameMainPrefabsEffectsTest, TheRightEffectShowsTheRankBallOnlyForARankAndStaysOnTheCard) {
    struct Case {
        int rank;
        bool ball;
    };
    // 3 is a rank to show; 0 and -1 both stand for no rank and must leave the ball hidden.
    for (const Case& row : {Case{3, true}, Case{0, false}, Case{-1, false}}) {
        SCOPED_TRACE(row.rank);
        prefabs()->ShowBingoRightEffect(card_, row.rank, {});
        StepSeconds(2.4);
        const auto effect = card_->node()->Find("BingoRightEffect");
        ASSERT_TRUE(effect);
        EXPECT_TRUE(effect->activeSelf());
        EXPECT_EQ(effect->localPosition().y, card_->gridRect()->node()->localPosition().y);
        EXPECT_EQ(effect->Find("Cup/BlueBall")->activeSelf(), row.ball);
        if (row.ball) {
            EXPECT_EQ(effect->Find("Cup/BlueBall/Number")->GetComponent<plat::ui::Text>()->text(), "3");
        }
        EXPECT_NEAR(effect->Find("Cup")->localPosition().y, 63.9F, 1e-3);
        EXPECT_FLOAT_EQ(effect->Find("Cup")->GetComponent<plat::ui::CanvasGroup>()->alpha(), 1.0F);
        EXPECT_FLOAT_EQ(effect->Find("Bingo")->localScale().x, 1.0F);
        EXPECT_TRUE(effect->Find("Light")->activeSelf());
        // The finished effect stays on the card, so without this the next row's Find could return
        // the old one with the previous rank's ball.
        plat::World::Instance().DestroyImmediate(effect);
    }
    EXPECT_EQ(device_.Clips(Kind::OneShot), (std::vector<std::string>{"bingo", "bingo", "bingo"}));
}

TEST_F(GameMainPrefabsEffectsTest, TheBadClaimEffectIsKeptOnTheCardUnderItsKey) {
    prefabs()->ShowBingoErrorEffect(card_, {});
    StepSeconds(3.3);
    const auto effect = ErrorEffectOf(card_);
    ASSERT_TRUE(effect);
    EXPECT_EQ(effect->parent(), card_->node());
    EXPECT_NEAR(effect->Find("Heart")->localPosition().y, -27.0F, 1e-3);
    EXPECT_FLOAT_EQ(effect->Find("Heart")->GetComponent<plat::ui::CanvasGroup>()->alpha(), 1.0F);
    EXPECT_FLOAT_EQ(effect->Find("Wrong")->localScale().x, 1.0F);
    EXPECT_FLOAT_EQ(effect->Find("Tip")->localScale().x, 1.0F);
    EXPECT_TRUE(effect->Find("Light")->activeSelf());
    EXPECT_EQ(device_.Clips(Kind::OneShot), std::vector<std::string>{"bad_bingo"});
}

TEST_F(GameMainPrefabsEffectsTest,
       ThePreventEffectFliesFromTheDefendButtonWithItsTrailAndRemovesTheBadClaim) {
    ShowErrorAndFinish();
    // Held from before the flight, so that the end of the test can tell the node's destruction
    // apart from the removal of the card's data entry.
    const auto errorEffect = ErrorEffectOf(card_);
    prefabs()->ShowBadBingoPrenventEffect(card_, Record());
    const auto flyer = card_->node()->Find("UsePreventBingoEffectObj");
    ASSERT_TRUE(flyer);
    const auto defend =
        ui_.Find(std::string(kScreen) + "/Content/GameMainOprations/GameMainTopbar/DefendTools");
    EXPECT_NEAR(flyer->position().x, defend->position().x, 1e-3);
    EXPECT_NEAR(flyer->position().y, defend->position().y, 1e-3);
    const auto trail = flyer->GetComponent<plat::ui::TrailRenderer>();
    ASSERT_TRUE(trail);
    EXPECT_EQ(trail->sortingOrder(), GameMainPrefabsCtrl::kPreventTrailSortingOrder);
    EXPECT_FALSE(trail->enabled());
    // The trail must still be off three frames after the call and on after five; the frame between
    // is left open.
    Step(3);
    EXPECT_FALSE(trail->enabled());
    Step(2);
    EXPECT_TRUE(trail->enabled());
    // Only the last clip counts, because the bad claim has already played its own sound.
    EXPECT_EQ(device_.Clips(Kind::OneShot).back(), "power_light");
    StepSeconds(0.5);
    Step(1);
    EXPECT_NEAR(flyer->position().x, card_->node()->position().x, 1e-3);
    // Since the call, 0.8 s and six frames have now passed, which has to cover the effect's 0.9 s.
    StepSeconds(0.3);
    EXPECT_EQ(calledBack_.size(), 1U);
    EXPECT_FALSE(flyer);
    EXPECT_FALSE(errorEffect);
    EXPECT_FALSE(ErrorEffectOf(card_));
}

TEST_F(GameMainPrefabsEffectsTest, WithoutAHudTemplateOrABadClaimThePreventEffectStillEnds) {
    prefabs()->ShowBadBingoPrenventEffect(card_, Record()); // no bad-claim effect: at once
    EXPECT_EQ(calledBack_.size(), 1U);

    ShowErrorAndFinish();
    // With no template there is nothing to fly, yet the effect must keep its 0.9 s before it calls
    // back and removes the bad claim.
    RoundHooks::hud().usePreventBingoEffectObj = [] { return plat::Ref<plat::Node>(); };
    prefabs()->ShowBadBingoPrenventEffect(card_, Record());
    Step(static_cast<int>(0.9 / kStep));
    EXPECT_EQ(calledBack_.size(), 1U);
    Step(2);
    EXPECT_EQ(calledBack_.size(), 2U);
    EXPECT_FALSE(ErrorEffectOf(card_));
}

TEST_F(GameMainPrefabsEffectsTest, AnEffectOfACardThatIsGoneNeverCallsBack) {
    prefabs()->ShowBingoRightEffect(card_, 1, Record());
    prefabs()->ShowBingoErrorEffect(area()->allPanels[0], Record());
    StepSeconds(1.0);
    // After 1.0 s both effects, 2.3 s and 3.2 s long, are still running when the screen closes;
    // the 4.0 s that follow pass both ends.
    UIManager::instance().Close(UITypeDefine::GameMain);
    StepSeconds(4.0);
    EXPECT_TRUE(calledBack_.empty());
    EXPECT_EQ(console_.Count(plat::LogType::Exception), 0U);
}

// The two claim effects on the cards of the first page, and the recap of six cards, as a player sees them.
TEST_F(GameMainPrefabsEffectsTest, TheEffectsAndTheRecapAreDrawnWithAllTheirArt) {
    SetAllStates(area()->allPanels, PanelSate::Operation);
    prefabs()->ShowBingoErrorEffect(area()->allPanels[0], {});
    prefabs()->ShowBingoRightEffect(card_, 2, {});
    // Long enough for both effects to finish, so the picture shows their resting poses.
    StepSeconds(3.3);
    plat::test::ScreenDrawing screen;
    const auto findings = screen.DrawTo(plat::test::ScreenDrawing::PicturePath("w1-effects"));
    EXPECT_EQ(findings.blankArt, std::vector<std::string>{});
    EXPECT_EQ(findings.textOutside, std::vector<std::string>{});
}

TEST_F(GameMainPrefabsEffectsTest, TheRecapOfSixCardsIsDrawnInsideTheCardsArea) {
    for (const auto& card : area()->allPanels) {
        plat::World::Instance().DestroyImmediate(card->node());
    }
    // Destroying the nodes does not empty this list; the old entries must go before six new cards
    // are made, or the recap would meet destroyed cards.
    area()->allPanels.clear();
    MakeCards(6);
    SetAllStates(area()->allPanels, PanelSate::Operation);
    area()->MovePanelToShowMissBallContaner();
    Step(2);
    plat::test::ScreenDrawing screen;
    const auto findings = screen.DrawTo(plat::test::ScreenDrawing::PicturePath("w1-recap"));
    EXPECT_EQ(findings.blankArt, std::vector<std::string>{});
    EXPECT_EQ(findings.textOutside, std::vector<std::string>{});
}

} // namespace
} // namespace bingo::test
