#pragma once

#include "data/player/KXOther.h"
#include "data/player/KXPlayer.h"
#include "data/player/PlayerData.h"
#include "data/storage/AccountDataManager.h"
#include "framework/AppConfigs.h"
#include "framework/MessageManger.h"
#include "framework/SampleDataKey.h"
#include "platform/core/HeadlessDriver.h"
#include "platform/core/LocalDateTime.h"
#include "platform/core/WallClock.h"
#include "platform/core/World.h"
#include "platform/io/AppPaths.h"
#include "platform/testing/ConsoleCapture.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/TemporaryDirectory.h"

#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace bingo::test {

// The headless game with the account "player-1" open, a console that records every level and a fixed local
// clock. At the end the documents are dropped and the store closed unsaved, so that nothing reaches the
// next test.
class PlayerDocumentsFixture : public HeadlessGame {
protected:
    static constexpr std::string_view kUserId = "player-1";
    static constexpr std::string_view kOtherUserId = "player-2";
    static constexpr double kFrameSeconds = 0.125;

    PlayerDocumentsFixture() {
        AppConfigs::logLevel = MyLogLevel::Log;
        plat::WallClock::SetFixedNow(kNow.ToTicks());
        Open();
    }
    ~PlayerDocumentsFixture() override {
        DropDocuments();
        AccountDataManager::Close(false);
    }
    PlayerDocumentsFixture(const PlayerDocumentsFixture&) = delete;
    PlayerDocumentsFixture& operator=(const PlayerDocumentsFixture&) = delete;

    static void Open(std::string_view userId = kUserId) { AccountDataManager::Init(userId, {}); }

    // The session manager's account change: the documents saved into the store and dropped, the store
    // closed with a write.
    static void SwitchAccount(std::string_view userId) {
        DropDocuments();
        AccountDataManager::Close(true);
        Open(userId);
    }

    // As after a restart of the app: nothing kept in memory, the account read again from its file.
    static void Restart() {
        DropDocuments();
        AccountDataManager::Close(false);
        Open();
    }

    static std::string Stored(const char* key) { return AccountDataManager::GetString(key, {}); }

    void RunFrames(int count) { driver_.RunFrames(count, kFrameSeconds); }

    // 2019-07-25 10:30:00 local time.
    static constexpr plat::LocalDateTime kNow{2019, 7, 25, 10, 30};

private:
    // In the session manager's order: the profile last, since saving the progress raises its version.
    static void DropDocuments() {
        KXPlayer::Destroy(false);
        KXOther::Destroy(false);
        PlayerData::Destroy(false);
    }
};

} // namespace bingo::test
