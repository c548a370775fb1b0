#include "services/AdsSuperManager.h"

#include "framework/AppConst.h"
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
    return nullptr;
}

} // namespace

void AdsSuperManager::Init() {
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

bool AdsSuperManager::VideoAdIsLoadOk() const {
    return m_IAdsStrategy && m_IAdsStrategy->VideoAdIsLoadOk();
}

} // namespace bingo
