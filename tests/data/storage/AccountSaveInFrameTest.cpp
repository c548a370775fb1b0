/*
 * Checks when saves reach the disk while a frame runs. A save asked for inside a frame waits for
 * the frame's end, so many saves cost one write, while getters see the new values at once.
 * Closing, pausing, quitting and the end-of-frame phase do not wait, and clearing the account
 * drops what is waiting. The tests run an action as a hook in one headless frame and compare
 * memory with the file.
 */
#include "data/storage/AccountDataFile.h"
#include "platform/core/Application.h"
#include "platform/core/PhaseHooks.h"
#include "platform/core/World.h"
#include "tests/data/storage/AccountStoreFixture.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include <gtest/gtest.h>

namespace bingo::test {
namespace {

using Store = AccountDataManager;

constexpr double kFrame = 0.25;

// Saves asked for while a frame runs.
class AccountSaveInFrameTest : public AccountStoreFixture {
protected:
    // Runs one frame whose hooks of the phase include the action.
    void RunFrameWith(plat::FramePhase phase, std::function<void()> action) {
        plat::PhaseHooks& hooks = plat::World::Instance().hooks();
        const plat::HookId hook = hooks.Add(phase, std::move(action));
        driver_.RunFrames(1, kFrame);
        hooks.Remove(hook);
    }
    // Whether the account's file, as it is on the disk now, holds the key.
    static bool FileHolds(const std::string& key) {
        const auto bytes = std::make_shared<const std::vector<std::uint8_t>>(FileBytes());
        return AccountDataFile::Read(bytes).items.contains(key);
    }
};

TEST_F(AccountSaveInFrameTest, TheSavesOfAFrameAreWrittenWhenItEndsAndReadAtOnce) {
    Open();
    // Saved outside a frame, this is written at once, so the bytes taken next already hold it.
    Store::SetLong("coins", 1, true);
    const auto before = FileBytes();

    RunFrameWith(plat::FramePhase::Update, [&] {
        for (std::int64_t coins = 2; coins <= 11; ++coins) {
            Store::SetLong("coins", coins, true);
            Store::SetString("change-" + std::to_string(coins), "x", true);
        }
        EXPECT_EQ(Store::GetLong("coins", 0), 11);
        EXPECT_EQ(FileBytes(), before) << "nothing is written before the frame ends";
    });

    EXPECT_NE(FileBytes(), before);
    Restart();
    EXPECT_EQ(Store::GetLong("coins", 0), 11);
    EXPECT_EQ(Store::GetString("change-11", ""), "x");
}

// Resetting the world between the frames must not cost the store its write at the frame's end, or
// "second" would stay in memory alone.
TEST_F(AccountSaveInFrameTest, AFrameAfterAWorldResetStillWritesItsSaves) {
    Open();
    RunFrameWith(plat::FramePhase::Update, [] { Store::SetLong("first", 1, true); });
    plat::World::Instance().Reset();

    RunFrameWith(plat::FramePhase::Update, [] { Store::SetLong("second", 2, true); });

    EXPECT_TRUE(FileHolds("first"));
    EXPECT_TRUE(FileHolds("second"));
}

// Each case uses its own name as the key, since the file keeps the keys of earlier cases.
// Close(false) asks for no new save, yet the one already waiting is still written.
TEST_F(AccountSaveInFrameTest, WhatMayEndTheProcessWritesTheFramesSaveAtOnce) {
    struct Case {
        std::string name;
        plat::FramePhase phase;
        std::function<void()> then;
    };
    const Case cases[] = {
        {"closing with a save", plat::FramePhase::Update, [] { Store::Close(true); }},
        {"closing without a save", plat::FramePhase::Update, [] { Store::Close(false); }},
        {"a pause", plat::FramePhase::Completions, [] { plat::Application::NotifyPause(true); }},
        {"a quit", plat::FramePhase::Update, [] { plat::Application::NotifyQuitting(); }},
        {"a save from an end-of-frame hook", plat::FramePhase::EndOfFrame, [] {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open();
        bool heldAtOnce = false;
        RunFrameWith(c.phase, [&] {
            Store::SetLong(c.name, 1, true);
            c.then();
            // Looked up inside the hook: after the frame, the ordinary write at its end would hide
            // a save that came too late.
            heldAtOnce = FileHolds(c.name);
        });
        EXPECT_TRUE(heldAtOnce);
        Store::Close(false);
    }
}

// Both halves ask for a save and then clear. A save left waiting would fill the emptied file
// again, or bring a folder back after Clearn.
TEST_F(AccountSaveInFrameTest, ClearingTheAccountDropsTheFramesWaitingSave) {
    Open();
    RunFrameWith(plat::FramePhase::Update, [] {
        Store::SetLong("a", 1, true);
        Store::DeleteAll();
    });
    EXPECT_EQ(plat::FileSystem::FileSize(FilePath()), 0U);

    RunFrameWith(plat::FramePhase::Update, [] {
        Store::SetLong("a", 1, true);
        Store::Clearn();
    });
    EXPECT_TRUE(std::filesystem::is_empty(Store::accountDataDir()));
}

// At the frame's end no caller is left to catch an exception, so the failure is logged. The
// message must not show the user id, although the file's path contains it.
TEST_F(AccountSaveInFrameTest, AWriteThatFailsAtTheFramesEndIsLoggedAndTheValueKept) {
    Open();
    RunFrameWith(plat::FramePhase::Update, [] {
        Store::SetLong("k", 1, true);
        std::filesystem::remove_all(FilePath().parent_path());
    });

    EXPECT_TRUE(console_.Contains(plat::LogType::Exception, "AccountDataManager: cannot write"));
    EXPECT_FALSE(console_.Contains(plat::LogType::Exception, std::string(kUserId)));
    EXPECT_EQ(Store::GetLong("k", 0), 1);
}

} // namespace
} // namespace bingo::test
