/*
 * Checks the overlay that plays the card, reward, countdown and capture effects: what it shows,
 * which sounds it starts and on which frame a callback fires. The effect tests open the overlay
 * through Open, ask for an effect and advance time in frames of an eighth of a second. Deadlines
 * are pinned from both sides, with the callback still due one frame before and done one frame
 * later. Requests with nothing to show, or made while the same effect is up, are tested too,
 * because the effects differ in whether they call back then.
 */
#include "data/config/TableDataMannager.h"
#include "framework/ResourceManager.h"
#include "framework/UIManager.h"
#include "framework/UITypeDefine.h"
#include "platform/anim/AnimComponents.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Tweens.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/core/World.h"
#include "platform/io/AppPaths.h"
#include "platform/testing/ScreenDrawing.h"
#include "platform/testing/TestDriver.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "round/GameEffectManagerUICtrl.h"
#include "round/KXCommonFunction.h"
#include "round/RoundComponents.h"
#include "round/RoundHooks.h"
#include "tests/round/RoundFixture.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace bingo::test {
namespace {

using Kind = plat::RecordingAudioBackend::Kind;

constexpr const char* kOverlay = "Canvas/UIRoot/GameEffectManagerUI";
// The strings below are built from one another when the program starts, in the order they are
// declared, so each must stay below the one it uses.
const std::string kContent = std::string(kOverlay) + "/Content";
const std::string kCards = kContent + "/GetCardEffect";
const std::string kRewardTip = kContent + "/RewardTip";
const std::string kOk = kRewardTip + "/Content/Ok";
const std::string kCountdown = kContent + "/GameStartTime";
const std::string kFlash = kContent + "/CaptureScreen";

// Frames of the fixture's eighth of a second in s seconds.
constexpr int FramesIn(double seconds) {
    // The cast drops a fraction: 0.375 s gives 3 frames, but 0.3 s would give 2. Callers therefore
    // pass multiples of 0.125.
    return static_cast<int>(seconds / 0.125);
}

// The packaged overlay opened on the scene's canvas, with the packaged tables and sound on the recording
// device; the top bar answers every icon request (and so counts the flights) without an icon.
class GameEffectManagerTest : public RoundFixture {
protected:
    GameEffectManagerTest() {
        plat::AppPaths::SetStreamingAssetsPath(BINGO_SOURCE_ASSETS);
        plat::anim::RegisterAnimComponents();
        RegisterRoundComponents();
        plat::ui::Canvas::CreateSceneCanvas();
        TableDataMannager::instance().InitConfig();
        // The bar is captured by value, so the hook has its own reference once the constructor has
        // ended.
        const plat::Ref<plat::Node> bar = plat::World::Instance().CreateNode("TopBar");
        RoundHooks::topBar().instance = [bar] { return bar; };
        RoundHooks::topBar().GetIconByType = [this](ItemType type) {
            flights_.push_back(type);
            return plat::Ref<plat::Node>();
        };
    }

    // A frame runs between the request and the lookup, so that the overlay is in place when the
    // tests start using the reference.
    plat::Ref<GameEffectManagerUICtrl> Open() {
        GameEffectManagerUICtrl::Init();
        RunFrames(1);
        return GameEffectManagerUICtrl::instance();
    }

    // Goes by each child's own active flag, so a hidden parent makes no difference. The path must
    // exist, as the node found is used directly.
    [[nodiscard]] int ShownChildren(const std::string& path) const {
        const auto parent = ui_.Find(path);
        int shown = 0;
        for (int i = 0; i < parent->childCount(); ++i) {
            shown += parent->GetChild(i)->activeSelf() ? 1 : 0;
        }
        return shown;
    }

    [[nodiscard]] static plat::Ref<plat::Sprite> Picture() {
        return ResourceManager::instance().LoadMulitSprite("Sprite/AtlasSprite/", "GameEffects", "Figure1");
    }

