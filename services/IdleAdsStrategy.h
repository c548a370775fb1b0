#pragma once

#include "services/IAdsStrategy.h"

namespace bingo {

// The strategy of channels without an ad network: never has an ad and does nothing.
class IdleAdsStrategy final : public IAdsStrategy {
public:
    void Init() override {}
    [[nodiscard]] bool InterAdIsLoad() override { return false; }
    void LoadInterAd() override {}
    void ShowInterAd(const Continuation& /*onOverAds*/) override {}
    [[nodiscard]] bool VideoAdIsLoadOk() override { return false; }
    void LoadVideoAD(const Continuation& /*callback*/) override {}
    void LoadVideoAddCallback(bool /*isOk*/) override {}
    void PlayVideoAD(const VideoOutcome& /*callBack*/) override {}
};

} // namespace bingo
