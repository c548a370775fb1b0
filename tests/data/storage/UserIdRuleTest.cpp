#include "data/storage/UserIdRule.h"

#include "tests/data/storage/AccountStoreFixture.h"

#include <string>

#include <gtest/gtest.h>

namespace bingo::test {
namespace {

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

class AccountUserIdTest : public AccountStoreFixture {};

TEST_F(AccountUserIdTest, AnUnsafeIdOpensNoAccountAndMakesNothing) {
    for (const std::string& id : kUnsafeIds) {
        SCOPED_TRACE(testing::PrintToString(id));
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
