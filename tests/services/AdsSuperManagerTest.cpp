/*
 * Checks when AdsSuperManager passes interstitials and videos on to the ad network, using a fake
 * network that counts its calls. The fixture hands the fake to the singleton and keeps a share of
 * its counters, so a test can still read them after the manager has become the owner. The fake
 * answers videos at once but holds an interstitial's closing callback until the test runs it, and
 * frames then move the manager's delay along.
 */
#include "services/AdsSuperManager.h"

#include "data/player/PlayerData.h"
#include "data/storage/AccountDataManager.h"
#include "framework/AppConfigs.h"
#include "services/IdleAdsStrategy.h"
#include "tests/support/HeadlessGame.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace bingo::test {
namespace {

// Two frames make the tenth of a second that follows a closed interstitial.
constexpr double kFrameSeconds = 0.05;

// What the facade asked of the network; the interstitial closes when the test says so.
struct Calls {
    int interLoads = 0;
    int interShows = 0;
    int videoLoads = 0;
    int videoPlays = 0;
    IAdsStrategy::Continuation closeInterstitial;
};

class RecordingAds final : public IAdsStrategy {
public:
    explicit RecordingAds(std::shared_ptr<Calls> calls) : calls_(std::move(calls)) {}

    void Init() override {}
    [[nodiscard]] bool InterAdIsLoad() override { return true; }
    void LoadInterAd() override { ++calls_->interLoads; }
    void ShowInterAd(const Continuation& onOverAds) override {
        ++calls_->interShows;
        // Kept as a copy because the test runs it after this call has returned.
        calls_->closeInterstitial = onOverAds;
    }
    [[nodiscard]] bool VideoAdIsLoadOk() override { return true; }
    void LoadVideoAD(const Continuation& callback) override {
        ++calls_->videoLoads;
        callback();
    }
    void LoadVideoAddCallback(bool /*isOk*/) override {}
    void PlayVideoAD(const VideoOutcome& callBack) override {
        ++calls_->videoPlays;
        callBack(true);
    }

private:
    std::shared_ptr<Calls> calls_;
};

class AdsSuperManagerTest : public HeadlessGame {
protected:
    AdsSuperManagerTest() { AdsSuperManager::instance().UseStrategy(std::make_unique<RecordingAds>(calls_)); }
    ~AdsSuperManagerTest() override {
        // The purchase test opens an account through static functions; dropping it here keeps it
        // from the next test.
        PlayerData::Destroy(false);
        AccountDataManager::Close(false);
    }

    void RunFrames(int count) { driver_.RunFrames(count, kFrameSeconds); }

    std::shared_ptr<Calls> calls_ = std::make_shared<Calls>();
    int overs_ = 0;
    AdsSuperManager::Continuation over_ = [this] { ++overs_; };
};

TEST_F(AdsSuperManagerTest, AShownInterstitialIsOverATenthOfASecondAfterItClosesAndTheNextLoadsAtOnce) {
    AdsSuperManager::instance().ShowInterAd(over_);
    ASSERT_EQ(calls_->interShows, 1);
    // Four frames are 0.2 seconds, twice the delay, so the wait has to count from the closing and
    // not from the showing.
    RunFrames(4);
    EXPECT_EQ(overs_, 0) << "not before the interstitial closes";

    calls_->closeInterstitial();
    EXPECT_EQ(calls_->interLoads, 1);
    RunFrames(1);
    EXPECT_EQ(overs_, 0);
    // One frame after the closing is 0.05 seconds and too early; three are 0.15, past the tenth.
    RunFrames(2);
    EXPECT_EQ(overs_, 1);
    RunFrames(4);
    EXPECT_EQ(overs_, 1);
}

TEST_F(AdsSuperManagerTest, AfterAPurchaseInterstitialsAreNeitherShownNorLoadedButVideosStay) {
    AccountDataManager::Init("buyer");
    PlayerData::i()->playerBuyRemoveAd = true;
    AdsSuperManager& ads = AdsSuperManager::instance();
    ads.ShowInterAd(over_);
    ads.LoadInterAd();
    // The callback still runs, without a frame passing, so a caller waiting for the end of the ad
    // goes on.
    EXPECT_EQ(overs_, 1);
    EXPECT_EQ(calls_->interShows, 0);
    EXPECT_EQ(calls_->interLoads, 0);

    int loaded = 0;
    ads.LoadVideoAD([&loaded] { ++loaded; });
    bool rewarded = false;
    ads.PlayVideoAD([&rewarded](bool earned) { rewarded = earned; });
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(rewarded);
}

TEST_F(AdsSuperManagerTest, TheCloseAdsSettingLoadsAndPlaysNothingAndRunsNoCallback) {
    AppConfigs::IsCloseAds = true;
    AdsSuperManager& ads = AdsSuperManager::instance();
    int callbacks = 0;
    ads.LoadInterAd();
    ads.LoadVideoAD([&callbacks] { ++callbacks; });
    ads.PlayVideoAD([&callbacks](bool /*earned*/) { ++callbacks; });
    EXPECT_EQ(calls_->interLoads, 0);
    EXPECT_EQ(calls_->videoLoads, 0);
    EXPECT_EQ(calls_->videoPlays, 0);
    // A caller gets no sign that its video was dropped, so it cannot count on the callback to
    // carry on.
    EXPECT_EQ(callbacks, 0);
}

TEST_F(AdsSuperManagerTest, WithNoInterstitialReadyItIsOverAtOnce) {
    AdsSuperManager::instance().UseStrategy(std::make_unique<IdleAdsStrategy>());
    AdsSuperManager::instance().ShowInterAd(over_);
    // No frame has run, so the tenth of a second is not waited when nothing was shown.
    EXPECT_EQ(overs_, 1);
}

} // namespace
} // namespace bingo::test
