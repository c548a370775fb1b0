#pragma once

#include "data/storage/AccountDataManager.h"
#include "framework/AppConfigs.h"
#include "platform/core/LocalDateTime.h"
#include "platform/core/WallClock.h"
#include "platform/io/AppPaths.h"
#include "platform/io/FileSystem.h"
#include "platform/testing/ConsoleCapture.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/TemporaryDirectory.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace bingo::test {

// The headless game with a console that records every level and a fixed local clock; the store is closed
// at the end.
class AccountStoreFixture : public HeadlessGame {
protected:
    static constexpr std::string_view kUserId = "player-1";
    static constexpr std::int64_t kSecond = plat::LocalDateTime::kTicksPerSecond;

    AccountStoreFixture() {
        AppConfigs::logLevel = MyLogLevel::Log;
        plat::WallClock::SetFixedNow(startTicks_);
    }
    ~AccountStoreFixture() override {
        // Subscribers of the derived fixtures are gone by now: drop them before closing.
        AccountDataManager::AccountOpened().Clear();
        AccountDataManager::AccountClosing().Clear();
        AccountDataManager::Close(false);
    }
    AccountStoreFixture(const AccountStoreFixture&) = delete;
    AccountStoreFixture& operator=(const AccountStoreFixture&) = delete;

    static void Open(std::string_view userId = kUserId) { AccountDataManager::Init(userId, {}); }
    // Everything in memory is dropped and the account read again from its file, as after a restart.
    static void Restart() {
        AccountDataManager::Close(false);
        Open();
    }
    static std::filesystem::path FilePath(std::string_view userId = kUserId) {
        return AccountDataManager::accountDataDir() + std::string(userId) + "/" +
               std::string(AccountDataManager::kDefaultDataFileName);
    }
    static std::filesystem::path DamagedCopyPath() {
        return FilePath().string() + std::string(AccountDataManager::kDamagedCopySuffix);
    }
    static std::vector<std::uint8_t> FileBytes() {
        return plat::FileSystem::ReadAllBytes(FilePath()).value_or(std::vector<std::uint8_t>{});
    }
    static void WriteFile(const std::vector<std::uint8_t>& bytes) {
        std::filesystem::create_directories(FilePath().parent_path());
        ASSERT_TRUE(plat::FileSystem::WriteAtomically(FilePath(), bytes).IsOk());
    }

    // 2019-07-25 00:00 local time.
    const std::int64_t startTicks_ = plat::LocalDateTime{2019, 7, 25}.ToTicks();
};

} // namespace bingo::test
