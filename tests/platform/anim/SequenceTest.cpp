/*
 * Builds sequences of tweens, pauses, callbacks and nested sequences and checks when each part
 * plays. Three tests share one timeline whose callbacks write to a common log, so that the log
 * shows the order of events. The others build small sequences for ordering, killing, refusals and
 * delays. The first update plays time zero without moving on, so n frames reach (n − 1) × 0.125 s.
 */
#include "AnimFixture.h"
#include "platform/anim/Tweens.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace plat::anim::test {
namespace {

using ::testing::ElementsAre;

// An eighth is exact in binary, so summed frame times and the linear values below can be compared
// with EXPECT_EQ.
constexpr double kFrame = 0.125;

// One timeline with every kind of step:
//   0     to 0.5   x moves to 8                     (append)
//   0     to 0.25  the scale grows to 2             (join)
//   0.125 to 0.375 a value runs from 0 to 1         (insert)
//   0.5   to 0.75  a pause                          (interval)
//   0.75           a callback                       (callback)
//   0.75  to 1     a nested sequence: y moves to 4, then a callback, inside it a sequence of one callback
class SequenceTest : public AnimFixture {
protected:
    // The callbacks and the value tween hold this, so the sequence must not be stepped once the
    // fixture is gone.
    SequencePtr BuildTimeline() {
        node_ = MakeNode("Cell");
        const auto record = [this](std::string text) { return [this, text] { log_.push_back(text); }; };
        auto innermost = Tweens::CreateSequence();
        innermost->AppendCallback(record("innermost"));
        auto inner = Tweens::CreateSequence();
        inner
            ->Append(
                Tweens::LocalMoveY(node_, 4.0F, 0.25F)->SetEase(Ease::Linear).OnComplete(record("y done")))
            .Append(innermost)
            .AppendCallback(record("inner end"));
        auto sequence = Tweens::CreateSequence();
        // Join starts together with the step appended last, here the x move at 0, while Insert
        // takes a time from the start of the sequence. Neither reaches past 0.5, so the interval
        // begins there.
        sequence
            ->Append(
                Tweens::LocalMoveX(node_, 8.0F, 0.5F)->SetEase(Ease::Linear).OnComplete(record("x done")))
            .Join(Tweens::Scale(node_, 2.0F, 0.25F)->SetEase(Ease::Linear).OnComplete(record("scale done")))
            .Insert(0.125F, Tweens::To<float>([this] { return value_; },
                                              [this](const float& v) { value_ = v; }, 1.0F, 0.25F)
                                ->SetEase(Ease::Linear)
                                .OnComplete(record("value done")))
            .AppendInterval(0.25F)
            .AppendCallback(record("callback"))
            .Append(inner);
        sequence->OnComplete(record("sequence done"));
        return sequence;
    }

