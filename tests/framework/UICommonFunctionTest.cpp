/*
 * Checks a label that counts from one number to another: its text is sampled after the call and
 * after each frame, then compared with the expected steps and the formatted form, along with the
 * finishing callback.
 */
#include "framework/UICommonFunction.h"

#include "framework/ProjectCommonFunction.h"
#include "platform/ui/Text.h"
#include "tests/support/FrameworkFixture.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace bingo::test {
namespace {

using ::testing::ElementsAre;

class UICommonFunctionTest : public FrameworkFixture {
protected:
    UICommonFunctionTest() {
        label_ = plat::World::Instance().CreateNode("Coins")->AddComponent<plat::ui::Text>();
        // Gives the first step, which the call itself writes, a frame time to work with.
        RunFrames(1);
    }

    std::vector<std::string> Count(std::int64_t start, std::int64_t end,
                                   const UICommonFunction::Formatter& format, int frames, bool& finished) {
        std::vector<std::string> seen;
        UICommonFunction::LerpNumberText(label_, start, end, 0.5F, format, [&finished] { finished = true; });
        seen.push_back(label_->text());
        for (int frame = 0; frame < frames; ++frame) {
            RunFrames(1);
            seen.push_back(label_->text());
        }
        return seen;
    }

    plat::Ref<plat::ui::Text> label_;
};

TEST_F(UICommonFunctionTest, CountsTheLabelUpAndFinishes) {
    bool finished = false;
    const auto seen = Count(1000, 1400, {}, 4, finished);
    // The half second takes four equal steps, so a distance of 400 moves by 100 a frame. The first
    // is written before a frame has run, and the label then rests at 1400.
    EXPECT_THAT(seen, ElementsAre("1100", "1200", "1300", "1400", "1400"));
    EXPECT_TRUE(finished);
}

TEST_F(UICommonFunctionTest, WritesThroughTheFormatter) {
    bool finished = false;
    // The target lies beyond 32 bits, so a narrower type along the way would spoil the result.
    const auto seen = Count(
        0, 8'000'000'000, [](std::int64_t value) { return ProjectCommonFunction::GetMonoyString(value); }, 4,
        finished);
    EXPECT_EQ(seen.front(), "2,000,000,000");
    EXPECT_EQ(seen.back(), "8,000,000,000");
}

TEST_F(UICommonFunctionTest, WithoutALabelNothingRuns) {
    bool finished = false;
    UICommonFunction::LerpNumberText({}, 0, 10, 0.0F, {}, [&finished] { finished = true; });
    RunFrames(2);
    EXPECT_FALSE(finished);
}

} // namespace
} // namespace bingo::test
