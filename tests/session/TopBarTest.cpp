/*
 * Checks the bar of balances and buttons that a screen carries along its top edge, on small
 * screens built from JSON. Each test opens one or two screens with a bar, changes the wallet
 * through the data managers or clicks a button, then steps the clock frame by frame and reads the
 * nodes. Changes reach a bar over the message bus, so a frame has to run between a change and its
 * check. Two bars may be open at once, but TopBarCtrl::instance() names just the newest, and that
 * is the one that answers changes. The wallet and the account store are shared state, set up
 * before a test and dropped after it.
 */
#include "data/player/KXDataManager.h"
#include "data/player/KXPlayer.h"
#include "data/player/KXPlayerDataManager.h"
#include "data/player/PlayerData.h"
#include "data/player/PlayerDataManager.h"
#include "data/storage/AccountDataManager.h"
#include "framework/MessageManger.h"
#include "framework/ProjectMessage.h"
#include "framework/UIManager.h"
#include "platform/anim/AnimComponents.h"
#include "platform/core/World.h"
#include "platform/io/AppPaths.h"
#include "platform/testing/TestDriver.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Template.h"
#include "platform/ui/Text.h"
#include "services/GameChargeUICtrl.h"
#include "session/SessionComponents.h"
#include "session/SessionHooks.h"
#include "session/TopBarCtrl.h"
#include "tests/support/HeadlessGame.h"
#include "toolkit/ToolkitComponents.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace bingo::test {
namespace {

// 1/16 s: exact in binary, so the count's half-second ends on a frame.
constexpr double kFrame = 0.0625;
// Parent of the floating difference texts. It may be absent, which FloatingTexts takes as no
// floats.
constexpr const char* kOverlay = "Canvas/UIRoot/TipManagerUI";

// A screen carrying a bar the way the lobby does: an empty "TopBarPos" along its top edge.
constexpr const char* kScreenJson = R"({"name": "Screen",
  "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
  "children": [{"name": "TopBarPos", "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                                              "sizeDelta": [0, 88]}}]})";

// Bars on screens of their own on the scene's canvas, over an open account with a known wallet, on a
// stepped clock.
class TopBarTest : public HeadlessGame {
protected:
    // The account is opened before the balances are set, and the component types are registered
    // before a test builds a screen. The tests count from these balances: 4,000 coins, 10 gems and
    // 2 keys.
    TopBarTest() {
        plat::AppPaths::SetStreamingAssetsPath(BINGO_SOURCE_ASSETS);
        AccountDataManager::Init("player-1");
        plat::anim::RegisterAnimComponents();
        RegisterToolkitComponents();
        RegisterSessionComponents();
        plat::ui::Canvas::CreateSceneCanvas();
        const auto wallet = PlayerData::i();
        wallet->coinCount = 4000;
        wallet->diamonCount = 10;
        KXPlayer::i()->keyCount = 2;
    }
    // Runs ahead of the HeadlessGame destructor, which then resets the world. The documents are
    // dropped unwritten before the store closes, so no balance of this test is left for the next.
    ~TopBarTest() override {
        PlayerData::Destroy(false);
        KXPlayer::Destroy(false);
        AccountDataManager::Close(false);
    }
    TopBarTest(const TopBarTest&) = delete;
    TopBarTest& operator=(const TopBarTest&) = delete;

    // A new screen under the UI root with a bar attached, started.
    plat::Ref<TopBarCtrl> OpenScreenWithBar(const std::string& name) {
        const auto screen =
            plat::ui::Template::FromJson(kScreenJson, "Screen")->Instantiate(UIManager::UIRoot());
        // The name becomes part of the node's path, so a click on
        // "Canvas/UIRoot/Lobby/TopBarPos/..." needs the screen to be opened as "Lobby".
        screen->SetName(name);
        // Kept in opening order: back() is the newest screen and front() the oldest, which the
        // test that destroys them one by one relies on.
        screens_.push_back(screen);
        const auto bar = TopBarCtrl::AttachTo(screen->Find("TopBarPos"));
        Run(1);
        return bar;
    }

    // Steps the game by whole frames of 1/16 s, so 8 frames are exactly the half second a count
    // takes.
    void Run(int frames) { driver_.RunFrames(frames, kFrame); }

    // The path is relative to the bar's own node, so two open bars can be read apart. It must name
    // a node with a Text, as the result is used unchecked.
    [[nodiscard]] static std::string Count(const plat::Ref<TopBarCtrl>& bar, const char* path) {
        return bar->node()->Find(path)->GetComponent<plat::ui::Text>()->text();
    }

    // The texts floating on the overlay now.
    [[nodiscard]] static std::vector<std::string> FloatingTexts() {
        std::vector<std::string> texts;
        const auto overlay = plat::ui::TestDriver().Find(kOverlay);
        // Without an overlay the loop does not run and the list stays empty.
        for (int index = 0; overlay && index < overlay->childCount(); ++index) {
            const auto copy = overlay->GetChild(index);
            // Inactive copies are passed over, so only floats now showing are counted.
            if (copy->name() == "FlyText" && copy->activeSelf()) {
                texts.push_back(copy->Find("Text")->GetComponent<plat::ui::Text>()->text());
            }
        }
        return texts;
    }

    plat::ui::TestDriver ui_;
    std::vector<plat::Ref<plat::Node>> screens_;
};

// The balance is set before the bar opens, so this checks the text written at the start, not a
// count: 1234567 reads "1,234,567", while 10 and 2 need no separator.
TEST_F(TopBarTest, StartsWithTheWalletGrouped) {
    PlayerData::i()->coinCount = 1234567;
    KXDataManager::ChangeToolsCount(ItemType::HitNumber, 3, false);
    // Read after the stock change and before the bar opens, so the label is compared with the
    // total over all tools, not with the 3 just added.
    const std::int32_t powerUps = KXDataManager::GetAllToolsCount();
    const auto bar = OpenScreenWithBar("Lobby");

    ASSERT_TRUE(bar);
    EXPECT_EQ(TopBarCtrl::instance(), bar);
    EXPECT_EQ(Count(bar, "Coin/CoinCount"), "1,234,567");
    EXPECT_EQ(Count(bar, "Diamond/DiamondCount"), "10");
    EXPECT_EQ(Count(bar, "Power/PowerCount"), std::to_string(powerUps));
    EXPECT_EQ(Count(bar, "key/KeyCount"), "2");
    EXPECT_EQ(console_.Count(plat::LogType::Error), 0U);
}

// One row of the count test: the path of the label, the change to make, the label's text before
// and after it, and the text that floats up at the end.
struct WalletChange {
    const char* name;
    const char* count;
    std::function<void()> change;
    const char* before;
    const char* after;
    const char* tip;
};

// GoogleTest finds this overload by the argument's namespace and prints the row's name in its
// reports instead of the bytes of the struct.
void PrintTo(const WalletChange& change, std::ostream* out) {
    *out << change.name;
}

// Every row gets a fresh fixture, so each starts from the same 4,000 coins, 10 gems and 2 keys
// whatever the rows before it changed.
class TopBarCountTest : public TopBarTest, public ::testing::WithParamInterface<WalletChange> {};

// Follows one change through its whole course. Frames 1 to 7 bring the clock to 7/16 s with the
// count still running, frame 8 ends it at 1/2 s, and frame 9 shows the float. The float starts on
// the count's label, rises, and is then destroyed.
TEST_P(TopBarCountTest, CountsToTheNewBalanceInHalfASecondThenFloatsTheDifference30Up) {
    const WalletChange& change = GetParam();
    const auto bar = OpenScreenWithBar("Lobby");
    EXPECT_EQ(Count(bar, change.count), change.before);
    change.change();
    Run(1); // the bus delivers the change and the count takes its first step
    Run(6);
    EXPECT_NE(Count(bar, change.count), change.after) << "still counting after 7/16 s";
    EXPECT_TRUE(FloatingTexts().empty()) << "the difference floats once the count ends";

    // The eighth frame: 8 x 1/16 s is the full half second, so the label must now show the exact
    // balance.
    Run(1);
    EXPECT_EQ(Count(bar, change.count), change.after);
    // The float appears one frame after the count has ended.
    Run(1);
    ASSERT_EQ(FloatingTexts(), std::vector<std::string>{change.tip});
    const auto overlay = ui_.Find(kOverlay);
    // The check above has proved that exactly one active copy exists, so the search below is sure
    // to set this.
    plat::Ref<plat::Node> copy;
    for (int index = 0; index < overlay->childCount(); ++index) {
        if (overlay->GetChild(index)->name() == "FlyText" && overlay->GetChild(index)->activeSelf()) {
            copy = overlay->GetChild(index);
        }
    }
    // The float must start at the label of the changed currency, not at a fixed place of the bar.
    const plat::Vector3 from = bar->node()->Find(change.count)->position();
    EXPECT_NEAR(copy->position().x, from.x, 1e-3F);
    EXPECT_NEAR(copy->position().y, from.y, 1e-3F);
    const auto label = copy->Find("Text");
    float height = 0.0F;
    // The reference turns false once the copy is destroyed. The height is read before each frame
    // is run, so the label still exists at every reading and the last value kept is the height
    // just before the copy goes.
    while (copy) {
        height = label->localPosition().y;
        Run(1);
    }
    EXPECT_NEAR(height, TopBarCtrl::kFlyTextHeight, 1.0F);
}

// The tip is the signed, grouped difference: 4,000 - 1,000 leaves "3,000" and floats "-1,000"; 2 +
// 3 keys leave "5" and float "+3". The last argument turns a row's name into the test's suffix, so
// names must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Wallet, TopBarCountTest,
    ::testing::Values(WalletChange{"CoinsDown", "Coin/CoinCount",
                                   [] { PlayerDataManager::ChangeCoin(-1000, true, false); }, "4,000",
                                   "3,000", "-1,000"},
                      WalletChange{"GemsUp", "Diamond/DiamondCount",
                                   [] { PlayerDataManager::ChangeDiamon(6, true, false); }, "10", "16", "+6"},
                      WalletChange{"KeysUp", "key/KeyCount",
                                   [] { KXPlayerDataManager::ChangeKeyCount(3, true, false); }, "2", "5",
                                   "+3"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// Unlike the currencies, the power-up total does not count up: a single frame after the change it
// already shows the new sum. The comparison with the old text makes sure that the stock change
// really moved the total.
TEST_F(TopBarTest, RewritesThePowerUpTotalWhenTheStockChanges) {
    const auto bar = OpenScreenWithBar("Lobby");
    const std::string before = Count(bar, "Power/PowerCount");
    KXDataManager::ChangeToolsCount(ItemType::HitNumber, 4, true); // the save announces it
    Run(1);
    EXPECT_NE(Count(bar, "Power/PowerCount"), before);
    EXPECT_EQ(Count(bar, "Power/PowerCount"), std::to_string(KXDataManager::GetAllToolsCount()));
}

// Both bars start at 4,000 coins and 10 gems. While the newer one lives, only it moves to 3,000
// and 16; the older catches up when it becomes the newest again.
TEST_F(TopBarTest, OnlyTheNewerBarCountsAndTheOlderCatchesUpWhenTheNewerGoes) {
    const auto older = OpenScreenWithBar("Lobby");
    const auto newer = OpenScreenWithBar("Shop");
    ASSERT_EQ(TopBarCtrl::instance(), newer);

    PlayerDataManager::ChangeCoin(-1000, true, false);
    PlayerDataManager::ChangeDiamon(6, true, false);
    // Eight frames for the two counts, which run side by side, and one more for their floats.
    Run(9);
    EXPECT_EQ(Count(newer, "Coin/CoinCount"), "3,000");
    EXPECT_EQ(Count(older, "Coin/CoinCount"), "4,000") << "a bar that is not the newest keeps its numbers";
    EXPECT_EQ(FloatingTexts().size(), 2U) << "one float per change, from the newer bar only";

    // With the newer bar gone, the older is the instance again and shows the current balances
    // after one frame, without the half-second count.
    plat::World::Instance().DestroyImmediate(screens_.back());
    Run(1);
    EXPECT_EQ(TopBarCtrl::instance(), older);
    EXPECT_EQ(Count(older, "Coin/CoinCount"), "3,000");
    EXPECT_EQ(Count(older, "Diamond/DiamondCount"), "16");

    // The older bar has to answer changes again, not just have caught up once: 3,000 + 500 gives
    // 3,500.
    PlayerDataManager::ChangeCoin(500, true, false);
    Run(9);
    EXPECT_EQ(Count(older, "Coin/CoinCount"), "3,500");

    // The last bar must leave neither an instance nor a handler on the bus, or a later coin change
    // would be sent to a destroyed bar.
    plat::World::Instance().DestroyImmediate(screens_.front());
    Run(1);
    EXPECT_FALSE(TopBarCtrl::instance());
    EXPECT_EQ(MessageManger::instance().HandlerCount(ProjectMessage::PlayerCoinCountChange), 0U);
}

// Power-up types such as HitNumber and BasicPower share the power icon, and a type with no place
// on the bar, here Bingo, gives an empty reference.
TEST_F(TopBarTest, GivesTheLandingIconOfEachType) {
    const auto bar = OpenScreenWithBar("Lobby");
    struct Case {
        ItemType type;
        plat::Ref<plat::Node> icon;
    };
    for (const Case& item : {Case{ItemType::Key, bar->keyIcon}, Case{ItemType::Diamond, bar->diamonIcon},
                             Case{ItemType::Coin, bar->coinIcon}, Case{ItemType::HitNumber, bar->powerIcon},
                             Case{ItemType::BasicPower, bar->powerIcon}, Case{ItemType::Bingo, {}}}) {
        // Names the type in a failure, as all rows share the same check.
        SCOPED_TRACE(static_cast<int>(item.type));
        EXPECT_EQ(bar->GetIconByType(item.type), item.icon);
    }
    // The loop compares against the bar's own fields; these checks tie the fields to the actual
    // nodes, so that two wrongly bound icons cannot pass unseen.
    EXPECT_EQ(bar->keyIcon, bar->node()->Find("key/KeyIcon"));
    EXPECT_EQ(bar->diamonIcon, bar->node()->Find("Diamond/DiamondIcon"));
    EXPECT_EQ(bar->coinIcon, bar->node()->Find("Coin/CoinIcon"));
    EXPECT_EQ(bar->powerIcon, bar->node()->Find("Power/PowerIcon"));
}

TEST_F(TopBarTest, TheCurrencyButtonsOpenTheShopOnTheirTabAndHomeDoesNothing) {
    std::vector<CharegeType> opened;
    // Stands in for the shop and just notes which tab was asked for.
    GameChargeUICtrl::UseOpener(
        [&opened](CharegeType tab, const GameChargeUICtrl::Callback&) { opened.push_back(tab); });
    OpenScreenWithBar("Lobby");
    // Home is clicked last and the click succeeds, yet the list below holds four tabs: the button
    // is there but opens no shop tab.
    for (const char* button : {"Coin", "Diamond", "Power", "key", "Home"}) {
        EXPECT_TRUE(ui_.Click(std::string("Canvas/UIRoot/Lobby/TopBarPos/TopBar/") + button)) << button;
    }
    Run(1);
    EXPECT_EQ(opened, (std::vector<CharegeType>{CharegeType::Coin, CharegeType::Diamon, CharegeType::Power,
                                                CharegeType::Key}));
}

TEST_F(TopBarTest, SetOpensTheSettingsDialog) {
    OpenScreenWithBar("Lobby");
    ASSERT_TRUE(ui_.Click("Canvas/UIRoot/Lobby/TopBarPos/TopBar/Set"));
    Run(1);
    EXPECT_TRUE(ui_.IsActive("Canvas/UIRoot/GameSetUI"));
}

// The call takes no bar and acts on the newest one. Home stays visible, as only the picture and
// the settings button are hidden.
TEST_F(TopBarTest, HidesThePictureAndSettingsOfTheNewestBarOnly) {
    const auto older = OpenScreenWithBar("Lobby");
    const auto newer = OpenScreenWithBar("Summary");
    TopBarCtrl::HideenPlayerAndSet();
    EXPECT_FALSE(newer->node()->Find("PlayerHeadPic")->activeSelf());
    EXPECT_FALSE(newer->node()->Find("Set")->activeSelf());
    EXPECT_TRUE(older->node()->Find("PlayerHeadPic")->activeSelf());
    EXPECT_TRUE(older->node()->Find("Set")->activeSelf());
    EXPECT_TRUE(newer->node()->Find("Home")->activeSelf());
}

// The hooks are replaced before the bar opens, because it makes its first two calls while
// starting: the picture with the level, then the click handler. A later picture change calls
// InitHeadPic alone, without setting the level or the click again.
TEST_F(TopBarTest, ShowsThePlayersPictureAndLevelAndReloadsANewPicture) {
    std::vector<std::string> calls;
    HeadPictureHooks& headPicture = SessionHooks::headPicture();
    headPicture.InitAndLevel = [&calls](const plat::Ref<plat::Node>& holder, const std::string& gameId,
                                        const std::string& path, int level) {
        calls.push_back("InitAndLevel " + holder->name() + " " + gameId + " " + path + " " +
                        std::to_string(level));
    };
    headPicture.ClickHeadPicShowInfo = [&calls](const plat::Ref<plat::Node>& holder) {
        calls.push_back("ClickHeadPicShowInfo " + holder->name());
    };
    headPicture.InitHeadPic = [&calls](const plat::Ref<plat::Node>& holder, const std::string& path) {
        calls.push_back("InitHeadPic " + holder->name() + " " + path);
    };
    const auto wallet = PlayerData::i();
    wallet->gameId = "g7";
    wallet->headPicPath = "01";
    wallet->playerLevel = 12;
    OpenScreenWithBar("Lobby");
    // Changed before the message goes out, since the expected call carries the new path, which the
    // message itself does not.
    wallet->headPicPath = "up/77.jpg";
    MessageManger::SendMessage(ProjectMessage::PlayerHeadPicChange);
    Run(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"InitAndLevel PlayerHeadPic g7 01 12",
                                               "ClickHeadPicShowInfo PlayerHeadPic",
                                               "InitHeadPic PlayerHeadPic up/77.jpg"}));
}

// An empty place gives no bar and leaves no instance, and hiding with no bar open is harmless. The
// two calls together log one error.
TEST_F(TopBarTest, NoBarWithoutAPlace) {
    EXPECT_FALSE(TopBarCtrl::AttachTo({}));
    EXPECT_FALSE(TopBarCtrl::instance());
    TopBarCtrl::HideenPlayerAndSet();
    EXPECT_EQ(console_.Count(plat::LogType::Error), 1U);
}

} // namespace
} // namespace bingo::test
