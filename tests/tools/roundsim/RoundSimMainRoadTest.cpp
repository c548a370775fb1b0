// The main road: rounds that follow one another through the summary, the post-round chain and the waiting
// room, played offline on fixed seeds, and the chain player on a real chain screen.
#include "data/config/KXConfig.h"
#include "data/player/KXDataManager.h"
#include "data/player/KXOther.h"
#include "data/storage/AccountDataManager.h"
#include "framework/FrameworkComponents.h"
#include "framework/UIManager.h"
#include "platform/anim/AnimComponents.h"
#include "platform/core/HeadlessDriver.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "progress/PlayerLevelUpUICtrl.h"
#include "progress/ProgressComponents.h"
#include "round/RoundComponents.h"
#include "session/SessionComponents.h"
#include "tests/tools/roundsim/RoundSimFixture.h"
#include "toolkit/ToolkitComponents.h"
#include "toolkit/base/JsonReader.h"
#include "tools/roundsim/ChainPlayer.h"
#include "tools/roundsim/ChainRecorder.h"
#include "tools/roundsim/RoundSimulator.h"
#include "tools/roundsim/RoundTrace.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace bingo::tools::test {
namespace {

// The screen where a round's trace line ends. It is the one screen the checks below let stand
// without a Continue press.
constexpr const char* kWaitingRoom = "GameReadingUI";

// The line must hold one JSON object, as the result is dereferenced unchecked. The object is
// returned by value because the parse result it sits in is a temporary.
JsonObject Parsed(const std::string& line) {
    return *JsonReader::Parse(line, JsonReader::TrailingText::Refuse)->If<JsonObject>();
}

// Throws with the key's name, so a missing field fails the test readably instead of dereferencing
// null. The reference points into `object`, which must outlive it.
const JsonValue& At(const JsonObject& object, std::string_view key) {
    const JsonValue* value = object.Find(key);
    if (value == nullptr) {
        throw std::out_of_range("no key " + std::string(key));
    }
    return *value;
}

// The field must be stored as an integer: `If` looks for that exact type and its result is
// dereferenced unchecked.
std::int64_t IntAt(const JsonObject& object, std::string_view key) {
    return *At(object, key).If<std::int64_t>();
}

std::string TextAt(const JsonObject& object, std::string_view key) {
    return *At(object, key).If<std::string>();
}

// `moment` is "before" or "after", the player's figures on either side of the round. The result
// refers into `round`.
const JsonObject& Player(const JsonObject& round, std::string_view moment) {
    return *At(*At(round, "player").If<JsonObject>(), moment).If<JsonObject>();
}

// Returns copies in trace order, so an event taken from the list stays valid once the list is
// gone.
std::vector<JsonObject> Events(const JsonObject& round) {
    std::vector<JsonObject> events;
    for (const JsonValue& event : *At(round, "events").If<JsonArray>()) {
        events.push_back(*event.If<JsonObject>());
    }
    return events;
}

// Rounds of one player at the fastest calls: the first started directly, the later ones from the waiting room
// the chain opened, each line ending at that waiting room.
class RoundSimMainRoadTest : public RoundSimFixture {
protected:
    // Set by the build. It must be at least 2 for the six-card case, whose grant can only show up
    // in a round after the first.
    static constexpr int kRounds = BINGO_ROUNDSIM_CHAIN_ROUNDS;

    // Plays the rounds with the bet the waiting room charges for.
    std::vector<JsonObject> Play(RoundSimOptions options, std::int32_t bet) {
        // Replaces whatever speed the caller set.
        options.speed = RoundSimOptions::kMaxSpeed;
        // One simulator plays all the rounds, so each later round starts from what the one before
        // it left.
        RoundSimulator simulator(options);
        KXOther::i()->lastRounderBetTimes = bet;
        std::vector<JsonObject> rounds;
        for (int round = 0; round < kRounds; ++round) {
            const std::string line = simulator.PlayRound();
            // A fault is reported without stopping, so the remaining rounds are still played and
            // checked.
            EXPECT_EQ(FaultsOf(line), "") << "round " << round + 1 << ": " << line;
            rounds.push_back(Parsed(line));
        }
        return rounds;
    }

