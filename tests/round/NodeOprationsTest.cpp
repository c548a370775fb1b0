// Daubs of cells on the packaged round screen, on a stepped clock: rewards, sounds, bus messages and
// their times by item, the wrong daub, item icons and missed marks.
#include "round/NodeOprations.h"

#include "data/config/KXConst.h"
#include "data/player/KXDataManager.h"
#include "data/player/KXOther.h"
#include "data/player/KXPlayerDataManager.h"
#include "data/player/KXSwapValue.h"
#include "framework/MessageManger.h"
#include "framework/ProjectMessage.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "round/BingoNumberCreater.h"
#include "round/RoundHooks.h"
#include "tests/round/RoundFixture.h"
#include "toolkit/base/EnumNames.h"

#include <any>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace bingo::test {
namespace {

using Kind = plat::RecordingAudioBackend::Kind;
using NodePtr = BingoPanelCtrl::NodePtr;

// The bet of the round, which multiplies the experience a daub earns.
constexpr int kBet = 3;
// The collect animation of an item that rises off its cell: the icon grows (0.3 s) and settles (0.2 s)
// while it turns white (0.5 s), rises (0.5 s), fades (0.5 s) and pauses (0.1 s).
constexpr double kCollectSeconds = 0.3 + 0.5 + 0.5 + 0.5 + 0.1;
// A frame for the bus to deliver and two for the sequence's start and its callback's frame.
constexpr double kLate = 3 * 0.125;

class NodeOprationsTest : public RoundScreenFixture {
protected:
    NodeOprationsTest() {
        KXOther::i()->lastRounderBetTimes = kBet;
        KXSwapValue::nowRounderPlayLevel = 1;
        KXSwapValue::gameState(GameState::Playing);
        for (const int id : {ProjectMessage::OnSelectRightNumber, ProjectMessage::OnPanelStateChange,
                             ProjectMessage::OnPlayerUseToolsWork}) {
            MessageManger::instance().AddEvent(
                id, MessageManger::Handler([this](int busId, const std::any& payload) {
                    // The time noted is that of delivery, not of posting, which is why kLate
                    // allows a frame for the bus.
                    messages_.push_back({busId, plat::Time::time(), payload});
                }));
        }
        RoundHooks::hud().ShowUseToolsTip = [this](ItemType type) { tips_.push_back(type); };
        card_ = AddCard(BingoNumberCreater::CreateSystemCallNumber(29));
        card_->SetPanelSate(PanelSate::Operation);
        cell_ = card_->grid()->GetNode(1, 1);
        // The cell's own number is put in the called list, so daubing it is right from the start.
        // The wrong daub test empties that list again.
        caller().ResetCallNumber(caller().willCallNumbers(), {cell_->number});
        // Taken last, so that sounds played during the set-up are not handed to the first
        // NewSounds call.
        soundsBefore_ = device_.Clips(Kind::OneShot).size();
    }

    // The sounds played since the last call (or the fixture's set-up).
    [[nodiscard]] std::vector<std::string> NewSounds() {
        const std::vector<std::string> all = device_.Clips(Kind::OneShot);
        // The device keeps every clip it has played, so the new ones are those past the remembered
        // count. Moving the count afterwards means a second call with nothing played in between
        // returns an empty list.
        const std::vector<std::string> fresh(all.begin() + static_cast<std::ptrdiff_t>(soundsBefore_),
                                             all.end());
        soundsBefore_ = all.size();
        return fresh;
    }

    struct Message {
        int id;
        double time;
        std::any payload;
    };

    [[nodiscard]] std::optional<double> TimeOf(int id) const {
        // Messages are kept in order of delivery, so this finds the earliest with the id. An empty
        // result means none was delivered, which tests use to check that something did not happen.
        for (const Message& message : messages_) {
            if (message.id == id) {
                return message.time;
            }
        }
        return std::nullopt;
    }

    [[nodiscard]] static int Savings(ItemType type) {
        for (const ToolsItem& stack : KXPlayerDataManager::GetPlayerBreakEggSave()) {
            // The bank stores types by name, so the enum is turned into text to compare. A type
            // without a stack counts as 0, so the change made by a first deposit can still be
            // measured.
            if (stack.type == EnumToText(type)) {
                return stack.count;
            }
        }
        return 0;
    }

    void PutItem(ItemType item) {
        // The icon is made from the cell's own item type, so the type has to be set before the
        // call.
        cell_->itemType = item;
        NodeOprations::DoCreateItemTypeIcon(cell_);
        EXPECT_EQ(static_cast<bool>(cell_->typeIcon), item != ItemType::None) << "None has no icon";
    }

