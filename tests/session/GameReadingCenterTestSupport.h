/*
 * Sets up a headless game in which the centre part can be opened, clicked and closed on its own,
 * and offers readings of its money. The constructor prepares the assets, component types, canvas
 * and account; a test then calls SetWallet and Open, acts through ui_, and compares Held() with
 * Refund(). Calls that would leave the part, to the shop, the small games or the ball strip, end
 * in recorder members instead. Time moves only when a test runs frames, so animations can be
 * stopped at a chosen moment.
 */
#pragma once

#include "data/common/ItemType.h"
#include "data/config/KXConst.h"
#include "data/player/KXDataManager.h"
#include "data/player/KXOther.h"
#include "data/player/KXSwapValue.h"
#include "data/player/PlayerData.h"
#include "data/storage/AccountDataManager.h"
#include "data/storage/CanSaveEventManager.h"
#include "framework/AppConfigs.h"
#include "platform/anim/AnimComponents.h"
#include "platform/core/World.h"
#include "platform/io/AppPaths.h"
#include "platform/testing/TestDriver.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Template.h"
#include "round/ThingChecker.h"
#include "services/GameChargeUICtrl.h"
#include "session/GameReadingCenterCtrl.h"
#include "session/SessionComponents.h"
#include "session/SessionHooks.h"
#include "tests/support/HeadlessGame.h"

#include <cstdint>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace bingo::test {

// What the player holds.
struct Wallet {
    // One type serves for amounts held, spent and refunded, so the three can be compared directly.
    std::int64_t gems = 0;
    std::int64_t coins = 0;
    std::int32_t hits = 0;

    bool operator==(const Wallet&) const = default;
};

// The waiting room's centre part alone: its subtree of the packaged "GameReadingUI", under a full-screen
// root on the scene's canvas, with an open account, an offline session, a stepped clock and recorders in
// place of the shop, the double-or-nothing games and the ball strip.
class ReadingCenterFixture : public HeadlessGame {
protected:
    // An eighth of a second has an exact binary value, so adding up frames brings no rounding
    // drift at time limits.
    static constexpr double kFrameSeconds = 0.125;
    static constexpr const char* kRoot = "CentreScreen";
    // The paths build on one another and are initialised in the order declared, so kPart must stay
    // above kObjs, and kObjs above the rest.
    static inline const std::string kPart = std::string("Canvas/UIRoot/") + kRoot + "/ReadingCenterPart";
    static inline const std::string kObjs = kPart + "/Center/CenterObjs";
    static inline const std::string kAutoDaub = kObjs + "/AutoDaub";
    static inline const std::string kNumberHit = kObjs + "/NumberHit";
    static inline const std::string kBetAdd = kObjs + "/Bet/BetAdd";
    static inline const std::string kBetReduce = kObjs + "/Bet/BetReduce";
    static inline const std::string kBetCount = kObjs + "/Bet/BetCount";
    static inline const std::string kBetAddType = kObjs + "/Bet/BetAddType";
    // The rooms of the packaged table used here: their gem cost per card at bet 1.
    static constexpr std::int32_t kRoomCost10 = 6;
    // At this cost 4 cards at bet 2 come to 160 gems.
    static constexpr std::int32_t kRoomCost20 = 8;

    ReadingCenterFixture() {
        plat::AppPaths::SetStreamingAssetsPath(BINGO_SOURCE_ASSETS);
        // Component types are registered before a template is instantiated, and the canvas is
        // created before Open, which looks for Canvas/UIRoot.
        plat::anim::RegisterAnimComponents();
        RegisterSessionComponents();
        plat::ui::Canvas::CreateSceneCanvas();
        AccountDataManager::Init("player-1", {});
        // A static that outlives the fixture; a test that went online would otherwise pass that on
        // to the next.
        KXSwapValue::isPlayOnline = false;
        // Records the tab and drops the closed callback, so to the part the shop never reports
        // being closed.
        GameChargeUICtrl::UseOpener([this](CharegeType tab, const GameChargeUICtrl::Callback& /*closed*/) {
            shopTabs_.push_back(tab);
        });
        SessionHooks::doubleGames().Show = [this](int game) { games_.push_back(game); };
        SessionHooks::ballStrip().RestShowBalls = [this] { ++stripResets_; };
        SessionHooks::ballStrip().ShowCallNumber = [this](int number) { stripNumbers_.push_back(number); };
    }
    // The settings, player data and world are process-wide, so they are dropped here to keep one
    // test's state out of the next. The account is closed last, after them.
    ~ReadingCenterFixture() override {
        KXOther::Destroy(false);
        PlayerData::Destroy(false);
        plat::World::Instance().Reset();
        AccountDataManager::Close(false);
    }
    ReadingCenterFixture(const ReadingCenterFixture&) = delete;
    ReadingCenterFixture& operator=(const ReadingCenterFixture&) = delete;

    void RunFrames(int count) { driver_.RunFrames(count, kFrameSeconds); }
    // Adding a half rounds to the nearest whole frame: 0.7 s is 5.6 frames, 6.1 after the
    // addition, and so 6 frames.
    void RunSeconds(double seconds) { RunFrames(static_cast<int>(seconds / kFrameSeconds + 0.5)); }

    // By default a player who has seen every card item unlock.
    static constexpr std::int32_t kAllCardsLevel = 10;

