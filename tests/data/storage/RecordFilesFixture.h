/*
 * Gives the record tests a repeatable start: a fixed clock, seeded random numbers, a zeroed gift
 * counter and open tables for one user. Small byte builders spell out expected files, while static
 * helpers read, write and reopen the real ones. The gift counter and the progress callback are
 * static and would carry over into the next test, so the destructor resets both.
 */
#pragma once

#include "data/storage/GameDataBaseManger.h"
#include "data/storage/PlazzRecord.h"
#include "data/storage/SendGiftRecord.h"
#include "framework/AppConfigs.h"
#include "platform/core/LocalDateTime.h"
#include "platform/core/Random.h"
#include "platform/core/WallClock.h"
#include "platform/core/World.h"
#include "platform/io/AppPaths.h"
#include "platform/io/FileSystem.h"
#include "platform/testing/ConsoleCapture.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/TemporaryDirectory.h"

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace bingo::test {

using Bytes = std::vector<std::uint8_t>;

// The byte forms of a record line's parts, to spell out expected files.
inline Bytes Short(std::uint16_t value) {
    // Low byte first: 18 gives 18, 0.
    return {static_cast<std::uint8_t>(value & 0xFF), static_cast<std::uint8_t>(value >> 8)};
}
inline Bytes Int(std::int32_t value) {
    // The shifts work on the unsigned form, so a negative value keeps its bit pattern: -1 gives
    // four bytes of 255.
    const auto bits = static_cast<std::uint32_t>(value);
    return {static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8),
            static_cast<std::uint8_t>(bits >> 16), static_cast<std::uint8_t>(bits >> 24)};
}
inline Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes joined;
    for (const Bytes& part : parts) {
        joined.insert(joined.end(), part.begin(), part.end());
    }
    return joined;
}
inline Bytes Text(std::string_view text) {
    // The length counts bytes, not characters: "a" gives 1, 0, 'a'. A text over 65535 bytes does
    // not fit the length.
    return Join({Short(static_cast<std::uint16_t>(text.size())), Bytes(text.begin(), text.end())});
}

// The headless game with a console that records every level, a fixed local clock at 2019-07-25 00:00 and a
// seeded generator; the tables of kUserId are open.
class RecordFilesFixture : public HeadlessGame {
protected:
    static constexpr std::string_view kUserId = "player-1";
    static constexpr std::int64_t kDay = plat::LocalDateTime::kTicksPerDay;
    static constexpr std::int64_t kHour = plat::LocalDateTime::kTicksPerHour;

    RecordFilesFixture() {
        AppConfigs::logLevel = MyLogLevel::Log;
        plat::WallClock::SetFixedNow(kStartTicks);
        plat::Random::Seed(7);
        // Set before the tables open, so gift ids count from a known number.
        SendGiftRecord::_nowIndex = 0;
        db().Init(kUserId);
    }
    ~RecordFilesFixture() override {
        // The callback may still point into the finished test.
        PlazzRecord::SetProgressMirror({});
        SendGiftRecord::_nowIndex = 0;
    }
    RecordFilesFixture(const RecordFilesFixture&) = delete;
    RecordFilesFixture& operator=(const RecordFilesFixture&) = delete;

    static GameDataBaseManger& db() { return GameDataBaseManger::instance(); }

    // Everything in memory is dropped and the tables opened again, as after a restart.
    static void Restart() {
        // Close has to come first, since Init keeps a user that is already open.
        db().Close();
        // This counter is not part of the manager, so it is set back by hand; a later value then
        // has to come from the gift table's head.
        SendGiftRecord::_nowIndex = 0;
        db().Init(kUserId);
    }
    static std::filesystem::path TablePath(std::string_view table) {
        return GameDataBaseManger::GetDataBaseFilePath(kUserId, table, "", 1);
    }
    static Bytes FileBytes(std::string_view table) {
        // A file that cannot be read gives no bytes, just like an empty one; tests that need the
        // difference ask whether the path exists.
        return plat::FileSystem::ReadAllBytes(TablePath(table)).value_or(Bytes{});
    }
    static void WriteFile(std::string_view table, const Bytes& bytes) {
        // A failed ASSERT leaves this helper but not the test that called it, which goes on.
        ASSERT_TRUE(plat::FileSystem::WriteAtomically(TablePath(table), bytes).IsOk());
    }
    static void SetNow(std::int64_t ticks) { plat::WallClock::SetFixedNow(ticks); }

    // 2019-07-25 00:00 local time: the digits 636996096000000000.
    static constexpr std::int64_t kStartTicks = 636'996'096'000'000'000;
    // The value of kStartTicks as a record line stores it: 18 decimal digits after a two-byte
    // length, 20 bytes in all. The two have to change together.
    static Bytes StartTime() { return Text("636996096000000000"); }
};

} // namespace bingo::test
