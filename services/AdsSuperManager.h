#pragma once

#include "framework/SingleObject.h"
#include "services/IAdsStrategy.h"

#include <memory>

namespace bingo {

// The ad facade: picks one strategy by store channel at start-up and forwards to it, with two rules of its
// own: no interstitial once the player has bought anything (PlayerData.playerBuyRemoveAd), and no ad at all
// loaded or played while AppConfigs::IsCloseAds. Main thread only.
class AdsSuperManager : public SingleObject<AdsSuperManager> {
public:
    using Continuation = IAdsStrategy::Continuation;
    using VideoOutcome = IAdsStrategy::VideoOutcome;

    static constexpr double kInterAdOverDelaySeconds = 0.1;

    // Chooses and initialises the strategy; runs once per process.
    void Init();
    // Puts the strategy in place of the one Init chose (tests script one), initialised; Init then keeps it.
    void UseStrategy(std::unique_ptr<IAdsStrategy> strategy);

    [[nodiscard]] bool InterAdIsLoad() const;
    void LoadInterAd();
    // onOverAds (may be empty) always runs: at once when ads are removed or none is ready, else
    // kInterAdOverDelaySeconds after the shown interstitial closes; the next one is loaded then.
    void ShowInterAd(const Continuation& onOverAds);
    [[nodiscard]] bool VideoAdIsLoadOk() const;
    // Starts loading a rewarded video; callback (may be empty) tells the load has started, not that a video
    // is ready.
    void LoadVideoAD(const Continuation& callback = {});
    // Plays the ready video; callBack reports whether the reward was earned (some networks never report a
    // skipped video). Nothing, and no report, without a ready video.
    void PlayVideoAD(const VideoOutcome& callBack);

    [[nodiscard]] bool hasStrategy() const { return m_IAdsStrategy != nullptr; }
    // Forces the idle strategy; a build setting.
    bool closeAds = false;

private:
    std::unique_ptr<IAdsStrategy> m_IAdsStrategy;
};

} // namespace bingo
