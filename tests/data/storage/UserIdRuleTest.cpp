/*
 * Checks which user ids may name an account folder and that an id stays out of messages that
 * mention that folder. Two lists of ids, refused and accepted, drive both the rule by itself and
 * AccountDataManager::Init, so the rule and its use are held to the same cases. The account tests
 * then look at the files, the console lines and the exception text that result.
 */
#include "data/storage/UserIdRule.h"

#include "tests/data/storage/AccountStoreFixture.h"

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace bingo::test {
namespace {

// The id with a NUL inside is built with an explicit length, since a plain literal would end at
// the NUL and become just "a". The last entry is one byte over the length limit.
const std::string kUnsafeIds[] = {
    "",
    "../x",
    "..",
    ".",
    "a..b",
    "a/b",
    "/abs",
    "a\\b",
    std::string("a\0b", 3),
    "a\nb",
    "tab\t",
    "\x7F",
    std::string(UserIdRule::kMaxLength + 1, 'a'),
};

// Dots are fine alone, inside or in front of a name; what the other list refuses is "." as the
// whole id and ".." anywhere. The last entry sits exactly at the length limit.
const std::string kSafeIds[] = {
    "1234567890",
    "guest_8f3a-11",
    "a.b",
    ".hidden",
    "\xE7\x8E\xA9\xE5\xAE\xB6", // non-ASCII UTF-8
    std::string(UserIdRule::kMaxLength, 'a'),
};

TEST(UserIdRuleTest, RefusesIdsThatAreNotOneHarmlessPathComponent) {
    for (const std::string& id : kUnsafeIds) {
        EXPECT_FALSE(UserIdRule::IsSafe(id)) << testing::PrintToString(id);
    }
    for (const std::string& id : kSafeIds) {
        EXPECT_TRUE(UserIdRule::IsSafe(id)) << id;
    }
}

TEST(UserIdRuleTest, HidesTheIdWhereverItNamesAFolder) {
    const std::string id = "AA:BB:CC:DD:EE:FF";
    EXPECT_EQ(UserIdRule::HiddenIn("cannot write /data/AccountData/" + id + "/gameData.gb: no space", id),
              "cannot write /data/AccountData/<account>/gameData.gb: no space");
    // The two ids share the slash between them, so replacing the first must not use up the slash
    // that opens the second.
    EXPECT_EQ(UserIdRule::HiddenIn("/" + id + "/" + id + "/", id), "/<account>/<account>/");
    // The id is replaced only where it fills a whole path component. With a letter before or after
    // it, the text stays as it was.
    EXPECT_EQ(UserIdRule::HiddenIn("the key " + id + "x/ and /x" + id + "/", id),
              "the key " + id + "x/ and /x" + id + "/");
    EXPECT_EQ(UserIdRule::HiddenIn("/a/", ""), "/a/");
}

class AccountUserIdTest : public AccountStoreFixture {};

TEST_F(AccountUserIdTest, LogLinesAndErrorsNameTheAccountFolderWithoutTheId) {
    const std::string deviceAddress = "AA:BB:CC:DD:EE:FF"; // a guest's login id
    std::filesystem::create_directories(FilePath(deviceAddress).parent_path());
    ASSERT_TRUE(
        plat::FileSystem::WriteAtomically(FilePath(deviceAddress), std::vector<std::uint8_t>{1}).IsOk());

    AccountDataManager::Init(deviceAddress, {});
    // With its folder gone the account cannot be saved, so SaveData throws and the text of the
    // exception can be checked too.
    std::filesystem::remove_all(FilePath(deviceAddress).parent_path());
    std::string failure;
    try {
        AccountDataManager::SaveData();
    } catch (const std::runtime_error& error) {
        failure = error.what();
    }

    EXPECT_TRUE(console_.Contains(plat::LogType::Error, "/<account>/gameData.gb is damaged"));
    EXPECT_TRUE(console_.Contains(plat::LogType::Error, "/<account>/gameData.gb.damaged"));
    EXPECT_NE(failure.find("/<account>/"), std::string::npos) << failure;
    EXPECT_EQ(failure.find(deviceAddress), std::string::npos) << failure;
    for (const plat::ConsoleCapture::Entry& entry : console_.entries()) {
        EXPECT_EQ(entry.text.find(deviceAddress), std::string::npos) << entry.text;
    }
}

TEST_F(AccountUserIdTest, AnUnsafeIdOpensNoAccountAndMakesNothing) {
    for (const std::string& id : kUnsafeIds) {
        SCOPED_TRACE(testing::PrintToString(id));
        // Cleared for each id, so that the error found below belongs to this id and not to an
        // earlier one.
        console_.Clear();

        AccountDataManager::Init(id, {});

        EXPECT_FALSE(AccountDataManager::isInit());
        EXPECT_TRUE(console_.Contains(plat::LogType::Error, "user id is not a safe folder name"));
    }
    EXPECT_TRUE(std::filesystem::is_empty(dataRoot_.Path()));
}

TEST_F(AccountUserIdTest, ASafeIdOpensItsOwnFolder) {
    for (const std::string& id : kSafeIds) {
        SCOPED_TRACE(id);
        AccountDataManager::Init(id, {});
        EXPECT_TRUE(AccountDataManager::isInit());
        EXPECT_TRUE(plat::FileSystem::FileExists(FilePath(id)));
        AccountDataManager::Close(false);
    }
}

} // namespace
} // namespace bingo::test
