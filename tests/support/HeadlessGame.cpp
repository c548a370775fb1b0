#include "tests/support/HeadlessGame.h"

#include "data/player/KXDataManager.h"
#include "data/player/KXOther.h"
#include "data/player/KXPlayer.h"
#include "data/player/KXSwapValue.h"
#include "data/player/PlayerData.h"
#include "data/storage/AccountDataManager.h"
#include "framework/AppConfigs.h"
#include "framework/AppConst.h"
#include "framework/FrameworkHooks.h"
#include "framework/LogManger.h"
#include "framework/MessageManger.h"
#include "framework/ProjectConstString.h"
#include "framework/ProjectConstValue.h"
#include "framework/SingletonRegistry.h"
#include "platform/core/World.h"

#include <functional>
#include <vector>

namespace bingo::test {
namespace {

// Puts settings back to the values they had when it was made.
class StartValues {
public:
    template <class T>
    StartValues& Keep(T& setting) {
        restores_.emplace_back([&setting, start = setting] { setting = start; });
        return *this;
    }

    void Restore() const {
        for (const auto& restore : restores_) {
            restore();
        }
    }

private:
    std::vector<std::function<void()>> restores_;
};

// Made while the program starts, before any test runs and after the settings' own initialisers (their
// definitions come first in this file).
const StartValues kStartSettings = StartValues()
                                       .Keep(AppConfigs::supportAddress)
                                       .Keep(AppConfigs::IsOpenLevel)
                                       .Keep(AppConfigs::IsCloseAds)
                                       .Keep(AppConfigs::logLevel)
                                       .Keep(AppConst::ServersIps)
                                       .Keep(AppConst::AppVersion)
                                       .Keep(AppConst::BuildTime)
                                       .Keep(AppConst::Channel)
                                       .Keep(AppConst::DebugMode)
                                       .Keep(AppConst::ServerIp)
                                       .Keep(AppConst::ServerPort)
                                       .Keep(AppConst::ResServerIp)
                                       .Keep(AppConst::ResServerPort)
                                       .Keep(AppConst::WebServerPort)
                                       .Keep(AppConst::UpdateMode)
                                       .Keep(AppConst::BundleMode)
                                       .Keep(AppConst::TimerInterval)
                                       .Keep(AppConst::GameFrameRate)
                                       .Keep(AppConst::ExtName)
                                       .Keep(AppConst::AssetDir)
                                       .Keep(ProjectConstString::sysHeadPicPath)
                                       .Keep(ProjectConstString::trackingServerHost)
                                       .Keep(ProjectConstString::trackingServerPort)
                                       .Keep(ProjectConstString::makerSiteHost)
                                       .Keep(ProjectConstString::publisherSiteHost)
                                       .Keep(ProjectConstString::appIconHost)
                                       .Keep(ProjectConstString::amazonStoreWebHost)
                                       .Keep(ProjectConstString::googleStoreWebHost)
                                       .Keep(ProjectConstValue::localToWorldRate)
                                       .Keep(KXSwapValue::nowUseToolState)
                                       .Keep(KXSwapValue::nowRounderCardCount)
                                       .Keep(KXSwapValue::nowRounderBet)
                                       .Keep(KXSwapValue::nowRounderHavePreventBadBingo)
                                       .Keep(KXSwapValue::nowRounderPlayLevel)
                                       .Keep(KXSwapValue::nowRounderSmallLevel)
                                       .Keep(KXSwapValue::getBingoRanks)
                                       .Keep(KXSwapValue::nowRounderData)
                                       .Keep(KXSwapValue::isPlayOnline)
                                       .Keep(KXSwapValue::isGameIn)
                                       .Keep(KXSwapValue::joinByHalfWay)
                                       .Keep(KXSwapValue::gameInRightShowType)
                                       .Keep(KXSwapValue::nowRounderCaptures)
                                       .Keep(KXSwapValue::nowRounderIsShare)
                                       .Keep(KXSwapValue::playerLastRounderTimes);

// The managers on the world go first: they may still use the plain singletons and the player documents.
// The documents outlive an account's store in memory, so they are dropped unwritten: nothing of one test's
// account reaches the next, nor do the power-up counts and the round's tally built from it. Dropping the
// singletons ends their threads, so that nothing is posted to the queues afterwards.
void ResetGame() {
    plat::World::Instance().Reset();
    HeadlessGame::DropAccount();
    SingletonRegistry::DestroyAll();
    KXDataManager::ClearnToolsCache();
    KXDataManager::ClearnLastRounderData();
    KXSwapValue::gameState(GameState::None);
    MessageManger::ClearnMessage();
    LogManger::DropQueued();
    kStartSettings.Restore();
    FrameworkHooks::SetCoinGrant({});
}

} // namespace

void HeadlessGame::DropAccount() {
    KXPlayer::Destroy(false);
    KXOther::Destroy(false);
    PlayerData::Destroy(false);
    AccountDataManager::Close(false);
}

HeadlessGame::HeadlessGame() {
    ResetGame();
}

HeadlessGame::~HeadlessGame() {
    ResetGame();
}

} // namespace bingo::test