    // Writes the player's amounts directly, so no purchase or bet event arises. At the default
    // level it also marks the unlocks of items 2 and 3 as already seen, which keeps their
    // animation out of tests about money; a test of the unlock passes another level. Call it
    // before Open, since the part checks the options against the wallet as it starts.
    static void SetWallet(const Wallet& wallet, std::int32_t playerLevel = kAllCardsLevel) {
        if (playerLevel == kAllCardsLevel) {
            ThingChecker::AddDoting(GameReadingCenterCtrl::kUnlockKeyPrefix + std::string("2"), "", false);
            ThingChecker::AddDoting(GameReadingCenterCtrl::kUnlockKeyPrefix + std::string("3"), "", false);
        }
        PlayerData::i()->diamonCount = wallet.gems;
        PlayerData::i()->coinCount = wallet.coins;
        PlayerData::i()->playerLevel = playerLevel;
        // The call takes a change, not a total: to reach 2 while holding 5 it is given -3.
        KXDataManager::ChangeToolsCount(
            ItemType::HitNumber, wallet.hits - KXDataManager::GetToolsCount(ItemType::HitNumber), false);
    }
    [[nodiscard]] static Wallet Held() {
        return {PlayerData::i()->diamonCount, PlayerData::i()->coinCount,
                KXDataManager::GetToolsCount(ItemType::HitNumber)};
    }

    // The part's subtree of the packaged waiting room, edited by the test when it needs to.
    [[nodiscard]] static nlohmann::json PartTemplate() {
        std::ifstream file(std::string(BINGO_SOURCE_ASSETS) +
                           "/Prefabs/UIPrefabs/GameReadingUI.template.json");
        std::stringstream text;
        text << file.rdbuf();
        // A file that cannot be read yields empty text, for which parse throws, so the test fails
        // here and not later with a missing node.
        const nlohmann::json screen = nlohmann::json::parse(text.str());
        for (const auto& child : screen.at("children")) {
            if (child.at("name") == "Content") {
                for (const auto& part : child.at("children")) {
                    if (part.at("name") == "ReadingCenterPart") {
                        return part;
                    }
                }
            }
        }
        // ASSERT macros need a void function, so the failure is added by hand and a null value
        // returned.
        ADD_FAILURE() << "GameReadingUI has no Content/ReadingCenterPart";
        return {};
    }

    // Opens the part in the room and lets it start.
    plat::Ref<GameReadingCenterCtrl> Open(std::int32_t level, const nlohmann::json& part = PartTemplate()) {
        // The part learns its room from this static, so it must be set before the part is created.
        KXSwapValue::nowRounderPlayLevel = level;
        // Anchors from 0,0 to 1,1 with no size delta stretch the root over its parent. The braces
        // around part make a children array with one element.
        const nlohmann::json root{
            {"name", kRoot},
            {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}},
            {"children", {part}}};
        const auto copy =
            plat::ui::Template::FromJson(root.dump(), kRoot)->Instantiate(ui_.Find("Canvas/UIRoot"));
        centre_ = copy->Find("ReadingCenterPart")->GetComponent<GameReadingCenterCtrl>();
        // The first frame lets the part start, so callers can check its state as soon as Open
        // returns.
        RunFrames(1);
        return centre_;
    }
    // Destroys the root with the part in it and runs a frame. The wallet, settings, unlock marks
    // and pending events stay, so a later Open meets the same player.
    void Close() {
        plat::World::Instance().Destroy(ui_.Find(std::string("Canvas/UIRoot/") + kRoot));
        RunFrames(1);
    }

    // The index is a position from 0 to 3, not a card count: Card(2) is the 4-card item and
    // Card(3) the 6-card one.
    [[nodiscard]] static std::string Card(int index) {
        static const char* const kNames[] = {"CardItem1", "CardItem2", "CardItem4", "CardItem6"};
        return kObjs + "/SelectCardCountList/" + kNames[index];
    }
    [[nodiscard]] plat::Ref<plat::ui::Toggle> CardToggle(int index) const {
        return ui_.Get<plat::ui::Toggle>(Card(index));
    }

    // The texts on the shared overlay, where floating texts rise.
    [[nodiscard]] std::vector<std::string> OverlayTexts() const {
        std::vector<std::string> texts;
        // The overlay may not exist yet when nothing has floated; the result is then an empty
        // list, not an error.
        if (const auto overlay = ui_.Find("Canvas/UIRoot/TipManagerUI")) {
            for (const auto& label : overlay->GetComponentsInChildren<plat::ui::Text>()) {
                texts.push_back(label->text());
            }
        }
        return texts;
    }

    // The pending bet events' data.
    [[nodiscard]] static std::vector<nlohmann::json> BetEvents() {
        std::vector<nlohmann::json> events;
        for (const auto& item :
             CanSaveEventManager::instance().GetEvents(KXConst::cse_PalyerBetCost, false, false)) {
            events.push_back(nlohmann::json::parse(item.data));
        }
        return events;
    }
    // What the lobby would give back for the pending bet event; nothing without one.
    [[nodiscard]] static Wallet Refund() {
        const std::vector<nlohmann::json> events = BetEvents();
        if (events.empty()) {
            return {};
        }
        const nlohmann::json& event = events.front();
        // The event's b is the total of gems paid, while a and h only say whether an option was
        // paid, so their prices are filled in here: b 40, a true, h false gives 40 gems, 1000
        // coins and no hint.
        return {event.at("b").get<std::int64_t>(), event.at("a").get<bool>() ? 1000 : 0,
                event.at("h").get<bool>() ? 1 : 0};
    }

    plat::ui::TestDriver ui_;
    plat::Ref<GameReadingCenterCtrl> centre_;
    // The recorders start empty for each test and grow in call order; a test that runs several
    // cases clears them itself.
    std::vector<CharegeType> shopTabs_;
    std::vector<int> games_;
    int stripResets_ = 0;
    std::vector<int> stripNumbers_;
};

} // namespace bingo::test