    // The chain's screens, in order, after the summary; each a Continue press after it, before the next.
    static void ExpectScreensEachContinued(const JsonObject& round) {
        std::vector<std::string> screens;
        // The screen that still owes a Continue press; empty between a press and the next screen.
        // A valid run is SummaryUI, Continue, another screen, Continue, GameReadingUI.
        std::optional<std::string> awaitingContinue;
        for (const JsonObject& event : Events(round)) {
            if (TextAt(event, "e") == "screen") {
                EXPECT_FALSE(awaitingContinue) << *awaitingContinue << " was left without Continue";
                screens.push_back(TextAt(event, "open"));
                // The waiting room closes the chain, so it must not be left owing a press.
                if (screens.back() != kWaitingRoom) {
                    awaitingContinue = screens.back();
                }
            } else if (TextAt(event, "e") == "press" && TextAt(event, "button") == "Continue") {
                // Stops this check before the empty optional is read on the next line; the calling
                // test goes on.
                ASSERT_TRUE(awaitingContinue) << "a Continue on no screen";
                EXPECT_EQ(TextAt(event, "screen"), *awaitingContinue);
                awaitingContinue.reset();
            }
        }
        // The summary and the waiting room are the least a chain can show. This also guards
        // `front` and `back` against an empty list.
        ASSERT_GE(screens.size(), 2u);
        EXPECT_EQ(screens.front(), "SummaryUI");
        EXPECT_EQ(screens.back(), kWaitingRoom);
        EXPECT_EQ(std::count(screens.begin(), screens.end(), kWaitingRoom), 1);
        const JsonObject last = Events(round).back();
        EXPECT_EQ(TextAt(last, "e"), "screen") << "the line ends where the waiting room opens";
    }
};

// A seed, its card count and the bet the waiting room charges.
struct RoadCase {
    std::uint32_t seed;
    int cards;
    std::int32_t bet;
};

class RoundSimRoadCaseTest : public RoundSimMainRoadTest, public ::testing::WithParamInterface<RoadCase> {};

TEST_P(RoundSimRoadCaseTest, LaterRoundsStartFromTheChainsWaitingRoomWhichChargesTheCards) {
    const RoadCase c = GetParam();
    RoundSimOptions options;
    options.seed = c.seed;
    options.cards = c.cards;
    options.openBox = true;
    const std::vector<JsonObject> rounds = Play(options, c.bet);
    // Widened to 64 bits before multiplying. For 6 cards at bet 3 with a level cost of 1 this
    // gives 3 * 6 * 1 = 18 gems.
    const std::int64_t price = std::int64_t{c.bet} * c.cards * KXDataManager::GetLevelConfig(1)->cost;
    bool granted = false;
    for (std::size_t round = 0; round < rounds.size(); ++round) {
        SCOPED_TRACE("round " + std::to_string(round + 1));
        const JsonObject& line = rounds[round];
        ExpectScreensEachContinued(line);
        // The summary counts the round once; the simulator adds nothing.
        EXPECT_EQ(IntAt(line, "roundTimes"), static_cast<std::int64_t>(round));
        EXPECT_EQ(IntAt(Player(line, "before"), "allRounderTimes"), static_cast<std::int64_t>(round));
        EXPECT_EQ(IntAt(Player(line, "after"), "allRounderTimes"), static_cast<std::int64_t>(round + 1));
        // Six cards are expected only from level 8 on, so even the first round of that case must
        // start there.
        EXPECT_GE(IntAt(Player(line, "before"), "level"), c.cards == 6 ? 8 : 1) << "the card count's level";
        // The first round passes no waiting room, so nothing is charged or granted. Leaving here
        // also keeps `rounds[round - 1]` below within range.
        if (round == 0) {
            EXPECT_EQ(TextAt(line, "start"), "direct");
            EXPECT_EQ(IntAt(line, "price"), 0);
            EXPECT_EQ(IntAt(line, "grant"), 0);
            continue;
        }
        EXPECT_EQ(TextAt(line, "start"), "waitingRoom");
        EXPECT_EQ(IntAt(line, "price"), price);
        const std::int64_t gemsLeft = IntAt(Player(rounds[round - 1], "after"), "gems");
        // A grant is the whole price, not the shortfall, and is made only when the gems fall
        // short. With 10 gems left and a price of 18, the grant is 18 and the round starts with 10
        // + 18 - 18 = 10.
        EXPECT_EQ(IntAt(line, "grant"), gemsLeft < price ? price : 0);
        granted = granted || IntAt(line, "grant") > 0;
        EXPECT_EQ(IntAt(Player(line, "before"), "gems"), gemsLeft + IntAt(line, "grant") - price)
            << "the round starts with what the waiting room left";
    }
    // Some later round must need a grant with six cards, and none may with two, so both branches
    // of the grant check are exercised.
    EXPECT_EQ(granted, c.cards == 6);
}

// 6 cards at bet 3 cost 18 gems, more than a new player holds: the waiting room's price is granted first.
INSTANTIATE_TEST_SUITE_P(Seeds, RoundSimRoadCaseTest,
                         ::testing::Values(RoadCase{7, 2, 1}, RoadCase{11, 6, 3}));

// No server is set in the options, so the rounds run offline and no event of kind "net" may
// appear, in the chain or in the round before it.
TEST_F(RoundSimMainRoadTest, OfflineTheChainWritesNoMessages) {
    RoundSimOptions options;
    options.seed = 3;
    options.cards = 1;
    options.reaction = 0.25;
    for (const JsonObject& round : Play(options, 1)) {
        for (const JsonObject& event : Events(round)) {
            EXPECT_NE(TextAt(event, "e"), "net");
        }
    }
}

// The chain player on the packaged level-up screen: Continue is tapped once, `reaction` after it shows,
// through the pointer, and the screen goes.
class ChainPlayerTest : public RoundSimFixture {
protected:
    // A power of two, so frame times add up exactly and the 0.5 s reaction is a whole 16 frames.
    // The press time can then be compared to within 1e-9.
    static constexpr double kFrame = 1.0 / 32.0;
    static constexpr double kReaction = 0.5;

