#include "app/ProgramLoop.h"

#include "app/ProgramOptions.h"
#include "platform/core/World.h"
#include "platform/io/AppPaths.h"
#include "platform/io/PreferenceStore.h"
#include "platform/testing/ConsoleCapture.h"
#include "tests/support/TemporaryDirectory.h"

#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace bingo::test {
namespace {

class ProgramLoopTest : public ::testing::Test {
protected:
    ProgramLoopTest() {
        plat::AppPaths::SetDataRoot(root_.Path());
        plat::PreferenceStore::ResetShared();
    }
    ~ProgramLoopTest() override {
        plat::World::Instance().Reset();
        plat::AppPaths::Reset();
    }

    static ProgramOptions Parsed(std::vector<std::string_view> arguments) {
        ProgramOptions options;
        const auto error = ProgramOptions::Parse(arguments, options);
        EXPECT_FALSE(error) << *error;
        return options;
    }

    [[nodiscard]] std::size_t NoticeCount() const {
        std::size_t count = 0;
        for (const auto& entry : console_.entries()) {
            count += entry.text == ProgramLoop::kNoWindowNotice ? 1 : 0;
        }
        return count;
    }

    plat::test::TemporaryDirectory root_;
    plat::ConsoleCapture console_;
};

TEST_F(ProgramLoopTest, WithoutHeadlessItSaysOnceThatNoWindowExistsYet) {
    ProgramLoop::Run(Parsed({"--frames", "2"}), plat::World::Instance());
    EXPECT_EQ(NoticeCount(), 1u);

    console_.Clear();
    ProgramLoop::Run(Parsed({"--headless", "--frames", "2"}), plat::World::Instance());
    EXPECT_EQ(NoticeCount(), 0u);
}

TEST_F(ProgramLoopTest, TheEndOfACountedRunSavesThePreferences) {
    plat::PreferenceStore& preferences = plat::PreferenceStore::Shared();
    preferences.SetInt("music", 0);
    preferences.SetString("datakey_51", "login record");

    ProgramLoop::Run(Parsed({"--headless", "--frames", "3"}), plat::World::Instance());

    const plat::PreferenceStore restarted{root_.Path() / plat::PreferenceStore::kFileName};
    EXPECT_EQ(restarted.GetInt("music", 1), 0);
    EXPECT_EQ(restarted.GetString("datakey_51"), "login record");
}

} // namespace
} // namespace bingo::test
