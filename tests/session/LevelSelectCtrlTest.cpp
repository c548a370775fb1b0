/*
 * Opens the carousel at a chosen player level, drives it by clicks and fixed frames, and checks
 * where its content stands, which arrows and cards are active and what the labels read. Puzzle
 * records and AppConfigs::IsOpenLevel are set before Open, so that they hold when the carousel
 * starts. Clicks go through the driver, which refuses a hidden arrow; the handlers are called
 * directly where the limits themselves are tested. An arrow's node stays active until its fade is
 * over, so its final state is read after RunPastFades, not after the move alone.
 */
#include "LevelSelectFixture.h"
#include "data/storage/PlazzRecord.h"
#include "framework/AppConfigs.h"
#include "framework/ResourceManager.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace bingo::test {
namespace {

// ---- Where the carousel opens

struct OpeningCase {
    // Becomes the last part of the test's name, so it must be unique in the list and hold only
    // letters, digits and underscores.
    const char* name;
    std::vector<Room> rooms;
    int playerLevel;
    bool isOpenLevel;
    int firstInView; // the index of the card at the view's left edge
};

class LevelSelectOpeningTest : public LevelSelectFixture,
                               public ::testing::WithParamInterface<OpeningCase> {};

TEST_P(LevelSelectOpeningTest, TheHighestOpenRoomIsSecondInView) {
    const OpeningCase& opening = GetParam();
    AppConfigs::IsOpenLevel = opening.isOpenLevel;
    Open(opening.rooms, opening.playerLevel);
    const float width = CardWidth();
    // With a width of 0 every case would expect an offset of 0 and prove nothing, so the test
    // stops here.
    ASSERT_GT(width, 0.0F);
    EXPECT_FLOAT_EQ(ContentX(), -width * static_cast<float>(opening.firstInView));
    EXPECT_EQ(ctrl_->GetNowLevelIndex(), opening.firstInView);
}

// The last open row should stand second in view. At level 3 the rows unlocking at 1, 1 and 3 are
// open, so index 2 is the last of them and index 1 the first in view. At level 12 the same sum
// gives 3, but three cards fill the view, so the last possible start among five is 2.
INSTANTIATE_TEST_SUITE_P(
    Rooms, LevelSelectOpeningTest,
    ::testing::Values(OpeningCase{"FirstLevel", FiveRooms(), 1, false, 0},
                      OpeningCase{"TwoOpenStayAtTheStart", FiveRooms(), 2, false, 0},
                      OpeningCase{"ThirdRoomOpen", FiveRooms(), 3, false, 1},
                      OpeningCase{"FourthRoomOpen", FiveRooms(), 8, false, 2},
                      // Every room open: the list stops where its last card fills the view.
                      OpeningCase{"AllOpenStopAtTheEnd", FiveRooms(), 12, false, 2},
                      // Counting stops at the first locked row.
                      OpeningCase{"TableOrderCounts", {{1, 1}, {2, 5}, {3, 2}}, 3, false, 0},
                      // Opening every room for the choice does not move the start.
                      OpeningCase{"OpenLevelSwitchKeepsTheStart", FiveRooms(), 1, true, 0}),
    [](const ::testing::TestParamInfo<OpeningCase>& opening) { return std::string(opening.param.name); });

// ---- The arrows

using LevelSelectArrowsTest = LevelSelectFixture;

TEST_F(LevelSelectArrowsTest, EachArrowStepsOneCardInHalfASecondAndFadesOutAtItsEnd) {
    Open(FiveRooms(), 1);
    RunPastFades();
    const float width = CardWidth();
    EXPECT_FALSE(ui_.IsActive(kPref)) << "nothing before the first card";
    EXPECT_TRUE(ui_.IsActive(kNext));

    ASSERT_TRUE(ui_.Click(kNext));
    // Halfway through, x must lie strictly between 0 and one card width; a jump at either end of
    // the move would fail one of the two checks.
    RunSeconds(LevelSelectCtrl::kMoveSeconds / 2);
    EXPECT_LT(ContentX(), 0.0F);
    EXPECT_GT(ContentX(), -width) << "the content moves over the half second";
    RunSeconds(LevelSelectCtrl::kMoveSeconds / 2);
    EXPECT_FLOAT_EQ(ContentX(), -width);
    RunPastFades();
    EXPECT_TRUE(ui_.IsActive(kPref)) << "shown from index 1";
    EXPECT_TRUE(ui_.IsActive(kNext));

    ASSERT_TRUE(ui_.Click(kNext));
    RunSeconds(LevelSelectCtrl::kMoveSeconds);
    EXPECT_FLOAT_EQ(ContentX(), -2 * width);
    EXPECT_FALSE(ui_.Click(kNext)) << "hidden as the last card comes into view";
    RunPastFades();
    EXPECT_FALSE(ui_.IsActive(kNext)) << "the last card is in view at index 2 of 5";
    // The driver cannot click the hidden arrow, so the handler is called directly: the controller
    // must hold the limit itself.
    ctrl_->OnNextClick();
    RunSeconds(LevelSelectCtrl::kMoveSeconds);
    EXPECT_FLOAT_EQ(ContentX(), -2 * width) << "nothing past the end";

    ASSERT_TRUE(ui_.Click(kPref));
    RunSeconds(LevelSelectCtrl::kMoveSeconds);
    ASSERT_TRUE(ui_.Click(kPref));
    RunSeconds(LevelSelectCtrl::kMoveSeconds);
    RunPastFades();
    EXPECT_FLOAT_EQ(ContentX(), 0.0F);
    EXPECT_FALSE(ui_.IsActive(kPref));
    EXPECT_TRUE(ui_.IsActive(kNext)) << "shown again on the way back";
    ctrl_->OnPrefClick();
    RunSeconds(LevelSelectCtrl::kMoveSeconds);
    EXPECT_FLOAT_EQ(ContentX(), 0.0F) << "nothing before the start";
}

TEST_F(LevelSelectArrowsTest, AnArrowAskedBackBeforeItsFadeEndsStaysShown) {
    Open(FiveRooms(), 1);
    RunPastFades();
    ASSERT_TRUE(ui_.Click(kNext));
    RunSeconds(LevelSelectCtrl::kMoveSeconds);
    ASSERT_TRUE(ui_.Click(kNext));
    RunSeconds(LevelSelectCtrl::kMoveSeconds);
    ASSERT_FALSE(ui_.Click(kNext)) << "fading out at the end";
    // No frame runs between the refused click and this call, so the way back begins before the
    // fade has ended. Index 1 needs Next again, and the old fade must not switch it off.
    ctrl_->OnPrefClick();
    RunSeconds(LevelSelectCtrl::kMoveSeconds);
    RunPastFades();
    EXPECT_EQ(ctrl_->GetNowLevelIndex(), 1);
    EXPECT_TRUE(ui_.IsActive(kNext));
    EXPECT_TRUE(ui_.Click(kNext));
}

TEST_F(LevelSelectArrowsTest, FewerRoomsThanTheViewShowNoArrow) {
    Open({{1, 1}, {2, 1}}, 5);
    RunPastFades();
    EXPECT_FLOAT_EQ(ContentX(), 0.0F);
    EXPECT_FALSE(ui_.IsActive(kPref));
    EXPECT_FALSE(ui_.IsActive(kNext));
}

// Level 3 over these rows opens at index 1 when the cards have a width, so the index 0 expected
// here comes from the missing width and not from the table.
TEST_F(LevelSelectArrowsTest, ACardTemplateWithoutWidthReadsTheStartAndSaysSoOnce) {
    Open(FiveRooms(), 3, [](nlohmann::json& carousel) {
        auto& content =
            FindChild(FindChild(FindChild(carousel, "LevelList"), "Viewport"), "LevelListContent");
        FindChild(content, "LevelItemPrefab")["rect"]["sizeDelta"] = {0, 310};
    });
    EXPECT_EQ(ctrl_->GetNowLevelIndex(), 0);
    ctrl_->OnNextClick();
    ctrl_->OnPrefClick();
    RunSeconds(LevelSelectCtrl::kMoveSeconds);
    EXPECT_EQ(ctrl_->GetNowLevelIndex(), 0);
    EXPECT_FLOAT_EQ(ContentX(), 0.0F);
    // The index reads and both arrow calls ran without a width, yet the message must appear once
    // in all, not once per use.
    std::size_t said = 0;
    for (const auto& entry : console_.entries()) {
        said += entry.text.find("card template has no width") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(said, 1U);
}

// ---- The cards

class LevelSelectCardsTest : public LevelSelectFixture {
protected:
    // The live cards each show the row of their index: cost, payouts, puzzle progress, lock, picture.
    void ExpectCardsShow(const std::vector<Room>& rooms, int playerLevel, const std::vector<int>& collected) {
        ASSERT_FALSE(List()->itemList().empty());
        for (const DymicScrollItem& item : List()->itemList()) {
            const Room& room = rooms.at(static_cast<std::size_t>(item.dataIndex));
            SCOPED_TRACE("card of level " + std::to_string(room.level));
            const std::string card = CardShowing(item.dataIndex) + "/";
            EXPECT_EQ(TextAt(card + "Ruler/Cost/CostCout"), std::to_string(Cost(room.level)));
            const std::string payouts = card + "Ruler/Payouts/PayoutsRewards/";
            EXPECT_EQ(TextAt(payouts + "PayoutsDiamon/Cout"), Payout("d", room.level));
            EXPECT_EQ(TextAt(payouts + "PayoutsCoin/Cout"), Payout("c", room.level));
            EXPECT_EQ(TextAt(payouts + "PayoutsXp/Cout"), Payout("x", room.level));
            EXPECT_EQ(TextAt(card + "Ruler/MapReward/MapRewardCout"),
                      std::to_string(collected.at(static_cast<std::size_t>(item.dataIndex))) + "/" +
                          std::to_string(MapCount(room.level)));
            // Strictly greater: a room unlocking at 3 is open to a player of level 3.
            const bool locked = room.unLockLevel > playerLevel;
            EXPECT_EQ(ui_.IsActive(card + "Lock"), locked);
            if (locked) {
                EXPECT_EQ(TextAt(card + "Lock/UnlockText"),
                          "Unlock At Level " + std::to_string(room.unLockLevel));
            }
            const auto picture =
                ui_.Find(card + "Content/ContentBackground")->GetComponent<plat::ui::Image>();
            ASSERT_TRUE(picture->sprite());
            EXPECT_EQ(picture->sprite()->name(), std::to_string(room.level));
        }
    }

    // Collects pieces of the puzzle map of the level.
    static void Collect(int level, int pieces) {
        // The record gets the same piece total as the table row, so level 2 with 3 pieces reads
        // "3/12" on its card. Pieces count from 0, and no more than MapCount(level) may be asked
        // for. Call this before Open, so that the cards find the record when they are first
        // filled.
        const auto record = PlazzRecord::CreateNewLine(level, MapCount(level));
        for (int piece = 0; piece < pieces; ++piece) {
            record->UpdateLine(piece, true, false);
        }
    }
};

TEST_F(LevelSelectCardsTest, EveryCardCopyBindsItsChildrenAndShowsItsRowAsTheListMoves) {
    Collect(2, 3);
    Open(FiveRooms(), 1);
    EXPECT_EQ(Errors(), "") << "every bound child is found on every copy";
    const auto& items = List()->itemList();
    EXPECT_EQ(static_cast<int>(items.size()), List()->itemShowCount());
    for (const DymicScrollItem& item : items) {
        EXPECT_TRUE(item.obj->GetComponent<LevelItemPrefabCtrl>());
    }
    const std::vector<int> collected{0, 3, 0, 0, 0};
    ExpectCardsShow(FiveRooms(), 1, collected);

    ASSERT_TRUE(ui_.Click(kNext));
    RunSeconds(LevelSelectCtrl::kMoveSeconds);
    ASSERT_TRUE(ui_.Click(kNext));
    RunSeconds(LevelSelectCtrl::kMoveSeconds);
    // Two steps put index 2 first in view, so the cards must reach row 4. Checking them again
    // catches a card that still shows its earlier row.
    EXPECT_EQ(List()->itemList().back().dataIndex, 4) << "the recycled cards reach the last row";
    ExpectCardsShow(FiveRooms(), 1, collected);
}

// The rows' levels out of table order: a card's picture and puzzle record are its row's, not its place's.
TEST_F(LevelSelectCardsTest, ACardTakesItsLevelFromItsRow) {
    // Level 5 sits at index 1 and level 2 at index 2, so those cards must read "4/15" and "1/12".
    // A card that took its place for its level would show level 2 at index 1.
    const std::vector<Room> rooms{{1, 1}, {5, 1}, {2, 1}};
    Collect(2, 1);
    Collect(5, 4);
    Open(rooms, 1);
    ExpectCardsShow(rooms, 1, {0, 4, 1});
}

TEST_F(LevelSelectCardsTest, LocksFollowThePlayerLevelWhenEveryRoomIsOpenForTheChoice) {
    // The switch must not touch the locks: at player level 3 the cards unlocking at 8 and 12 still
    // show theirs.
    AppConfigs::IsOpenLevel = true;
    Open(FiveRooms(), 3);
    ExpectCardsShow(FiveRooms(), 3, {0, 0, 0, 0, 0});
}

TEST_F(LevelSelectCardsTest, TappingACardReportsItsRowOpenOrNot) {
    Open(FiveRooms(), 1);
    ASSERT_TRUE(ui_.Click(CardShowing(2)));
    ASSERT_TRUE(ui_.Click(CardShowing(0)));
    EXPECT_EQ(selected_, (std::vector<int>{3, 1}));
    EXPECT_EQ(device_.Clips(plat::RecordingAudioBackend::Kind::OneShot).size(), 2U) << "a click sound each";
}

TEST_F(LevelSelectCardsTest, TurningALockedCardHidesItsLockUntilHalfASecondAfterItTurnsBack) {
    Open(FiveRooms(), 1);
    const std::string card = CardShowing(2) + "/";
    ASSERT_TRUE(ui_.IsActive(card + "Lock"));

    ASSERT_TRUE(ui_.Click(card + "Content/ContentTip"));
    EXPECT_FALSE(ui_.IsActive(card + "Lock"));
    RunSeconds(0.5);
    EXPECT_TRUE(ui_.IsActive(card + "Ruler"));
    EXPECT_FALSE(ui_.IsActive(card + "Content"));

    ASSERT_TRUE(ui_.Click(card + "Ruler/RulerBack"));
    // Stops one frame short of the lock's return: the half second is four frames of 0.125, so
    // three run here and the single frame below must bring the lock back.
    RunSeconds(LevelItemPrefabCtrl::kLockReturnSeconds - kFrameSeconds);
    EXPECT_TRUE(ui_.IsActive(card + "Content"));
    EXPECT_FALSE(ui_.IsActive(card + "Ruler"));
    EXPECT_FALSE(ui_.IsActive(card + "Lock"));
    RunFrames(1);
    EXPECT_TRUE(ui_.IsActive(card + "Lock"));
}

TEST_F(LevelSelectCardsTest, AnOpenCardTurnsBackWithoutALockAndALockDueMeanwhileWaitsForTheFront) {
    Open(FiveRooms(), 1);
    const std::string open = CardShowing(0) + "/";
    ASSERT_TRUE(ui_.Click(open + "Content/ContentTip"));
    RunSeconds(0.5);
    ASSERT_TRUE(ui_.Click(open + "Ruler/RulerBack"));
    // Twice the lock's half second, so a lock that was merely late would show by now.
    RunSeconds(1.0);
    EXPECT_FALSE(ui_.IsActive(open + "Lock"));

    const std::string locked = CardShowing(2) + "/";
    ASSERT_TRUE(ui_.Click(locked + "Content/ContentTip"));
    RunSeconds(0.5);
    ASSERT_TRUE(ui_.Click(locked + "Ruler/RulerBack"));
    // Three frames are 0.375 s, so the lock's return is still pending when the card is turned
    // again. The full second below runs past that moment with the rules side up, and the lock must
    // stay hidden.
    RunFrames(3);
    ASSERT_TRUE(ui_.Click(locked + "Content/ContentTip")) << "turned again before the lock returns";
    RunSeconds(1.0);
    EXPECT_TRUE(ui_.IsActive(locked + "Ruler"));
    EXPECT_FALSE(ui_.IsActive(locked + "Lock"));
}

// The list's action may hold an owner that holds the list, as the lobby does; the list's callback on its
// recycling list holds the list too. Destroyed, the carousel lets go of both.
TEST_F(LevelSelectCardsTest, ADestroyedCarouselIsReleasedWithTheOwnerItsActionHolds) {
    Open(FiveRooms(), 1);
    // The captured reference closes a ring: the controller owns the action and the action owns the
    // controller. It stays alive unless destroying the carousel breaks that ring.
    ctrl_->onSelectLevel = [owner = ctrl_](const GameLevelConfig& /*row*/) {};
    // A weak pointer watches without keeping the controller alive. The fixture's own reference is
    // cleared next, so it cannot be what holds the controller.
    const std::weak_ptr<LevelSelectCtrl> released = ctrl_.shared();
    ctrl_ = {};
    plat::World::Instance().DestroyImmediate(ui_.Find(kCarousel));
    RunFrames(1);
    EXPECT_TRUE(released.expired());
}

} // namespace
} // namespace bingo::test