    Ref<Node> node_;
    float value_ = 0.0F;
    std::vector<std::string> log_;
};

TEST_F(SequenceTest, StepsPlayAtTheirPlaces) {
    const auto sequence = BuildTimeline();
    EXPECT_FLOAT_EQ(sequence->duration(), 1.0F);
    struct Row {
        double time;
        float x;
        float scale;
        float value;
        float y;
        std::size_t logged;
    };
    // At 0.25 the value tween has done (0.25 − 0.125) / 0.25 = 0.5 of its way. The log grows from
    // 4 to 8 at time 1, because the end of y, two nested callbacks and the end of the whole fall
    // together.
    const Row rows[] = {
        {0.0, 0.0F, 1.0F, 0.0F, 0.0F, 0},  {0.125, 2.0F, 1.5F, 0.0F, 0.0F, 0},
        {0.25, 4.0F, 2.0F, 0.5F, 0.0F, 1}, {0.375, 6.0F, 2.0F, 1.0F, 0.0F, 2},
        {0.5, 8.0F, 2.0F, 1.0F, 0.0F, 3},  {0.625, 8.0F, 2.0F, 1.0F, 0.0F, 3},
        {0.75, 8.0F, 2.0F, 1.0F, 0.0F, 4}, {0.875, 8.0F, 2.0F, 1.0F, 2.0F, 4},
        {1.0, 8.0F, 2.0F, 1.0F, 4.0F, 8},
    };
    for (const Row& row : rows) {
        Step(kFrame);
        EXPECT_EQ(node_->localPosition().x, row.x) << "at " << row.time;
        EXPECT_EQ(node_->localScale().x, row.scale) << "at " << row.time;
        EXPECT_EQ(value_, row.value) << "at " << row.time;
        EXPECT_EQ(node_->localPosition().y, row.y) << "at " << row.time;
        EXPECT_EQ(log_.size(), row.logged) << "at " << row.time;
    }
    EXPECT_THAT(log_, ElementsAre("scale done", "value done", "x done", "callback", "y done", "innermost",
                                  "inner end", "sequence done"));
    EXPECT_TRUE(sequence->IsComplete());
}

TEST_F(SequenceTest, ALargeStepRunsEveryCallbackInTimeOrder) {
    const auto sequence = BuildTimeline();
    Step(kFrame);
    // One step passes the whole second, so the callbacks have to run by their places in time and
    // the tweens still have to land on their end values.
    Step(5.0);
    EXPECT_THAT(log_, ElementsAre("scale done", "value done", "x done", "callback", "y done", "innermost",
                                  "inner end", "sequence done"));
    EXPECT_EQ(node_->localPosition(), Vector3(8.0F, 4.0F, 0.0F));
    EXPECT_EQ(node_->localScale(), Vector3(2.0F, 2.0F, 2.0F));
    EXPECT_EQ(value_, 1.0F);
}

TEST_F(SequenceTest, JoinedNestedSequencesInterleaveTheirCallbacks) {
    std::vector<std::string> log;
    auto early = Tweens::CreateSequence();
    early->AppendInterval(0.1F)
        .AppendCallback([&] { log.push_back("a 0.1"); })
        .AppendInterval(0.4F)
        .AppendCallback([&] { log.push_back("a 0.5"); });
    auto late = Tweens::CreateSequence();
    late->AppendInterval(0.3F).AppendCallback([&] { log.push_back("b 0.3"); });
    auto outer = Tweens::CreateSequence();
    // Both start at 0 and one update passes all three callbacks. Playing the nested sequences one
    // after the other would give a 0.1, a 0.5, b 0.3.
    outer->Append(early).Join(late);
    Step(kFrame);
    Step(1.0);
    EXPECT_THAT(log, ElementsAre("a 0.1", "b 0.3", "a 0.5"));
}

TEST_F(SequenceTest, KillingANestedTargetLetsTheSequenceGoOn) {
    const auto sequence = BuildTimeline();
    Step(kFrame, 2);
    // At 0.125 s the three tweens aimed at node_ are the x move, the scale and the nested y move
    // that has yet to start. The value tween has no node, so it survives, and x stays at the 2 it
    // had reached.
    EXPECT_EQ(Tweens::Kill(node_), 3);
    Step(kFrame, 8);
    EXPECT_EQ(node_->localPosition().x, 2.0F);
    EXPECT_THAT(log_, ElementsAre("value done", "callback", "innermost", "inner end", "sequence done"));
}

TEST_F(SequenceTest, ACallbackThatKillsItsSequenceEndsIt) {
    std::vector<std::string> log;
    auto sequence = Tweens::CreateSequence();
    sequence
        ->AppendCallback([&] {
            log.push_back("first");
            // Both callbacks lie at time 0 and would run in the same update. Killing in the first
            // stops the second, and a killed sequence does not count as complete.
            sequence->Kill();
        })
        .AppendCallback([&] { log.push_back("second"); });
    Step(kFrame, 2);
    EXPECT_THAT(log, ElementsAre("first"));
    EXPECT_FALSE(sequence->IsActive());
    EXPECT_FALSE(sequence->IsComplete());
}

TEST_F(SequenceTest, AnEmptyOrCallbackOnlySequenceCompletesInItsFirstUpdate) {
    std::vector<std::string> log;
    auto sequence = Tweens::CreateSequence();
    sequence->AppendCallback([&] { log.push_back("step"); }).OnComplete([&] { log.push_back("done"); });
    auto empty = Tweens::CreateSequence();
    empty->OnComplete([&] { log.push_back("empty done"); });
    Step(kFrame);
    EXPECT_THAT(log, ElementsAre("step", "done", "empty done"));
}

TEST_F(SequenceTest, RefusesStepsThatCannotBeItsOwn) {
    const auto node = MakeNode();
    const auto playing = Tweens::Scale(node, 2.0F, 1.0F);
    Step(kFrame);
    auto sequence = Tweens::CreateSequence();
    // Four refusals follow, each logged as one error: a tween already started, the sequence
    // itself, a tween owned by another sequence, and a sequence that already contains this one.
    sequence->Append(playing);
    sequence->Append(*sequence);
    const auto shared = Tweens::LocalMoveX(node, 1.0F, 1.0F);
    auto other = Tweens::CreateSequence();
    other->Append(shared);
    sequence->Append(shared);
    auto outer = Tweens::CreateSequence();
    outer->Append(sequence);
    sequence->Append(outer);
    EXPECT_EQ(sequence->stepCount(), 0u);
    EXPECT_EQ(console_.Count(LogType::Error), 4u);

    Step(kFrame);
    // By now outer has had its first update, so it takes no further step and its duration stays 0.
    outer->AppendInterval(1.0F);
    EXPECT_EQ(console_.Count(LogType::Error), 5u);
    EXPECT_FLOAT_EQ(outer->duration(), 0.0F);
}

TEST_F(SequenceTest, ANestedTweensDelayMovesItsPlace) {
    const auto node = MakeNode();
    auto sequence = Tweens::CreateSequence();
    sequence->AppendInterval(0.25F).Append(
        Tweens::LocalMoveX(node, 4.0F, 0.25F)->SetEase(Ease::Linear).SetDelay(0.25F));
    // The sum is 0.25 of interval, 0.25 of delay and 0.25 of movement. The move runs from 0.5, so
    // the fifth step still shows 0 and the sixth, at 0.625, half of 4.
    EXPECT_FLOAT_EQ(sequence->duration(), 0.75F);
    Step(kFrame, 5);
    EXPECT_EQ(node->localPosition().x, 0.0F);
    Step(kFrame);
    EXPECT_EQ(node->localPosition().x, 2.0F);
}

} // namespace
} // namespace plat::anim::test
