/*
 * Puts interstitial and rewarded-video calls behind one interface, so the ad facade can forward to
 * whichever implementation it holds.
 */
#pragma once

#include <functional>

namespace bingo {

// One ad network behind the ad facade.
class IAdsStrategy {
public:
    using Continuation = std::function<void()>;
    using VideoOutcome = std::function<void(bool rewarded)>;

    // Virtual because AdsSuperManager destroys its strategy through a pointer to this type.
    virtual ~IAdsStrategy() = default;

    virtual void Init() = 0;
    [[nodiscard]] virtual bool InterAdIsLoad() = 0;
    virtual void LoadInterAd() = 0;
    virtual void ShowInterAd(const Continuation& onOverAds) = 0;
    [[nodiscard]] virtual bool VideoAdIsLoadOk() = 0;
    virtual void LoadVideoAD(const Continuation& callback) = 0;
    virtual void LoadVideoAddCallback(bool isOk) = 0;
    virtual void PlayVideoAD(const VideoOutcome& callBack) = 0;
};

} // namespace bingo
