/*
 * Follows the rate prompt from the online lobby through both answers, and through a return to the
 * game without an answer. Yes records the agreement and opens the store page at once, but the
 * reward waits until the application regains focus; half a second later the reward tip appears,
 * and its Ok credits the coins and uploads the wealth change. No records the refusal and closes
 * the prompt. The tests read the outcome from PlayerData, the opened addresses, the recorded
 * sounds and the messages sent to the server.
 */
#include "session/RateGameUI2Ctrl.h"

#include "GameReadingFixture.h"
#include "data/player/PlayerData.h"
#include "data/player/SyncCode.h"
#include "framework/ProjectConfig.h"
#include "framework/ProjectConstString.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/core/World.h"
#include "platform/device/UrlOpener.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace bingo::test {
namespace {

using Kind = plat::RecordingAudioBackend::Kind;

constexpr const char* kRate = "Canvas/UIRoot/RateGameUI2";
constexpr const char* kYes = "Canvas/UIRoot/RateGameUI2/Content/Yes";
constexpr const char* kNo = "Canvas/UIRoot/RateGameUI2/Content/No";
constexpr const char* kRewardTip = "Canvas/UIRoot/GameEffectManagerUI/Content/RewardTip";
constexpr const char* kRewardOk = "Canvas/UIRoot/GameEffectManagerUI/Content/RewardTip/Content/Ok";

// The rate prompt over the online lobby, as the lobby's pop-up queue opens it.
class RateGameUI2CtrlTest : public GameReadingFixture {
protected:
    // Derived from the controller's own close time, so the frame counts below follow if that time
    // or the frame length changes.
    static inline const int kHalfSecondFrames =
        static_cast<int>(std::lround(RateGameUI2Ctrl::kCloseSeconds / kFrameSeconds));

    // A failed ASSERT in here ends this helper but not the calling test, which then goes on
    // without a prompt and fails at its own checks.
    void OpenPrompt() {
        ReachLobby(true);
        // Cleared after the lobby is reached, so that opened() lists just what the prompt itself
        // opened.
        plat::UrlOpener::Reset();
        UIManager::instance().OpenUI(UITypeDefine::GameRateUI);
        PumpFrames(1);
        ASSERT_TRUE(ui_.IsActive(kRate));
    }

    static void Focus(bool hasFocus) { plat::World::Instance().NotifyApplicationFocus(hasFocus); }

    // The same message id carries other kinds of sync too, so the body's SyncType decides whether
    // a message counts.
    [[nodiscard]] std::size_t WealthUploads() const {
        const std::vector<std::string> texts = SentTexts(NetMessage::PlayerDataRealTimeSync);
        return static_cast<std::size_t>(
            std::count_if(texts.begin(), texts.end(), [](const std::string& text) {
                return MiniJsonExtensions::GetInt(MiniJsonExtensions::DecodeJson(text), "SyncType") ==
                       SyncCode::wealthChange;
            }));
    }

    [[nodiscard]] std::size_t Sounds(const char* clip) const {
        const std::vector<std::string> sounds = device_.Clips(Kind::OneShot);
        return static_cast<std::size_t>(std::count(sounds.begin(), sounds.end(), clip));
    }

