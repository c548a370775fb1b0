/*
 * Plays the lobby screen without a display: tests click objects by their canvas path, let
 * simulated time pass and then compare balances, saved events, sent messages and open windows.
 * They follow the privacy question, refunds of pending bets, the choice of a room, rewarded videos
 * and the start-up pop-ups. Several of these checks run as the lobby opens, so a test often opens
 * it once to have a player, prepares the state and then reopens it. Time limits are tried from
 * both sides, just before the limit and just past it.
 */
#include "session/DatingUICtrl.h"

#include "LobbyTestSupport.h"
#include "data/net/NetMessage.h"
#include "data/player/KXDataManager.h"
#include "data/player/KXPlayer.h"
#include "data/player/KXSwapValue.h"
#include "data/player/SyncCode.h"
#include "data/storage/AccountDataManager.h"
#include "data/storage/CanSaveEventManager.h"
#include "framework/AppConfigs.h"
#include "framework/GamePlayPosManager.h"
#include "framework/MessageManger.h"
#include "framework/ProjectConstString.h"
#include "framework/ProjectMessage.h"
#include "framework/SampleDataKey.h"
#include "platform/core/Application.h"
#include "platform/core/LocalDateTime.h"
#include "platform/core/WallClock.h"
#include "platform/device/Keyboard.h"
#include "platform/device/UrlOpener.h"
#include "platform/io/PreferenceStore.h"
#include "platform/ui/Image.h"
#include "round/GameEffectManagerUICtrl.h"
#include "session/QuitUICtrl.h"
#include "session/SessionHooks.h"

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace bingo::test {
namespace {

using Ticks = std::int64_t;

// Full paths from the canvas root; they have to match the scene's object names letter by letter,
// odd spellings included, or Find and Click miss their target.
constexpr const char* kRewardTip = "Canvas/UIRoot/GameEffectManagerUI/Content/RewardTip";
constexpr const char* kRewardTipTitle =
    "Canvas/UIRoot/GameEffectManagerUI/Content/RewardTip/Content/BackGround/Title";
constexpr const char* kRewardTipInfo = "Canvas/UIRoot/GameEffectManagerUI/Content/RewardTip/Content/TipInfo";
constexpr const char* kRewardTipList =
    "Canvas/UIRoot/GameEffectManagerUI/Content/RewardTip/Content/RewardItemList";
constexpr const char* kRewardTipOk = "Canvas/UIRoot/GameEffectManagerUI/Content/RewardTip/Content/Ok";
constexpr const char* kEarn = "Canvas/UIRoot/DaTingUI/Content/OtherPart/OtherPartEarn";
constexpr const char* kEarnText =
    "Canvas/UIRoot/DaTingUI/Content/OtherPart/OtherPartEarn/Icon/EarnRewardText";
constexpr const char* kFriends = "Canvas/UIRoot/DaTingUI/Content/OtherPart/OtherPartFriends";
constexpr const char* kNewMessageTip =
    "Canvas/UIRoot/DaTingUI/Content/OtherPart/OtherPartFriends/NewMessageTip";
constexpr const char* kToumanentTime = "Canvas/UIRoot/DaTingUI/Content/OtherPart/Toumanent/ToumanentTime";
constexpr const char* kRatePrompt = "Canvas/UIRoot/RateGameUI2";
constexpr const char* kDailySpin = "Canvas/UIRoot/DailySpinUI";
constexpr const char* kFriendsWindow = "Canvas/UIRoot/FriendsUI";
// The reward dialog flies its items for a second before it answers; a flight lands within that time too.
constexpr double kRewardTipAnswerSeconds = 1.5;
constexpr double kRewardFlightSeconds = 1.5;

// A snapshot of the balances that refunds and videos raise. Tests take one before and one after
// and compare the difference, so they do not depend on what a new player starts with.
struct Wallet {
    std::int64_t coins = 0;
    std::int64_t diamonds = 0;
    std::int32_t hints = 0;
    std::int32_t keys = 0;
    std::int32_t powerUps = 0;

    // The values are matched to the fields by position, so reordering the fields without this list
    // would swap balances without a compile error.
    static Wallet Now() {
        return {PlayerData::i()->coinCount, PlayerData::i()->diamonCount,
                KXDataManager::GetToolsCount(ItemType::HitNumber), KXPlayer::i()->keyCount,
                KXDataManager::GetAllToolsCount()};
    }
};

class LobbyTest : public LobbyFixture {
protected:
    // Saves the event that the lobby later turns into a refund: b holds the gems, a the auto-daub
    // and h the hint. Nothing is taken from the wallet here, so a refund shows up as a plain gain
    // over a snapshot taken before it.
    static void AddPendingBet(int gems, bool autoDaub, bool hint) {
        const JsonObject data{{"b", gems}, {"a", autoDaub}, {"h", hint}};
        CanSaveEventManager::instance().AddEvent(DatingUICtrl::kBetBackEventType,
                                                 MiniJsonExtensions::ToJson(data), true);
    }
    [[nodiscard]] static bool BetPending() {
        return CanSaveEventManager::instance().CheckHaveEvent(DatingUICtrl::kBetBackEventType);
    }

    // The shown items of the reward dialog: icon and count, in order.
    [[nodiscard]] std::vector<std::pair<std::string, std::string>> RewardTipItems() const {
        std::vector<std::pair<std::string, std::string>> items;
        const auto list = ui_.Find(kRewardTipList);
        for (int i = 0; i < list->childCount(); ++i) {
            const auto item = list->GetChild(i);
            // The list can hold item objects that are switched off; counting those would report
            // rewards the player does not see.
            if (item->activeSelf()) {
                const auto icon = item->Find("RewardIcon")->GetComponent<plat::ui::Image>()->sprite();
                items.emplace_back(icon ? icon->name() : "",
                                   item->Find("RewardCount")->GetComponent<plat::ui::Text>()->text());
            }
        }
        return items;
    }

    [[nodiscard]] std::size_t WealthUploads() const {
        std::size_t uploads = 0;
        for (const std::string& text : SentTexts(NetMessage::PlayerDataRealTimeSync)) {
            // One message kind carries several sync types, so the type inside the JSON decides.
            // The total runs over the whole log of sent texts, which is why callers compare it
            // with an earlier reading.
            uploads += MiniJsonExtensions::GetInt(MiniJsonExtensions::DecodeJson(text), "SyncType") ==
                               SyncCode::wealthChange
                           ? 1
                           : 0;
        }
        return uploads;
    }

    void ConfirmRewardTip() {
        ASSERT_TRUE(ui_.Click(kRewardTipOk));
        // The reward is credited when the dialog answers and not at the click, so balances may be
        // read only after this wait.
        Pump(kRewardTipAnswerSeconds);
    }

    // The first room row open at level 1, and the first locked one.
    [[nodiscard]] static GameLevelConfig Row(bool open) {
        for (const GameLevelConfig& row : *KXDataManager::GetAllLevelConfig()) {
            // With open false, a row unlocked at level 5 gives (5 <= 1) == false, which holds, so
            // that row is returned; a row unlocked at level 1 is passed over. The caller gets a
            // copy it may change.
            if ((row.unLockLevel <= 1) == open) {
                return row;
            }
        }
        // Ends the test with an error when the configuration has no row of the wanted kind, so no
        // test goes on with a made-up room.
        throw std::logic_error("no such room row");
    }
};

// ---- privacy

TEST_F(LobbyTest, TheFirstOpeningAsksForPrivacyThenEveryOpeningGoesOnToThePopUps) {
    // The daily spin query serves as the sign that the start-up checks ran. It answers false so
    // that no spin window opens and gets in the way.
    int checks = 0;
    SessionHooks::dailySpin().CheckCanFreepin = [&checks] {
        ++checks;
        return false;
    };
    // The second argument leaves the privacy question unanswered, which is what brings up the
    // welcome window.
    OpenLobby(true, false);
    ASSERT_TRUE(ui_.IsActive(kWelcome));

    ASSERT_TRUE(ui_.Click(kAccept));
    // The acceptance counts from the click, while the window itself stays until its finishing time
    // is over.
    EXPECT_TRUE(WelcomeUICtrl::isAcceptPrivate());
    Pump(WelcomeUICtrl::kFinishSeconds - kFrameSeconds);
    EXPECT_TRUE(ui_.Find(kWelcome));
    Pump(kFrameSeconds);
    EXPECT_FALSE(ui_.Find(kWelcome));
    // The delay before the checks starts when the welcome window has gone, not when the lobby
    // opened: one frame short of it nothing has run yet.
    Pump(DatingUICtrl::kCheckThingsDelaySeconds - kFrameSeconds);
    EXPECT_EQ(checks, 0);
    Pump(kFrameSeconds);
    EXPECT_EQ(checks, 1);

    ReopenLobby();
    EXPECT_FALSE(ui_.Find(kWelcome));
    // With no question to answer, the same delay counts from the opening itself.
    Pump(DatingUICtrl::kCheckThingsDelaySeconds);
    EXPECT_EQ(checks, 2);
}

TEST_F(LobbyTest, ThePrivacyLinksReachTheUrlOpener) {
    OpenLobby(true, false);
    // Cleared first, so the list compared below holds the two clicks of this test in their order.
    plat::UrlOpener::Reset();
    ASSERT_TRUE(ui_.Click(std::string(kWelcome) + "/Content/Terms"));
    ASSERT_TRUE(ui_.Click(std::string(kWelcome) + "/Content/privacy"));
    EXPECT_EQ(plat::UrlOpener::opened(), (std::vector<std::string>{ProjectConstString::TermHttpUrl(),
                                                                   ProjectConstString::PrivacyPolicyUrl()}));
    // Reading the linked pages is no answer, so the question stays up.
    EXPECT_TRUE(ui_.IsActive(kWelcome));
}

// Both answers that end the app write what changed in memory only (here an answered rate prompt).
class QuittingAnswerTest : public LobbyTest, public ::testing::WithParamInterface<bool> {};

TEST_P(QuittingAnswerTest, SavesTheDocumentsBeforeTheEnd) {
    const bool viaPrivacy = GetParam();
    OpenLobby(true, !viaPrivacy);
    // Set straight in memory with no save of its own, so the value can reach storage only through
    // the quitting path.
    PlayerData::i()->rateGameSate = 2;
    // Copied now, because the account has to be opened again by this id after the client has
    // stopped.
    const std::string uniqueId = PlayerData::i()->uniqueId;
    if (viaPrivacy) {
        ASSERT_TRUE(ui_.Click(std::string(kWelcome) + "/Content/Close"));
    } else {
        plat::Keyboard::PostKeyPress(plat::KeyCode::Escape);
        // The wait lets the time for a second press run out, so Escape counts as a single press,
        // and leaves time for the quit window before its button is clicked.
        Pump(GamePlayPosManager::kDoublePressInterval + QuitUICtrl::kCloseSeconds);
        ASSERT_TRUE(ui_.Click(kQuitYes));
        Pump(QuitUICtrl::kCloseSeconds);
    }
    PumpFrames(1);
    EXPECT_TRUE(plat::Application::isQuitRequested());
    StopClient();

    // Closing the privacy window must not pass for consent, so the key stays at 0; the other way
    // started with the question already accepted and finds 1.
    EXPECT_EQ(plat::PreferenceStore::Shared().GetInt(WelcomeUICtrl::kAcceptPrivateKey, 0),
              viaPrivacy ? 0 : 1);
    // Reads the stored documents back under the same id, so the 2 below comes from storage and not
    // from the stopped client's memory.
    AccountDataManager::Init(uniqueId);
    EXPECT_EQ(PlayerData::i()->rateGameSate, 2);
}

INSTANTIATE_TEST_SUITE_P(Answers, QuittingAnswerTest, ::testing::Values(true, false),
                         [](const auto& test) { return test.param ? "PrivacyClose" : "QuitYes"; });

// ---- refund of a bet paid for a round that never ran

struct RefundCase {
    const char* name;
    int gems;
    bool autoDaub;
    bool hint;
    // The expected rows of the dialog as icon name and count text, in the order they are
    // displayed.
    std::vector<std::pair<std::string, std::string>> shown;
};

class RefundTest : public LobbyTest, public ::testing::WithParamInterface<RefundCase> {};

TEST_P(RefundTest, TheTipListsTheRefundAndOkCreditsItOnce) {
    const RefundCase& refund = GetParam();
    OpenLobby();
    // Added while the lobby is already open, so it is noticed at the reopening below and the
    // snapshot comes before any credit.
    AddPendingBet(refund.gems, refund.autoDaub, refund.hint);
    const Wallet before = Wallet::Now();
    const std::size_t uploads = WealthUploads();
    ReopenLobby();

    ASSERT_TRUE(ui_.IsActive(kRewardTip));
    EXPECT_EQ(ui_.Text(kRewardTipTitle), "Refund");
    EXPECT_EQ(ui_.Text(kRewardTipInfo), "Have been returned to your account!");
    EXPECT_EQ(RewardTipItems(), refund.shown);
    EXPECT_EQ(Wallet::Now().diamonds, before.diamonds) << "nothing before Ok";
    // The event outlives the display of the dialog; removing it earlier would lose the refund if
    // the app ended before Ok.
    EXPECT_TRUE(BetPending());

    ConfirmRewardTip();
    const Wallet after = Wallet::Now();
    EXPECT_EQ(after.diamonds, before.diamonds + refund.gems);
    // Auto-daub is paid back in coins and a hint as the tool itself: the first case adds 30
    // diamonds, 1000 coins and 1 hint, the second 30 diamonds and nothing else.
    EXPECT_EQ(after.coins, before.coins + (refund.autoDaub ? DatingUICtrl::kBetBackAutoDaubCoins : 0));
    EXPECT_EQ(after.hints, before.hints + (refund.hint ? 1 : 0));
    // The whole refund goes to the server in a single wealth message, even when it credits three
    // kinds of reward.
    EXPECT_EQ(WealthUploads(), uploads + 1);
    EXPECT_FALSE(BetPending());

    ReopenLobby();
    EXPECT_FALSE(ui_.IsActive(kRewardTip));
}

INSTANTIATE_TEST_SUITE_P(
    Bets, RefundTest,
    ::testing::Values(
        RefundCase{
            "AutoDaubAndHint", 30, true, true, {{"Coin", "1000"}, {"Diamond", "30"}, {"HitNumber", "1"}}},
        RefundCase{"GemsAlone", 30, false, false, {{"Diamond", "30"}}}),
    [](const auto& test) { return test.param.name; });

// The test compares the sum, 10 + 20 = 30, and so leaves open which bet comes back first.
TEST_F(LobbyTest, TwoPendingBetsAreRefundedOnePerOpening) {
    OpenLobby();
    AddPendingBet(10, false, false);
    AddPendingBet(20, false, false);
    const Wallet before = Wallet::Now();
    ReopenLobby();
    ASSERT_TRUE(ui_.IsActive(kRewardTip));
    // The first dialog has to be answered before the reopening, since a tip still up would turn
    // the second refund away.
    ConfirmRewardTip();
    ReopenLobby();
    ASSERT_TRUE(ui_.IsActive(kRewardTip));
    ConfirmRewardTip();
    EXPECT_EQ(Wallet::Now().diamonds, before.diamonds + 30);
    ReopenLobby();
    EXPECT_FALSE(ui_.IsActive(kRewardTip));
}

TEST_F(LobbyTest, ARefundRefusedByATipAlreadyUpIsOfferedAtTheNextOpeningAndPaidOnce) {
    OpenLobby();
    // Occupies the one reward dialog. The gift is a key, so it cannot disturb the diamond count
    // compared at the end.
    GameEffectManagerUICtrl::instance()->ShowRewardTip("Gift", "For you", ItemType::Key, 1, {});
    AddPendingBet(30, false, false);
    const Wallet before = Wallet::Now();
    ReopenLobby();
    // The reopening neither replaced the gift nor used up the bet, which waits for a free dialog.
    EXPECT_EQ(ui_.Text(kRewardTipTitle), "Gift");
    EXPECT_TRUE(BetPending());
    ConfirmRewardTip();

    ReopenLobby();
    EXPECT_EQ(ui_.Text(kRewardTipTitle), "Refund");
    ConfirmRewardTip();
    ReopenLobby();
    EXPECT_FALSE(ui_.IsActive(kRewardTip));
    EXPECT_EQ(Wallet::Now().diamonds, before.diamonds + 30);
}

TEST_F(LobbyTest, ARefundNotConfirmedBeforeTheEndIsOfferedAtTheNextStartAndPaidOnce) {
    OpenLobby();
    AddPendingBet(30, false, false);
    const Wallet before = Wallet::Now();
    ReopenLobby();
    ASSERT_EQ(ui_.Text(kRewardTipTitle), "Refund");

    // The client goes down with the dialog unanswered, so the pending bet has to be found again in
    // what was saved.
    RestartClient();
    // After a restart the lobby comes up through the normal start, so the test waits for it
    // instead of opening it.
    ASSERT_TRUE(PumpUntil([this] { return LobbyOpen(); }, kLobbyLimitSeconds));
    PumpFrames(1);
    ASSERT_TRUE(ui_.IsActive(kRewardTip));
    EXPECT_EQ(ui_.Text(kRewardTipTitle), "Refund");
    ConfirmRewardTip();
    ReopenLobby();
    EXPECT_FALSE(ui_.IsActive(kRewardTip));
    EXPECT_EQ(Wallet::Now().diamonds, before.diamonds + 30);
}

// ---- room choice

TEST_F(LobbyTest, OfflineARoomOpensTheWaitingRoomAtOnceWithoutAMessage) {
    OpenLobby(false);
    const GameLevelConfig row = Row(true);
    Lobby()->OnSelectLevel(row);
    PumpFrames(1);
    EXPECT_TRUE(ui_.Find(kWaitingRoom));
    EXPECT_FALSE(ui_.Find(kLobby));
    // The waiting room learns the chosen level through this shared value, as no server reply names
    // it offline.
    EXPECT_EQ(KXSwapValue::nowRounderPlayLevel, row.level);
    EXPECT_TRUE(SentTexts(NetMessage::PlayerInOutRoom).empty());
}

TEST_F(LobbyTest, ALockedRoomDoesNothingUnlessEveryRoomIsOpenForTheChoice) {
    OpenLobby();
    const GameLevelConfig locked = Row(false);
    Lobby()->OnSelectLevel(locked);
    // A full second passes so that a request or a room change made with a delay would still be
    // caught.
    Pump(1.0);
    EXPECT_TRUE(SentTexts(NetMessage::PlayerInOutRoom).empty());
    EXPECT_TRUE(ui_.Find(kLobby));

    // The flag is read at the moment of the choice: the lobby that just refused this row accepts
    // it without being reopened.
    AppConfigs::IsOpenLevel = true;
    Lobby()->OnSelectLevel(locked);
    EXPECT_EQ(SentTexts(NetMessage::PlayerInOutRoom).size(), 1U);
}

TEST_F(LobbyTest, OnlineTheServerSeatsThePlayerAndTheStateReplyOpensTheRoom) {
    OpenLobby();
    const GameLevelConfig row = Row(true);
    Lobby()->OnSelectLevel(row);
    // The spinner is up before any frame has run, so it covers the whole time until the server
    // answers.
    EXPECT_TRUE(ui_.IsActive(kSpinner));
    EXPECT_EQ(ui_.Text(kSpinnerText), DatingUICtrl::kJoinRoomWaitText);
    ASSERT_TRUE(PumpUntil([this] { return static_cast<bool>(ui_.Find(kWaitingRoom)); }, 2.0));

    const auto entry = Sent(NetMessage::PlayerInOutRoom);
    ASSERT_TRUE(entry);
    // Both objects are turned into text, which compares names, values and their order in one go.
    EXPECT_EQ(
        MiniJsonExtensions::ToJson(*entry),
        MiniJsonExtensions::ToJson(JsonObject{{"Code", 1}, {"Reconnect", false}, {"GameLevel", row.level}}));
    // A granted seat is followed by two requests, one for the players and one for the round; the
    // room opens on the reply to the latter.
    EXPECT_EQ(SentTexts(NetMessage::GetAllBingoPlayer).size(), 1U);
    EXPECT_EQ(SentTexts(NetMessage::GetRounderAllInfo), std::vector<std::string>{""});
    EXPECT_FALSE(ui_.IsActive(kSpinner));
    EXPECT_FALSE(ui_.Find(kLobby));
}

TEST_F(LobbyTest, ARefusedSeatHidesTheSpinnerAndTheLobbyStays) {
    OpenLobby();
    // Starts from an open row so that the lobby's own unlock check passes and the refusal has to
    // come from the server.
    GameLevelConfig unknown = Row(true);
    unknown.level = 999; // no such room on the server
    Lobby()->OnSelectLevel(unknown);
    Pump(kFrameSeconds);
    EXPECT_FALSE(ui_.IsActive(kSpinner));
    EXPECT_TRUE(SentTexts(NetMessage::GetRounderAllInfo).empty());
    EXPECT_TRUE(ui_.Find(kLobby));
}

TEST_F(LobbyTest, AnInRoomStateReplyDuringAnEntryReplacesTheRoundButOpensNoRoom) {
    OpenLobby();
    // Holding back the real reply keeps the entry pending, so the reply passed in by hand below is
    // the one that ends it.
    SilenceReplies(NetMessage::GetRounderAllInfo, true);
    Lobby()->OnSelectLevel(Row(true));
    Pump(kFrameSeconds);
    ASSERT_EQ(SentTexts(NetMessage::GetRounderAllInfo).size(), 1U);
    ASSERT_TRUE(ui_.IsActive(kSpinner));

    Lobby()->GetRounderAllInfo(NetMessage::GetRounderAllInfo,
                               R"({"Code":1,"Type":1,"Msg":{"RounderTimes":7}})");
    EXPECT_EQ(KXSwapValue::nowRounderData.RounderTimes, 7);
    EXPECT_FALSE(ui_.IsActive(kSpinner));
    // The extra frame gives a delayed opening the chance to show itself before its absence is
    // checked.
    PumpFrames(1);
    EXPECT_FALSE(ui_.Find(kWaitingRoom));
    EXPECT_TRUE(ui_.Find(kLobby));
}

TEST_F(LobbyTest, WithoutAReplyTheSpinnerGoesAfterFifteenSeconds) {
    OpenLobby();
    SilenceReplies(NetMessage::PlayerInOutRoom, true);
    Lobby()->OnSelectLevel(Row(true));
    // One second before the limit the spinner must still turn. The next wait goes a frame past the
    // limit, so rounding in the summed frame times does not decide the result.
    Pump(DatingUICtrl::kJoinRoomWaitSeconds - 1.0);
    EXPECT_TRUE(ui_.IsActive(kSpinner));
    Pump(1.0 + kFrameSeconds);
    EXPECT_FALSE(ui_.IsActive(kSpinner));
    EXPECT_TRUE(ui_.Find(kLobby));
}

// ---- rewarded videos

class LobbyVideoTest : public LobbyTest {
protected:
    // The clock stands still for the whole test, so a video window begins exactly at start_ and
    // its end can be calculated. The destructor gives the system clock back to later tests.
    LobbyVideoTest() { plat::WallClock::SetFixedNow(start_); }
    ~LobbyVideoTest() override { plat::WallClock::UseSystemNow(); }

    // Watches the offered video; with a top bar the reward lands when its flight ends.
    void Watch() {
        // The button has to be on offer before the click, so a missing offer is reported here and
        // not as a missing reward.
        ASSERT_TRUE(ui_.IsActive(kEarn));
        ASSERT_TRUE(ui_.Click(kEarn));
        Pump(kRewardFlightSeconds);
    }

    const Ticks start_ = plat::LocalDateTime{.year = 2026, .month = 3, .day = 1, .hour = 12}.ToTicks();
};

TEST_F(LobbyVideoTest, ThreeVideosPayDiamondPowerAndKeyThenTheNextWindowStartsAtALaterOpening) {
    OpenLobby();
    EXPECT_FALSE(ui_.IsActive(kEarn)) << "no video loaded yet";
    ads().videoReady = true;
    PumpFrames(1);
    EXPECT_EQ(ui_.Text(kEarnText), "View an ad earn 1 Diamond");

    // One snapshot serves all three videos, because each of them raises a different balance.
    Wallet before = Wallet::Now();
    Watch();
    EXPECT_EQ(Wallet::Now().diamonds, before.diamonds + 1);
    EXPECT_EQ(ui_.Text(kEarnText), "View an ad earn 1 Power");
    Watch();
    EXPECT_EQ(Wallet::Now().powerUps, before.powerUps + 1);
    EXPECT_EQ(ui_.Text(kEarnText), "View an ad earn 1 Key");
    Watch();
    EXPECT_EQ(Wallet::Now().keys, before.keys + 1);
    EXPECT_EQ(AccountDataManager::GetInt(DatingUICtrl::kVideoCountKey, 0), 3);
    PumpFrames(2);
    EXPECT_FALSE(ui_.IsActive(kEarn)) << "three videos in the window";

    // The window is over once more than kVideoWindowSeconds have passed: at exactly that many the
    // offer stays away, and one second later it returns. Both times the lobby is reopened, as the
    // new window starts with an opening.
    plat::WallClock::SetFixedNow(start_ +
                                 DatingUICtrl::kVideoWindowSeconds * plat::LocalDateTime::kTicksPerSecond);
    ReopenLobby();
    PumpFrames(1);
    EXPECT_FALSE(ui_.IsActive(kEarn)) << "the window has not ended";

    plat::WallClock::SetFixedNow(start_ + (DatingUICtrl::kVideoWindowSeconds + 1) *
                                              plat::LocalDateTime::kTicksPerSecond);
    ReopenLobby();
    PumpFrames(1);
    EXPECT_TRUE(ui_.IsActive(kEarn));
    // The order of rewards starts again with the new window, so a diamond is on offer and not
    // whatever would follow the key.
    EXPECT_EQ(ui_.Text(kEarnText), "View an ad earn 1 Diamond");
    before = Wallet::Now();
    Watch();
    EXPECT_EQ(Wallet::Now().diamonds, before.diamonds + 1);
}

TEST_F(LobbyVideoTest, AVideoWithoutARewardPaysNothingAndKeepsTheCount) {
    OpenLobby();
    ads().videoReady = true;
    ads().videoRewarded = false;
    PumpFrames(1);
    const Wallet before = Wallet::Now();
    // Read before the click to show that an unrewarded video does not ask for the next one to be
    // loaded.
    const int loads = ads().videoLoads;
    Watch();
    EXPECT_EQ(ads().videoPlays, 1);
    EXPECT_EQ(Wallet::Now().diamonds, before.diamonds);
    // The count also picks the next reward, so leaving it at 0 keeps the diamond on offer.
    EXPECT_EQ(AccountDataManager::GetInt(DatingUICtrl::kVideoCountKey, 0), 0);
    EXPECT_EQ(ads().videoLoads, loads);
    EXPECT_EQ(ui_.Text(kEarnText), "View an ad earn 1 Diamond");
    EXPECT_TRUE(ui_.IsActive(kEarn)) << "offered again while a video is loaded";
}

// ---- start-up pop-ups, badge, tournament clock, buttons

struct RateCase {
    const char* name;
    int rateGameSate;
    int installedHours;
    int playerLevel;
    bool due;
};

class RateConditionTest : public LobbyTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(RateConditionTest, TheRatePromptIsDueForAnUnansweredPlayerAboveLevelTwoADayAfterTheInstall) {
    const RateCase& rate = GetParam();
    OpenLobby();
    // Dates the install back from the current clock and stores it as a tick count in text. It is
    // written after the opening, so the start-up cannot replace it.
    const Ticks installed =
        plat::WallClock::NowTicks() - rate.installedHours * plat::LocalDateTime::kTicksPerHour;
    plat::PreferenceStore::Shared().SetString(SampleDataKey::installGameTime, std::to_string(installed));
    PlayerData::i()->rateGameSate = rate.rateGameSate;
    PlayerData::i()->playerLevel = rate.playerLevel;
    EXPECT_EQ(DatingUICtrl::CheckNeedOpenRateUI(), rate.due);
}

// The first case meets all three conditions and each of the others breaks one: state 1 instead of
// 0, 23 hours instead of 25, level 2 instead of 3.
INSTANTIATE_TEST_SUITE_P(Players, RateConditionTest,
                         ::testing::Values(RateCase{"Due", 0, 25, 3, true},
                                           RateCase{"Answered", 1, 25, 3, false},
                                           RateCase{"InstalledToday", 0, 23, 3, false},
                                           RateCase{"LevelTwo", 0, 25, 2, false}),
                         [](const auto& test) { return test.param.name; });

TEST_F(LobbyTest, DuePopUpsOpenOneAfterAnotherAsEachCloses) {
    SessionHooks::dailySpin().CheckCanFreepin = [] { return true; };
    SessionHooks::newMessages().HaveNewMessage = [] { return true; };
    OpenLobby();
    // Level 3 and an install two days old make the rate prompt due. The checks wait for their
    // delay after the opening, so setting this now is still in time.
    PlayerData::i()->playerLevel = 3;
    plat::PreferenceStore::Shared().SetString(
        SampleDataKey::installGameTime,
        std::to_string(plat::WallClock::NowTicks() - 2 * plat::LocalDateTime::kTicksPerDay));
    MessageManger::SendMessage(ProjectMessage::PlayerReceiveMessage);
    PumpFrames(1);
    ASSERT_TRUE(ui_.IsActive(kNewMessageTip));

    Pump(DatingUICtrl::kCheckThingsDelaySeconds);
    EXPECT_TRUE(ui_.Find(kRatePrompt));
    EXPECT_FALSE(ui_.Find(kDailySpin));
    // No frame is pumped between closing one window and finding the next, so the next one opens
    // within the Close call itself.
    UIManager::instance().Close(UITypeDefine::GameRateUI);
    EXPECT_TRUE(ui_.Find(kDailySpin));
    EXPECT_FALSE(ui_.Find(kFriendsWindow));
    UIManager::instance().Close(UITypeDefine::DailySpinUI);
    EXPECT_TRUE(ui_.Find(kFriendsWindow));
    // Opening the friends window from the chain clears the badge just as the button does.
    EXPECT_FALSE(ui_.IsActive(kNewMessageTip));
    UIManager::instance().Close(UITypeDefine::FriendsUI);
    EXPECT_TRUE(ui_.Find(kLobby));
}

TEST_F(LobbyTest, TheMessagesBadgeShowsOnlyWithNewMessagesAndTheFriendsButtonClearsIt) {
    bool haveNew = false;
    SessionHooks::newMessages().HaveNewMessage = [&haveNew] { return haveNew; };
    OpenLobby();
    // Lets the start-up checks pass while nothing is new, so they cannot open the friends window
    // later and clear the badge under test.
    Pump(DatingUICtrl::kCheckThingsDelaySeconds);
    MessageManger::SendMessage(ProjectMessage::PlayerReceiveMessage);
    PumpFrames(1);
    // The message alone does not raise the badge; the hook is asked and still says there is
    // nothing new.
    EXPECT_FALSE(ui_.IsActive(kNewMessageTip));
    haveNew = true;
    MessageManger::SendMessage(ProjectMessage::PlayerReceiveMessage);
    PumpFrames(1);
    EXPECT_TRUE(ui_.IsActive(kNewMessageTip));
    ASSERT_TRUE(ui_.Click(kFriends));
    EXPECT_FALSE(ui_.IsActive(kNewMessageTip));
    EXPECT_TRUE(ui_.Find(kFriendsWindow));
}

TEST_F(LobbyTest, TheTournamentClockShowsHoursBeyondADayAndIsLeftWithTheLobby) {
    TournamentClockHooks::Listener added;
    TournamentClockHooks::Listener removed;
    // Catches the lobby's listener so the test can send it times by hand, with no tournament
    // running.
    SessionHooks::tournamentClock().AddTimeUpdate = [&added](const auto& listener) { added = listener; };
    SessionHooks::tournamentClock().RemoveTimeUpdate = [&removed](const auto& listener) {
        removed = listener;
    };
    OpenLobby();
    ASSERT_TRUE(added);
    // 90061 seconds are 25 hours (90000), one minute and one second. The hours are not folded into
    // days, and 360000 seconds below need three digits for them.
    added(90061);
    EXPECT_EQ(ui_.Text(kToumanentTime), "25:01:01");
    added(360000);
    EXPECT_EQ(ui_.Text(kToumanentTime), "100:00:00");
    UIManager::instance().Close(UITypeDefine::DatingUI);
    // Leaving has to hand back the very listener that was added, or the clock would go on calling
    // a closed lobby.
    EXPECT_TRUE(removed == added);
}

TEST_F(LobbyTest, TheSideButtonsOpenTheirScreensAndTheBreakEggBank) {
    int eggShows = 0;
    SessionHooks::breakEgg().Show = [&eggShows](const std::function<void()>& onClose) {
        ++eggShows;
        // The lobby passes an empty callback, so it expects no word when the bank closes.
        EXPECT_FALSE(onClose);
    };
    OpenLobby();
    const std::string part = std::string(kLobby) + "/Content/OtherPart/";
    for (const auto& [button, screen] : {std::pair{"OtherPartCards", UITypeDefine::CardCollectUI},
                                         std::pair{"OtherPartSpin", UITypeDefine::DailySpinUI},
                                         std::pair{"OtherPartTask", UITypeDefine::GameTaskUI},
                                         std::pair{"Toumanent", UITypeDefine::TournamentPrizesUI}}) {
        // Names the button in a failure message, since all four pairs share the same assertions.
        SCOPED_TRACE(button);
        ASSERT_TRUE(ui_.Click(part + button));
        EXPECT_TRUE(UIManager::instance().FindItem(screen));
        // Closed again so that the next button is clicked with the lobby in front.
        UIManager::instance().Close(screen);
    }
    ASSERT_TRUE(ui_.Click(part + "OtherBreakEgg"));
    EXPECT_EQ(eggShows, 1);
}

} // namespace
} // namespace bingo::test