    // Time passes in whole frames: with 0.125 s frames, 1.25 s is 10 frames. Rounding keeps a
    // quotient that lands just under a whole number from losing a frame.
    void RunSeconds(double seconds) { RunFrames(static_cast<int>(std::lround(seconds / kFrameSeconds))); }

    plat::Ref<BingoPanelCtrl> card_;
    NodePtr cell_;
    std::vector<Message> messages_;
    std::vector<ItemType> tips_;
    std::size_t soundsBefore_ = 0;
};

TEST_F(NodeOprationsTest, ARightDaubRewardsSoundsAndPostsByItem) {
    struct Case {
        ItemType item;
        const char* sound;
        int coins; // break-egg bank change
        int diamonds;
        std::optional<double> cardMessage; // bus 102 with the card, seconds after the daub
        std::optional<double> toolWork;    // bus 153 with RapidyPower
        PanelSate cardAfter;
        bool tip;
    };
    // Only BingoTool changes the card, and only BingoTool and RapidyPower send a late message,
    // each when its 1.9 s collect animation is over. CoinTool and DiamondTool pay into the
    // break-egg bank instead.
    const Case cases[] = {
        {ItemType::None, "daub", 0, 0, {}, {}, PanelSate::Operation, false},
        {ItemType::Box, "daub_chest", 0, 0, {}, {}, PanelSate::Operation, false},
        {ItemType::Map, "daub_powerup", 0, 0, {}, {}, PanelSate::Operation, false},
        {ItemType::CoinTool, "daub_coin", 100, 0, {}, {}, PanelSate::Operation, false},
        {ItemType::DiamondTool, "daub_powerup", 0, 2, {}, {}, PanelSate::Operation, false},
        {ItemType::BingoTool, "daub_powerup", 0, 0, kCollectSeconds, {}, PanelSate::BingoRight, false},
        {ItemType::RapidyPower, "daub_powerup", 0, 0, {}, kCollectSeconds, PanelSate::Operation, false},
        {ItemType::DoubleXp, "daub_powerup", 0, 0, {}, {}, PanelSate::Operation, true},
    };
    const int experience = KXDataManager::clickNumberExp() * kBet;
    // With zero experience the check on the Xp reward below would pass even if no reward were
    // given.
    ASSERT_GT(experience, 0);
    for (const Case& row : cases) {
        SCOPED_TRACE(EnumToText(row.item));
        // All rows use the same card and cell, so the round rewards, the card's state, the cell's
        // selection and both records are put back first.
        KXDataManager::ClearnLastRounderData();
        card_->SetPanelSate(PanelSate::Operation);
        cell_->selectState = NodeSelectState::UnSelected;
        messages_.clear();
        tips_.clear();
        PutItem(row.item);
        // Gives the item's icon time to finish its drop. Sounds played up to then are read and
        // thrown away, so the daub's sound is the only one checked.
        RunSeconds(1.0);
        (void)NewSounds();
        // The bank carries over from row to row, so the test compares the difference and not the
        // total.
        const int coins = Savings(ItemType::Coin);
        const int diamonds = Savings(ItemType::Diamond);

        const double daubedAt = plat::Time::time();
        NodeOprations::DoNodeSelectRight(cell_, KXConst::nst_Player);
        EXPECT_EQ(cell_->selectState, NodeSelectState::SelectedRight);
        // The card's state and its bus message are separate steps. BingoTool sets BingoRight
        // within the call, but the message follows only after the collect animation.
        EXPECT_EQ(card_->panelSate(), row.cardAfter) << "at once";
        // Experience is the same for every item and is earned on top of the item itself, whose own
        // reward counts as 1.
        EXPECT_EQ(KXDataManager::GetNowRounderReward(ItemType::Xp), experience);
        if (row.item != ItemType::None) {
            EXPECT_EQ(KXDataManager::GetNowRounderReward(row.item), 1);
        }
        EXPECT_EQ(Savings(ItemType::Coin) - coins, row.coins);
        EXPECT_EQ(Savings(ItemType::Diamond) - diamonds, row.diamonds);
        EXPECT_EQ(NewSounds(), std::vector<std::string>{row.sound});

        RunFrames(1);
        ASSERT_TRUE(TimeOf(ProjectMessage::OnSelectRightNumber).has_value());
        // The daub is the first message of the row, since the late ones wait for the animation.
        // The reference form of any_cast throws if the payload is not a DaubedCell.
        const auto& daub = std::any_cast<const DaubedCell&>(messages_.front().payload);
        EXPECT_EQ(daub.node, cell_);
        EXPECT_EQ(daub.kind, KXConst::nst_Player);
        // Long enough for the latest allowed message, 1.9 + 0.375 = 2.275 s after the daub, so an
        // id still absent afterwards was not sent in time or at all.
        RunSeconds(3.0);
        for (const auto& [id, expected] : {std::pair{ProjectMessage::OnPanelStateChange, row.cardMessage},
                                           std::pair{ProjectMessage::OnPlayerUseToolsWork, row.toolWork}}) {
            const std::optional<double> at = TimeOf(id);
            ASSERT_EQ(at.has_value(), expected.has_value()) << "bus " << id;
            if (at) {
                // A late message must not come before the animation ends and may lag it by kLate
                // at most, so it falls between 1.9 and 2.275 s.
                EXPECT_GE(*at - daubedAt, *expected) << "bus " << id;
                EXPECT_LE(*at - daubedAt, *expected + kLate) << "bus " << id;
            }
        }
        if (row.cardMessage) {
            // The late message is the last one recorded, because no row expects both of them.
            EXPECT_EQ(std::any_cast<plat::Ref<BingoPanelCtrl>>(messages_.back().payload), card_);
        }
        if (row.toolWork) {
            EXPECT_EQ(std::any_cast<ItemType>(messages_.back().payload), ItemType::RapidyPower);
        }
        EXPECT_EQ(tips_, row.tip ? std::vector{row.item} : std::vector<ItemType>{});
        if (cell_->typeIcon) {
            EXPECT_FALSE(cell_->typeIcon->activeSelf()) << "the collected icon is hidden";
            EXPECT_EQ(cell_->typeIcon->parent(), cell_->nodeObj()) << "and back on its cell";
            // The icon is destroyed and the handle cleared so that the next row starts with a bare
            // cell. PutItem checks the handle against the item, and an old icon would confuse that
            // check.
            plat::World::Instance().Destroy(cell_->typeIcon);
            cell_->typeIcon = {};
        }
    }
}

TEST_F(NodeOprationsTest, TheBreakEggBankStaysWithinItsCap) {
    // The call takes a change, not a total, so what is already saved is subtracted. The bank ends
    // at 19950 whatever it held before.
    KXPlayerDataManager::ChangeBreakEggSave(ItemType::Coin, 20000 - 50 - Savings(ItemType::Coin), true);
    ASSERT_EQ(Savings(ItemType::Coin), 19950);
    PutItem(ItemType::CoinTool);
    NodeOprations::DoNodeSelectRight(cell_, KXConst::nst_Auto);
    // CoinTool pays 100, which would give 20050; the bank stops at 20000 and the other 50 coins
    // are not added.
    EXPECT_EQ(Savings(ItemType::Coin), 20000);
}

TEST_F(NodeOprationsTest, ADaubedCellShowsItsMarkAndWhiteOutlinedNumber) {
    // The look before the daub is checked first, so that the later checks prove a change and not
    // just a state.
    EXPECT_EQ(cell_->numberText->color(), *plat::Color::FromHex(NodeOprations::textHexColor));
    EXPECT_FALSE(cell_->numberText->outline());
    EXPECT_FALSE(cell_->seleced->activeSelf());
    // The tip is switched on so that the daub has something to hide.
    cell_->ShowNumberTip(true, false);

    NodeOprations::DoNodeSelectRight(cell_, KXConst::nst_Auto);
    // The colour, outline, mark and tip change within the call, while the mark's scale is
    // animated. That is why it is still zero below and reaches one only after time has passed.
    EXPECT_EQ(cell_->numberText->color(), plat::Color::white());
    EXPECT_TRUE(cell_->numberText->outline());
    EXPECT_TRUE(cell_->seleced->activeSelf());
    EXPECT_FALSE(cell_->numberTip->activeSelf());
    EXPECT_EQ(cell_->seleced->localScale(), plat::Vector3::zero()) << "the mark grows in";
    RunSeconds(1.0);
    EXPECT_EQ(cell_->seleced->localScale(), plat::Vector3::one());
    EXPECT_EQ(cell_->nodeObj()->localScale(), plat::Vector3::one());
}

TEST_F(NodeOprationsTest, AWrongDaubLeavesTheCellUnselectedSoItCanBeDaubedOnceCalled) {
    // With no called numbers, the same cell becomes a wrong daub.
    caller().ResetCallNumber(caller().willCallNumbers(), {});
    // The daub goes through the card's callback, where right and wrong are told apart.
    // DoNodeSelectRight would mark the cell without that decision.
    card_->onSelectGridNode(card_, cell_, KXConst::nst_Player);
    EXPECT_EQ(cell_->selectState, NodeSelectState::UnSelected);
    EXPECT_EQ(NewSounds(), std::vector<std::string>{"daub_wrong"});
    RunFrames(2);
    EXPECT_NE(cell_->nodeObj()->localScale(), plat::Vector3::one()) << "it shakes";
    // The shake has to end at the normal scale, or the cell would stay distorted for the next
    // daub.
    RunSeconds(0.5);
    EXPECT_EQ(cell_->nodeObj()->localScale(), plat::Vector3::one());
    EXPECT_FALSE(TimeOf(ProjectMessage::OnSelectRightNumber).has_value());

    // Once the number is called, the same daub succeeds, which works only because the wrong one
    // left the cell UnSelected.
    caller().ResetCallNumber(caller().willCallNumbers(), {cell_->number});
    card_->onSelectGridNode(card_, cell_, KXConst::nst_Player);
    EXPECT_EQ(cell_->selectState, NodeSelectState::SelectedRight);
}

TEST_F(NodeOprationsTest, AnItemIconDropsOntoItsCellInTheInactiveTint) {
    PutItem(ItemType::Box);
    const auto icon = cell_->typeIcon;
    ASSERT_TRUE(icon);
    const auto holder = ui_.Find(std::string(kScreen) + "/Content/GameMainPrefabs/TemObjParent");
    // During the drop the icon hangs under a holder of the screen and not under the cell, though
    // it already stands at the cell's position.
    EXPECT_EQ(icon->parent(), holder);
    EXPECT_EQ(icon->position(), cell_->nodeObj()->position());
    const auto image = icon->Find("Icon")->GetComponent<plat::ui::Image>();
    EXPECT_EQ(image->sprite()->name(), "Box");
    // The fall is done by the inner image, which starts 100 above its parent and ends at zero,
    // while the icon node itself stays over the cell.
    EXPECT_EQ(image->node()->localPosition(), plat::Vector3(0.0F, 100.0F, 0.0F));
    RunSeconds(1.25);
    // After landing, the icon moves from the holder to the cell as its second child, so its place
    // among the cell's other parts is fixed.
    EXPECT_EQ(icon->parent(), cell_->nodeObj());
    EXPECT_EQ(icon->GetSiblingIndex(), 1);
    EXPECT_EQ(image->node()->localPosition(), plat::Vector3::zero());
    EXPECT_EQ(image->color(), KXConst::iconUnActiveColor);
}

TEST_F(NodeOprationsTest, NothingOfADestroyedCardsCollectAnimationRunsLater) {
    // BingoTool is used because its card message comes at the very end of the animation, which
    // leaves time to destroy the card before it.
    PutItem(ItemType::BingoTool);
    RunSeconds(1.0);
    NodeOprations::DoNodeSelectRight(cell_, KXConst::nst_Player);
    // Two frames let the collect animation start, so the card is destroyed in the middle of it and
    // not before it.
    RunFrames(2);
    plat::World::Instance().Destroy(card_->node());
    // Runs well past the 1.9 s at which the card message would have been due.
    RunSeconds(3.0);
    EXPECT_FALSE(TimeOf(ProjectMessage::OnPanelStateChange).has_value());
    // A step that still ran on the destroyed card could also show up as an exception, so the log
    // is checked as well as the bus.
    EXPECT_EQ(console_.Count(plat::LogType::Exception), 0u);
}

TEST_F(NodeOprationsTest, MissedMarksShowAndHideOverTheirCells) {
    const std::vector<NodePtr> cells = card_->grid()->GetHoriNodes(4);
    // An empty list is accepted and changes nothing, so callers need not check for missed cells
    // first.
    NodeOprations::ShowMissd(std::vector<NodePtr>{}, true);
    NodeOprations::ShowMissd(cells, true);
    for (const NodePtr& cell : cells) {
        EXPECT_TRUE(cell->missedIcon->activeSelf());
        // The number is moved to be the cell's last child when the mark is shown, so its index
        // must be the child count minus one.
        EXPECT_EQ(cell->numberText->node()->GetSiblingIndex(), cell->nodeObj()->childCount() - 1)
            << "the number stays readable above the mark";
    }
    // A cell outside the given row keeps its mark hidden, so the call affects the cells passed in
    // and not the whole card.
    EXPECT_FALSE(card_->grid()->GetNode(0, 0)->missedIcon->activeSelf());
    NodeOprations::ShowMissd(cells, false);
    for (const NodePtr& cell : cells) {
        EXPECT_FALSE(cell->missedIcon->activeSelf());
    }
}

} // namespace
} // namespace bingo::test