    // No RoundSimulator runs in this test, so the fixture itself registers the component types,
    // creates the canvas and opens an account before a screen is shown.
    ChainPlayerTest() {
        plat::anim::RegisterAnimComponents();
        RegisterToolkitComponents();
        RegisterFrameworkComponents();
        RegisterRoundComponents();
        RegisterSessionComponents();
        RegisterProgressComponents();
        plat::ui::Canvas::CreateSceneCanvas();
        AccountDataManager::Init("chain-player");
    }
    // Runs before `driver_` and the base game are destroyed, so the account closes while both
    // still exist.
    ~ChainPlayerTest() override { AccountDataManager::Close(false); }

    plat::HeadlessDriver driver_;
};

TEST_F(ChainPlayerTest, TapsContinueOnceAReactionAfterItShows) {
    RoundTrace trace;
    const auto recorder = std::make_shared<ChainRecorder>(trace, plat::Time::time(), nullptr, nullptr);
    ChainPlayer player({kReaction, false});
    PlayerLevelUpUICtrl::Show(2, 0);
    std::optional<double> shownAt;
    // Ends at the first recorded event; the cap of 400 frames, 12.5 s of game time, keeps a
    // missing tap from looping forever.
    for (int frame = 0; frame < 400 && trace.events().empty(); ++frame) {
        driver_.RunFrames(1, kFrame);
        const plat::Ref<plat::Node> button =
            UIManager::UIRoot()->Find("PlayerLevelUpUI/Content/Buttons/ContinueButton");
        // Counts as shown from the first frame the button accepts input, not from when its node
        // exists.
        if (!shownAt && button && button->GetComponent<plat::ui::Button>()->AcceptsPlayerInput()) {
            shownAt = recorder->now();
        }
        // Acts after the frame has run and `shownAt` is read, so both see the same time.
        player.Act(recorder->now(), *recorder);
    }
    ASSERT_TRUE(shownAt);
    ASSERT_EQ(trace.events().size(), 1u);
    const JsonObject& press = trace.events()[0];
    EXPECT_EQ(TextAt(press, "e"), "press");
    EXPECT_EQ(TextAt(press, "screen"), "PlayerLevelUpUI");
    // The press carries the recorder's time, the clock `shownAt` was read from: shown at 1.0, it
    // is due at 1.5.
    EXPECT_NEAR(*At(press, "t").If<double>(), *shownAt + kReaction, 1e-9);
    // Another 2 s, four times the reaction, gives a second tap time to happen and the screen time
    // to go.
    for (int frame = 0; frame < 64; ++frame) {
        driver_.RunFrames(1, kFrame);
        player.Act(recorder->now(), *recorder);
    }
    EXPECT_EQ(trace.events().size(), 1u) << "tapped once";
    EXPECT_FALSE(UIManager::UIRoot()->Find("PlayerLevelUpUI")) << "the tap reached the button";
}

} // namespace
} // namespace bingo::tools::test