    plat::RecordingAudioBackend& device_ = plat::AudioDevice::UseRecording();
};

TEST_F(RateGameUI2CtrlTest, OpensWithItsButtonsAndTheOpenAnimation) {
    OpenPrompt();
    EXPECT_TRUE(ui_.Find(kYes));
    EXPECT_TRUE(ui_.Find(kNo));
    EXPECT_TRUE(
        ui_.Find(std::string(kRate) + "/Content")->GetComponent<plat::anim::Animation>()->isPlaying());
    EXPECT_EQ(Sounds("menu_open"), 1U);
    EXPECT_EQ(console_.Count(plat::LogType::Error), 0U);
    EXPECT_EQ(console_.Count(plat::LogType::Exception), 0U);
}

TEST_F(RateGameUI2CtrlTest, YesOpensTheStoreAndTheReturnPaysTheRewardOnce) {
    OpenPrompt();
    const std::int64_t coins = PlayerData::i()->coinCount;
    ASSERT_TRUE(ui_.Click(kYes));
    EXPECT_EQ(PlayerData::i()->rateGameSate, RateGameUI2Ctrl::kAgreed);
    EXPECT_EQ(plat::UrlOpener::opened(), std::vector<std::string>{ProjectConstString::AppMarkAppUrl()});
    Pump(2.0);
    EXPECT_TRUE(ui_.IsActive(kRate)) << "the prompt stays until the player comes back";

    // Leaving for the store and coming back, with the return reported twice: the second report
    // must not bring a second reward.
    Focus(false);
    Focus(true);
    Focus(true);
    PumpFrames(kHalfSecondFrames - 1);
    EXPECT_FALSE(ui_.IsActive(kRewardTip)) << "not a frame before half a second";
    PumpFrames(1);
    ASSERT_TRUE(ui_.IsActive(kRewardTip));
    EXPECT_EQ(ui_.Text(std::string(kRewardTip) + "/Content/BackGround/Title"), "Reward");
    EXPECT_EQ(ui_.Text(std::string(kRewardTip) + "/Content/TipInfo"), "");
    EXPECT_EQ(ui_.Text(std::string(kRewardTip) + "/Content/RewardItemList/RewardItem/RewardCount"), "1000");
    // The tip comes half a second after the return and the prompt outlives it for a moment, so its
    // removal is checked after another half second.
    PumpFrames(kHalfSecondFrames);
    EXPECT_FALSE(ui_.Find(kRate)) << "closed";

    // Counted just before the Ok, so that earlier wealth uploads do not matter and the difference
    // belongs to the payment.
    const std::size_t uploads = WealthUploads();
    ASSERT_TRUE(ui_.Click(kRewardOk));
    // The result of this second tap is ignored because the tip may no longer take it; what matters
    // is that coins and uploads rise once.
    ui_.Click(kRewardOk);
    Pump(2.0);
    EXPECT_EQ(PlayerData::i()->coinCount, coins + ProjectConfig::rateGameReward);
    EXPECT_EQ(WealthUploads(), uploads + 1);
    EXPECT_FALSE(ui_.IsActive(kRewardTip));
}

TEST_F(RateGameUI2CtrlTest, TheReturnWithoutAYesPaysNothing) {
    OpenPrompt();
    // Regaining focus pays only after a Yes, so here the state stays 0 and the prompt stays open.
    Focus(true);
    Pump(1.0);
    EXPECT_TRUE(ui_.IsActive(kRate));
    EXPECT_FALSE(ui_.IsActive(kRewardTip));
    EXPECT_EQ(PlayerData::i()->rateGameSate, 0);
}

TEST_F(RateGameUI2CtrlTest, NoRefusesWithTheNextProfileSaveAndClosesOnce) {
    OpenPrompt();
    const plat::Ref<plat::Node> prompt = ui_.Find(kRate);
    ASSERT_TRUE(ui_.Click(kNo));
    EXPECT_EQ(PlayerData::i()->rateGameSate, RateGameUI2Ctrl::kRefused);
    PumpFrames(1);
    ASSERT_TRUE(ui_.Click(kNo)) << "the tap reaches the button";
    ASSERT_TRUE(ui_.Click(kYes));
    // Counted from the second No, one frame after the first, so a close started by either tap
    // would be over; the single menu_close shows that the later taps started none.
    PumpFrames(kHalfSecondFrames);
    EXPECT_FALSE(prompt) << "destroyed";
    EXPECT_EQ(Sounds("menu_close"), 1U);
    EXPECT_EQ(PlayerData::i()->rateGameSate, RateGameUI2Ctrl::kRefused) << "the later Yes came too late";
    EXPECT_TRUE(plat::UrlOpener::opened().empty());

    // The tap changes the profile in memory; this save writes it to the account store, from which
    // the refusal is then read back.
    PlayerData::Save(true);
    const std::optional<JsonObject> stored =
        MiniJsonExtensions::DecodeJson(AccountDataManager::GetString(SampleDataKey::playerDatakey, ""));
    EXPECT_EQ(MiniJsonExtensions::GetInt(stored, "rateGameSate"), RateGameUI2Ctrl::kRefused);
}

} // namespace
} // namespace bingo::test
