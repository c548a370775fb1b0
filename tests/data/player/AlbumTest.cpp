/*
 * Checks the card album at two depths: single levels with counts and targets given here, and the
 * whole album as made from the packaged table or read from the progress. The album is kept as JSON
 * text in KXPlayer's cardCollectData. A change made without saving stays in the album object, and
 * the next change that saves writes it out as well.
 */
#include "data/config/CardCollectConfig.h"
#include "data/player/KXCCLevelData.h"
#include "data/player/KXCardCollectData.h"
#include "data/player/KXPlayer.h"
#include "data/player/PlayerData.h"
#include "framework/SampleDataKey.h"
#include "tests/data/player/PackagedTablesFixture.h"

#include <cstdint>
#include <span>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace bingo::test {
namespace {

using ::testing::ElementsAre;
using ::testing::FloatEq;

// The targets 1, 2 and 3 add up to 6, the denominator of the progress fractions below.
const CardCollectConfig kThreeCards{1, 10, {1, 2, 3}, {"cat", "dog", "owl"}};

TEST(KXCCLevelDataTest, CountsStayWithinTheCardsAndNeverBelowZero) {
    KXCCLevelData holdings{1, {0, 2, 0}};
    EXPECT_EQ(holdings.GetCountByIndex(1), 2);
    EXPECT_EQ(holdings.GetCountByIndex(-1), -1);
    EXPECT_EQ(holdings.GetCountByIndex(3), -1);

    // Taking 5 from 2 stops at 0. The indexes 3 and -1 lie outside the three cards and change
    // nothing, not even the number of counts.
    holdings.UpdateCountByIndex(1, -5);
    holdings.UpdateCountByIndex(2, 4);
    holdings.UpdateCountByIndex(3, 1);
    holdings.UpdateCountByIndex(-1, 1);
    EXPECT_THAT(holdings.cardCounds, ElementsAre(0, 0, 4));
}

TEST(KXCCLevelDataTest, ProgressCountsCopiesUpToEachTarget) {
    struct Case {
        std::vector<std::int32_t> held;
        float progress;
        bool finished;
    };
    // Copies above a target do not count: {5, 0, 0} gives 1 of 6, and {9, 9, 9} gives 1 + 2 + 3,
    // which is 6 of 6. In {1, 2} the third count is missing and adds nothing, so it reaches 3 of 6
    // and is not finished.
    for (const Case& sample : {Case{{0, 0, 0}, 0.0F, false}, Case{{1, 1, 0}, 2.0F / 6.0F, false},
                               Case{{5, 0, 0}, 1.0F / 6.0F, false}, Case{{1, 2, 3}, 1.0F, true},
                               Case{{9, 9, 9}, 1.0F, true}, Case{{1, 2}, 0.5F, false}}) {
        const KXCCLevelData holdings{1, sample.held};
        EXPECT_THAT(holdings.GetProgress(&kThreeCards), FloatEq(sample.progress))
            << ::testing::PrintToString(sample.held);
        EXPECT_EQ(holdings.CheckFinish(&kThreeCards), sample.finished)
            << ::testing::PrintToString(sample.held);
    }
    const KXCCLevelData holdings{1, {1, 2, 3}};
    EXPECT_EQ(holdings.GetProgress(nullptr), 0.0F);
    EXPECT_FALSE(holdings.CheckFinish(nullptr));
    const CardCollectConfig noTargets{3, 0, {}, {}};
    EXPECT_EQ(holdings.GetProgress(&noTargets), 0.0F)
        << "no copies asked for is no progress, not a division by 0";
}

TEST(KXCCLevelDataTest, ChangingByTheRowAddsEachTargetTimesTheSign) {
    KXCCLevelData holdings{1, {1, 5, 2}};
    // With -1 the counts become 1 - 1 = 0, 5 - 2 = 3, and 2 - 3 held at 0. With 2 they become 0 +
    // 2, 3 + 4 and 0 + 6. Because of the floor at 0, adding a row back does not always restore
    // what taking it away removed.
    holdings.ChangeCountByConfig(&kThreeCards, -1);
    EXPECT_THAT(holdings.cardCounds, ElementsAre(0, 3, 0));
    holdings.ChangeCountByConfig(&kThreeCards, 2);
    EXPECT_THAT(holdings.cardCounds, ElementsAre(2, 7, 6));
    holdings.ChangeCountByConfig(nullptr, 1);
    EXPECT_THAT(holdings.cardCounds, ElementsAre(2, 7, 6));
}

using AlbumTest = PackagedTablesFixture;

TEST_F(AlbumTest, ANewAlbumHasEveryLevelOfTheTableWithNoCopies) {
    const auto album = KXCardCollectData::i();
    ASSERT_EQ(album->levelDatas.size(), 2u);
    EXPECT_EQ(album->levelDatas[0], (KXCCLevelData{1, {0, 0, 0}}));
    EXPECT_EQ(album->levelDatas[1], (KXCCLevelData{2, {0, 0}}));
    EXPECT_EQ(KXCardCollectData::i(), album);
}

TEST_F(AlbumTest, LevelsAndCardsOutsideTheAlbumAreRefused) {
    const auto album = KXCardCollectData::i();
    EXPECT_EQ(album->GetByLevel(0), nullptr);
    EXPECT_EQ(album->GetByLevel(3), nullptr);
    // Levels count from 1 and levelDatas from 0, so level 2 is the second element. The pointer
    // leads into the album itself, not to a copy.
    EXPECT_EQ(album->GetByLevel(2), &album->levelDatas[1]);
    EXPECT_EQ(album->GetCardCount(1, 3), -1);
    EXPECT_EQ(album->GetCardCount(3, 0), -1);
    album->ChangeCardCount(3, 0, 1, false);
    album->ChangeCardCount(1, 1, -4, false);
    EXPECT_EQ(album->GetCardCount(1, 1), 0);
}

TEST_F(AlbumTest, SavingWritesTheAlbumIntoTheProgressAndRaisesTheVersion) {
    const auto album = KXCardCollectData::i();
    album->ChangeCardCount(1, 1, 2, false);
    EXPECT_EQ(KXPlayer::i()->cardCollectData, "");
    const std::int64_t version = PlayerData::i()->version;
    // The save writes the whole album, so the text also carries the two copies of card 1 that were
    // added without saving.
    album->ChangeCardCount(2, 0, 1, true);
    EXPECT_EQ(KXPlayer::i()->cardCollectData,
              R"({"levelDatas":[{"level":1,"cardCounds":[0,2,0]},{"level":2,"cardCounds":[1,0]}]})");
    EXPECT_EQ(PlayerData::i()->version, version + 1);
    EXPECT_EQ(Stored(SampleDataKey::KXPlayerDatakey), KXPlayer::ToJson());

    Restart();
    EXPECT_EQ(KXCardCollectData::i()->GetCardCount(1, 1), 2);
    EXPECT_EQ(KXCardCollectData::i()->GetCardCount(2, 0), 1);
}

TEST_F(AlbumTest, RowsChangeProgressAndFinishTheirLevels) {
    const std::vector<CardCollectConfig> rows = Rows();
    const auto album = KXCardCollectData::i();
    // An empty list of rows counts as unfinished, although a plain check that no row fails would
    // pass it.
    EXPECT_EQ(album->GetProgress({}), 0.0F);
    EXPECT_FALSE(album->CheckFinish({}));

    album->ChangeCardData(std::span(rows).first(1), 1, false);
    EXPECT_THAT(album->GetProgress(rows), FloatEq(0.5F));
    EXPECT_TRUE(album->CheckFinish(std::span(rows).first(1)));
    EXPECT_FALSE(album->CheckFinish(rows));

    album->ChangeCardData(rows, 1, true);
    EXPECT_TRUE(album->CheckFinish(rows));
    EXPECT_THAT(album->GetProgress(rows), FloatEq(1.0F));
    // Level 1 holds twice its targets by now, so taking away three times as many ends at the floor
    // of 0.
    album->ChangeCardData(rows, -3, false);
    EXPECT_THAT(album->levelDatas[0].cardCounds, ElementsAre(0, 0, 0));

    // The album has no level 5, so this row is unfinished with no progress.
    const std::vector<CardCollectConfig> beyond{{5, 0, {1}, {"ghost"}}};
    EXPECT_FALSE(album->CheckFinish(beyond));
    EXPECT_EQ(album->GetProgress(beyond), 0.0F);
    album->ChangeCardData(beyond, 1, false); // a level outside the album is skipped
}

TEST_F(AlbumTest, TheAlbumOfTheProgressIsReadInsteadOfANewOne) {
    // The text has to be set before the first read, because the album is kept from then on. It is
    // taken as it stands: the table's second level and the other cards are not filled in.
    KXPlayer::i()->cardCollectData = R"({"levelDatas":[{"level":1,"cardCounds":[4]}]})";
    const auto album = KXCardCollectData::i();
    ASSERT_EQ(album->levelDatas.size(), 1u);
    EXPECT_EQ(album->GetCardCount(1, 0), 4);
}

} // namespace
} // namespace bingo::test