    plat::RecordingAudioBackend& device_ = plat::AudioDevice::UseRecording();
    plat::ui::TestDriver ui_;
    std::vector<ItemType> flights_;
    int callbacks_ = 0;
};

// A second Init must leave the open overlay alone: the instance stays the same and the root holds
// one child of that name.
TEST_F(GameEffectManagerTest, OpensOnceWithEveryBoundChildFound) {
    const auto overlay = Open();
    GameEffectManagerUICtrl::Init();
    RunFrames(1);

    ASSERT_TRUE(overlay);
    EXPECT_EQ(GameEffectManagerUICtrl::instance(), overlay);
    int copies = 0;
    const auto uiRoot = UIManager::UIRoot();
    for (int i = 0; i < uiRoot->childCount(); ++i) {
        copies += uiRoot->GetChild(i)->name() == "GameEffectManagerUI" ? 1 : 0;
    }
    EXPECT_EQ(copies, 1);
    EXPECT_FALSE(ui_.IsActive(kCards));
    // Each effect once, so that every item binder binds its children.
    overlay->ShowCollectCard({CardReward(1, 0)}, {});
    overlay->ShowRewardTip("Refund", "Your bet is back", ItemType::Coin, 100, {});
    ASSERT_TRUE(ui_.Click(kOk));
    // The countdown comes back unstarted and plays as part of another sequence, so it is appended
    // to one.
    plat::anim::Tweens::CreateSequence()->Append(overlay->ShowGameStartTime());
    overlay->ShowCaptureScreen(Picture(), plat::Vector3{}, {});
    // Four seconds outlast the longest effects, which take three, so trouble in binding or playing
    // any of them has been logged by then.
    RunFrames(FramesIn(4.0));
    EXPECT_EQ(console_.Count(plat::LogType::Error), 0U);
    EXPECT_EQ(console_.Count(plat::LogType::Exception), 0U);

    GameEffectManagerUICtrl::Close();
    RunFrames(1);
    EXPECT_FALSE(GameEffectManagerUICtrl::instance());
}

TEST_F(GameEffectManagerTest, PopsUpTheFirstFourCardsForThreeSeconds) {
    const auto overlay = Open();
    // Five cards are asked for and four are shown. The third argument is the count on the card, 2
    // for the first.
    const std::vector<CardReward> cards{CardReward(1, 0, 2), CardReward(2, 8), CardReward(1, 1),
                                        CardReward(3, 2), CardReward(4, 0)};
    overlay->ShowCollectCard(cards, [this] { ++callbacks_; });

    EXPECT_TRUE(ui_.IsActive(kCards));
    EXPECT_EQ(ShownChildren(kCards), 4);
    const std::string first = kCards + "/CardItem/CardItemContent";
    EXPECT_EQ(ui_.Text(first + "/Name"), "Shell");
    EXPECT_EQ(ui_.Text(first + "/LevelName"), "Sunny Beach");
    EXPECT_EQ(ui_.Text(first + "/Count"), "2");
    const auto second = ui_.Find(kCards)->GetChild(1)->Find("CardItemContent");
    EXPECT_EQ(second->Find("Name")->GetComponent<plat::ui::Text>()->text(), "Candy House");
    EXPECT_EQ(second->Find("LevelName")->GetComponent<plat::ui::Text>()->text(), "Candy Town");

    // The sequence starts with the next frame.
    RunFrames(1 + FramesIn(3.0) - 1);
    // So far 1 + 24 - 1 = 24 frames have run: the starting one and 23 of the 24 that make three
    // seconds. The 25th hides the cards and calls back.
    EXPECT_EQ(callbacks_, 0);
    EXPECT_TRUE(ui_.IsActive(kCards));
    RunFrames(1);
    EXPECT_EQ(callbacks_, 1);
    EXPECT_FALSE(ui_.IsActive(kCards));
}

// A card request that cannot be shown still calls back, so a caller waiting on it can go on. This
// holds for an empty list and for a request made while cards are up.
TEST_F(GameEffectManagerTest, RefusedCardRequestsCallBackAtOnce) {
    const auto overlay = Open();
    int refused = 0;
    overlay->ShowCollectCard({}, [&refused] { ++refused; });
    EXPECT_EQ(refused, 1);
    EXPECT_FALSE(ui_.IsActive(kCards));

    overlay->ShowCollectCard({CardReward(1, 0)}, [this] { ++callbacks_; });
    RunFrames(FramesIn(2.0));
    overlay->ShowCollectCard({CardReward(5, 0), CardReward(5, 1)}, [&refused] { ++refused; });
    EXPECT_EQ(refused, 2);
    EXPECT_EQ(ShownChildren(kCards), 1);
    EXPECT_EQ(ui_.Text(kCards + "/CardItem/CardItemContent/Name"), "Shell");
    // The first popup keeps its own clock: 16 + 16 = 32 frames pass its 25. Had the refused
    // request restarted it, 16 + 25 = 41 would be needed.
    RunFrames(FramesIn(2.0));
    EXPECT_EQ(callbacks_, 1);
}

// A card without its album and level rows shows its count (and picture) only.
TEST_F(GameEffectManagerTest, ACardWithoutItsRowsShowsItsCountOnly) {
    const auto overlay = Open();
    overlay->ShowCollectCard({CardReward(99, 0, 3)}, {});

    const std::string card = kCards + "/CardItem/CardItemContent";
    EXPECT_EQ(ui_.Text(card + "/Name"), "");
    EXPECT_EQ(ui_.Text(card + "/LevelName"), "");
    EXPECT_EQ(ui_.Text(card + "/Count"), "3");
}

TEST_F(GameEffectManagerTest, TheRewardDialogConfirmsOncePerRequest) {
    const auto overlay = Open();
    int dropped = 0;
    overlay->ShowRewardTip(
        "Rewards", "For your patience",
        std::vector<ToolsItem>{ToolsItem(ItemType::Coin, 500), ToolsItem(ItemType::Diamond, 3)},
        [this] { ++callbacks_; });
    // Dropped while the first dialog is open and, unlike a refused card request, without calling
    // back.
    overlay->ShowRewardTip("Another", "Dropped", ItemType::Key, 1, [&dropped] { ++dropped; });

    EXPECT_EQ(ShownChildren(kRewardTip + "/Content/RewardItemList"), 2);
    EXPECT_EQ(ui_.Text(kRewardTip + "/Content/BackGround/Title"), "Rewards");
    EXPECT_EQ(ui_.Text(kRewardTip + "/Content/TipInfo"), "For your patience");
    EXPECT_EQ(ui_.Text(kRewardTip + "/Content/RewardItemList/RewardItem/RewardCount"), "500");
    EXPECT_EQ(device_.Clips(Kind::OneShot), std::vector<std::string>{"menu_open"});

    RunFrames(2);
    // The first tap must land. Whether the second does is left open, but it may neither send the
    // icons again nor bring another callback.
    ASSERT_TRUE(ui_.Click(kOk));
    ui_.Click(kOk);
    EXPECT_EQ(flights_, (std::vector<ItemType>{ItemType::Coin, ItemType::Diamond}));

    // The taps' frames take no time: the second after them ends with the eighth frame.
    RunFrames(FramesIn(1.0) - 1);
    EXPECT_EQ(callbacks_, 0);
    RunFrames(1);
    EXPECT_EQ(callbacks_, 1);
    EXPECT_EQ(device_.Clips(Kind::OneShot), (std::vector<std::string>{"menu_open", "menu_close"}));
    // The dialog outlives its callback by half a second: three frames keep it visible and the
    // fourth hides it.
    RunFrames(FramesIn(0.5) - 1);
    EXPECT_TRUE(ui_.IsActive(kRewardTip));
    RunFrames(1);
    EXPECT_FALSE(ui_.IsActive(kRewardTip));

    RunFrames(FramesIn(2.0));
    EXPECT_EQ(callbacks_, 1);
    EXPECT_EQ(dropped, 0);
    EXPECT_EQ(flights_.size(), 2U);
}

// Unlike an empty card list, an empty reward list is dropped without a callback, so a caller must
// not wait for one.
TEST_F(GameEffectManagerTest, AnEmptyRewardListShowsNoDialog) {
    const auto overlay = Open();
    overlay->ShowRewardTip("Rewards", "", std::vector<ToolsItem>{}, [this] { ++callbacks_; });
    RunFrames(FramesIn(2.0));
    EXPECT_FALSE(ui_.IsActive(kRewardTip));
    EXPECT_EQ(callbacks_, 0);
}

TEST_F(GameEffectManagerTest, TheCountdownLastsOneSecondPerFigureFromItsStartSound) {
    const auto overlay = Open();
    const auto countdown = overlay->ShowGameStartTime();

    EXPECT_FALSE(countdown->IsStarted());
    EXPECT_FALSE(ui_.IsActive(kCountdown));
    const auto round = plat::anim::Tweens::CreateSequence();
    round->AppendInterval(0.5F).Append(countdown);
    // One frame starts the outer sequence and four cover its 0.5 s interval, so the countdown
    // begins with the fifth. The times below count from there.
    RunFrames(1 + FramesIn(0.5));
    EXPECT_TRUE(ui_.IsActive(kCountdown));
    EXPECT_EQ(device_.Clips(Kind::OneShot), std::vector<std::string>{"go123"});

    // The time in seconds since the start sound, the index of the child looked at, and the scale
    // and alpha it must have then.
    struct Figure {
        double at;
        int figure;
        float scale;
        float alpha;
    };
    const auto figures = ui_.Find(kCountdown + "/GameStartNumbers");
    double elapsed = 0.0;
    // Halfway through its second a figure is opaque at normal size; by the end it has grown to
    // three times that and faded out. The last figure's end is not listed, since the whole
    // countdown is hidden on that frame.
    for (const Figure& step :
         {Figure{0.5, 0, 1.0F, 1.0F}, Figure{1.0, 0, 3.0F, 0.0F}, Figure{1.5, 1, 1.0F, 1.0F},
          Figure{2.0, 1, 3.0F, 0.0F}, Figure{2.5, 2, 1.0F, 1.0F}}) {
        SCOPED_TRACE(step.at);
        RunFrames(FramesIn(step.at - elapsed));
        elapsed = step.at;
        const auto figure = figures->GetChild(step.figure);
        EXPECT_FLOAT_EQ(figure->localScale().x, step.scale);
        EXPECT_FLOAT_EQ(figure->GetComponent<plat::ui::Image>()->color().a, step.alpha);
    }
    // From 2.5 s to 3.0 s there are four frames: three leave the countdown up, the fourth hides it
    // and completes the outer sequence with it.
    RunFrames(FramesIn(3.0 - elapsed) - 1);
    EXPECT_TRUE(ui_.IsActive(kCountdown));
    RunFrames(1);
    EXPECT_FALSE(ui_.IsActive(kCountdown));
    EXPECT_TRUE(round->IsComplete());
}

TEST_F(GameEffectManagerTest, TheCaptureFlashShrinksIntoItsPlaceAndCallsBackOnce) {
    const auto overlay = Open();
    const plat::Vector3 savePos{-400.0F, 250.0F, 0.0F};
    // Counts callbacks of the two requests that are not shown, one without a picture and one made
    // during a flash. Neither may call back.
    int refused = 0;
    overlay->ShowCaptureScreen({}, savePos, [&refused] { ++refused; });
    EXPECT_FALSE(ui_.IsActive(kFlash));

    overlay->ShowCaptureScreen(Picture(), savePos, [this] { ++callbacks_; });
    overlay->ShowCaptureScreen(Picture(), plat::Vector3{}, [&refused] { ++refused; });
    EXPECT_TRUE(ui_.IsActive(kFlash));
    EXPECT_EQ(device_.Clips(Kind::OneShot), std::vector<std::string>{"makephoto"});

    // Light 0.3 s, pause 0.2 s, shrink 0.5 s: the sequence starts with the next frame.
    RunFrames(1 + FramesIn(1.0) - 1);
    // Eight frames have run, the starting one and 7 of the 8 that make 0.3 + 0.2 + 0.5 = 1 s. The
    // ninth ends the flash.
    EXPECT_EQ(callbacks_, 0);
    RunFrames(1);
    EXPECT_EQ(callbacks_, 1);
    EXPECT_FALSE(ui_.IsActive(kFlash));
    // The place of the accepted request counts; the ignored one asked for the origin.
    const auto capture = ui_.Find(kFlash + "/Capture");
    EXPECT_EQ(capture->position(), savePos);
    EXPECT_FLOAT_EQ(capture->localScale().x, 0.0F);

    RunFrames(FramesIn(2.0));
    EXPECT_EQ(callbacks_, 1);
    EXPECT_EQ(refused, 0);
}

// The effects' delays belong to the overlay: once it is gone, none of them runs.
TEST_F(GameEffectManagerTest, NothingRunsAfterTheOverlayIsClosed) {
    const auto overlay = Open();
    // Three effects are left under way, with callbacks due after three seconds, one and one. The
    // 32 frames run below outlast them all, so a surviving delay would be counted.
    overlay->ShowCollectCard({CardReward(1, 0)}, [this] { ++callbacks_; });
    overlay->ShowRewardTip("Rewards", "", ItemType::Coin, 10, [this] { ++callbacks_; });
    ASSERT_TRUE(ui_.Click(kOk));
    overlay->ShowCaptureScreen(Picture(), plat::Vector3{}, [this] { ++callbacks_; });

    GameEffectManagerUICtrl::Close();
    RunFrames(FramesIn(4.0));
    EXPECT_EQ(callbacks_, 0);
    EXPECT_FALSE(GameEffectManagerUICtrl::instance());
    EXPECT_EQ(console_.Count(plat::LogType::Exception), 0U);
}

// The summary the round ends with opens by its screen entry; its controller is the post-round screens' and
// is not registered here, so the template opens without it.
TEST_F(GameEffectManagerTest, TheSummaryOpensByItsScreenEntry) {
    UIManager::instance().OpenUI(UITypeDefine::SummaryUI);
    RunFrames(1);

    EXPECT_TRUE(ui_.IsActive("Canvas/UIRoot/SummaryUI/Content"));
    EXPECT_EQ(ui_.Text("Canvas/UIRoot/SummaryUI/Content/ContentBackground/BackgroundTitle/Title"),
              "Round Over");
    EXPECT_EQ(console_.Count(plat::LogType::Exception), 0U);
}

// The collect animation's effect objects of the three items that have one.
TEST_F(GameEffectManagerTest, TheToolEffectsLoadWithTheirArt) {
    for (const ItemType type : {ItemType::CoinTool, ItemType::DiamondTool, ItemType::RapidyPower}) {
        SCOPED_TRACE(static_cast<int>(type));
        const auto effect = KXCommonFunction::LoadToolsAniPrefab(type);
        ASSERT_TRUE(effect);
        const auto glow = effect->Find("Glow");
        ASSERT_TRUE(glow);
        EXPECT_TRUE(glow->GetComponent<plat::ui::Image>()->sprite());
        EXPECT_TRUE(glow->GetComponent<plat::anim::Animation>()->playAutomatically());
    }
    // An item without an effect of its own gives an empty reference and logs no error.
    EXPECT_FALSE(KXCommonFunction::LoadToolsAniPrefab(ItemType::BingoTool));
    EXPECT_EQ(console_.Count(plat::LogType::Error), 0U);
}

// Each effect drawn as a player sees it once its opening has played: art where the template has art, every
// label inside its rectangle.
TEST_F(GameEffectManagerTest, EachEffectDrawsWhole) {
    using Show = std::function<void(GameEffectManagerUICtrl&)>;
    // The seconds say how long the effect runs before it is drawn; they must end after its opening
    // and before it leaves.
    struct Case {
        const char* effect;
        Show show;
        double seconds;
    };
    // The first frame only starts a sequence. The countdown's 0.625 s is thus 1 + 4 frames, 0.5 s
    // in, with its first figure opaque at normal size; the capture's 0.375 s is 1 + 2 frames, 0.25
    // s into its 0.3 s of light.
    const std::vector<Case> cases{
        {"cards",
         [](GameEffectManagerUICtrl& overlay) {
             overlay.ShowCollectCard(
                 {CardReward(1, 8, 2), CardReward(2, 1), CardReward(7, 3), CardReward(8, 0)}, {});
         },
         1.0},
        {"rewards",
         [](GameEffectManagerUICtrl& overlay) {
             overlay.ShowRewardTip("Bet refund", "The round did not start: your bet is back.",
                                   std::vector<ToolsItem>{ToolsItem(ItemType::Coin, 1500),
                                                          ToolsItem(ItemType::Diamond, 12),
                                                          ToolsItem(ItemType::AutoSelect1, 2)},
                                   {});
         },
         1.0},
        {"countdown",
         [](GameEffectManagerUICtrl& overlay) {
             plat::anim::Tweens::CreateSequence()->Append(overlay.ShowGameStartTime());
         },
         0.625},
        {"capture",
         [](GameEffectManagerUICtrl& overlay) { overlay.ShowCaptureScreen(Picture(), plat::Vector3{}, {}); },
         0.375},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.effect);
        const auto overlay = Open();
        test.show(*overlay);
        RunFrames(FramesIn(test.seconds));

        plat::test::ScreenDrawing screen;
        const auto findings = screen.DrawTo(
            plat::test::ScreenDrawing::PicturePath(std::string("GameEffectManagerUI-") + test.effect));
        EXPECT_EQ(findings.blankArt, std::vector<std::string>{});
        EXPECT_EQ(findings.textOutside, std::vector<std::string>{});
        // Closed before the next case opens it anew; otherwise Init would keep this overlay with
        // its effect still up.
        GameEffectManagerUICtrl::Close();
        RunFrames(1);
    }
}

} // namespace
} // namespace bingo::test
