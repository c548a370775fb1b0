/*
 * Passes ad requests on to a single strategy, after checking whether ads are closed or bought off.
 * Init picks that strategy and UseStrategy replaces it. While there is none, loading and playing
 * do nothing, the readiness checks are false, and ShowInterAd simply runs its continuation. Buying
 * ad removal affects the LoadInterAd and ShowInterAd path only, not the video ads.
 */
#include "services/AdsSuperManager.h"

#include "data/player/PlayerData.h"
#include "framework/AppConfigs.h"
#include "framework/AppConst.h"
#include "framework/SchudleManger.h"
#include "framework/Util.h"
#include "services/IdleAdsStrategy.h"

#include <utility>

namespace bingo {
namespace {

// The ad networks of the store channels are not available on this platform yet.
std::unique_ptr<IAdsStrategy> MakeNetworkStrategy(GameChannel channel) {
    if (channel == GameChannel::Amazon || channel == GameChannel::Google) {
        Util::LogWarning("AdsSuperManager: no ad network for channel " + std::string(ToString(channel)));
    }
    // Null makes Init fall back to IdleAdsStrategy.
    return nullptr;
}

bool AdsRemoved() {
    return PlayerData::i()->playerBuyRemoveAd;
}

} // namespace

void AdsSuperManager::Init() {
    // A strategy already in place, including one from UseStrategy, is kept and not initialized
    // again.
    if (m_IAdsStrategy) {
        return;
    }
    if (!closeAds) {
        m_IAdsStrategy = MakeNetworkStrategy(AppConst::Channel);
    }
    if (!m_IAdsStrategy) {
        m_IAdsStrategy = std::make_unique<IdleAdsStrategy>();
    }
    m_IAdsStrategy->Init();
}

void AdsSuperManager::UseStrategy(std::unique_ptr<IAdsStrategy> strategy) {
    m_IAdsStrategy = std::move(strategy);
    if (m_IAdsStrategy) {
        m_IAdsStrategy->Init();
    }
}

bool AdsSuperManager::InterAdIsLoad() const {
    return m_IAdsStrategy && m_IAdsStrategy->InterAdIsLoad();
}

void AdsSuperManager::LoadInterAd() {
    if (m_IAdsStrategy && !AppConfigs::IsCloseAds && !AdsRemoved()) {
        m_IAdsStrategy->LoadInterAd();
    }
}

void AdsSuperManager::ShowInterAd(const Continuation& onOverAds) {
    // Copies the continuation, which may be empty, because it can run long after this call has
    // returned.
    const auto over = [onOverAds] {
        if (onOverAds) {
            onOverAds();
        }
    };
    if (AdsRemoved()) {
        over();
        return;
    }
    if (!InterAdIsLoad()) {
        // With no ad ready the caller goes on at once, and a load is started for the next time.
        over();
        LoadInterAd();
        return;
    }
    m_IAdsStrategy->ShowInterAd([this, over] {
        // The continuation waits for the delay once the strategy reports the ad over, while the
        // next load is requested right away.
        SchudleManger::instance().Schudle(SchudleManger::Action(over), kInterAdOverDelaySeconds);
        LoadInterAd();
    });
}

bool AdsSuperManager::VideoAdIsLoadOk() const {
    return m_IAdsStrategy && m_IAdsStrategy->VideoAdIsLoadOk();
}

void AdsSuperManager::LoadVideoAD(const Continuation& callback) {
    if (m_IAdsStrategy && !AppConfigs::IsCloseAds) {
        m_IAdsStrategy->LoadVideoAD(callback);
    }
}

void AdsSuperManager::PlayVideoAD(const VideoOutcome& callBack) {
    if (m_IAdsStrategy && !AppConfigs::IsCloseAds) {
        m_IAdsStrategy->PlayVideoAD(callBack);
    }
}

} // namespace bingo
