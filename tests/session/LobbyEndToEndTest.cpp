#include "LobbyTestSupport.h"
#include "data/player/PlayerData.h"
#include "data/storage/AccountDataManager.h"
#include "framework/GamePlayPosManager.h"
#include "platform/core/Application.h"
#include "platform/device/Keyboard.h"
#include "platform/io/PreferenceStore.h"
#include "session/LevelSelectCtrl.h"
#include "session/QuitUICtrl.h"
#include "toolkit/DynamicScrollRect.h"

#include <string>

#include <gtest/gtest.h>

namespace bingo::test {
namespace {

const std::string kCarousel = std::string(kLobby) + "/Content/LevelSelect";

// The packaged game against the in-process server on a fresh data root, played through real input from the
// first start to the quit, then started again.
class LobbyEndToEndTest : public LoginFixture {
protected:
    // The unlock text of the card showing the row at rowIndex.
    [[nodiscard]] std::string UnlockTextOfRow(int rowIndex) const {
        for (const DymicScrollItem& item : ui_.Get<DynamicScrollRect>(kCarousel + "/LevelList")->itemList()) {
            if (item.dataIndex == rowIndex) {
                return item.obj->Find("Lock/UnlockText")->GetComponent<plat::ui::Text>()->text();
            }
        }
        return "no card of row " + std::to_string(rowIndex);
    }

    // The back key acts once its double-press wait is over; the prompt then drops in.
    void PressBack() {
        plat::Keyboard::PostKeyPress(plat::KeyCode::Escape);
        Pump(GamePlayPosManager::kDoublePressInterval + QuitUICtrl::kCloseSeconds);
    }
};

TEST_F(LobbyEndToEndTest, AFirstStartAcceptsPrivacyQuitsThroughThePromptAndASecondStartAsksNoMore) {
    FirstStart();
    PumpFrames(1);
    ASSERT_TRUE(ui_.IsActive(kWelcome));
    ASSERT_TRUE(ui_.Click(kAccept));
    Pump(1.0);
    EXPECT_FALSE(ui_.Find(kWelcome));
    EXPECT_EQ(ui_.Get<LevelSelectCtrl>(kCarousel)->GetNowLevelIndex(), 0);
    EXPECT_EQ(UnlockTextOfRow(1), "Unlock At Level 3");

    PressBack();
    ASSERT_TRUE(ui_.IsActive(kQuitPrompt));
    ASSERT_TRUE(ui_.Click(kQuitNo));
    Pump(QuitUICtrl::kCloseSeconds - kFrameSeconds);
    EXPECT_TRUE(ui_.Find(kQuitPrompt));
    Pump(kFrameSeconds);
    EXPECT_FALSE(ui_.Find(kQuitPrompt));
    EXPECT_TRUE(LobbyOpen());
    EXPECT_FALSE(plat::Application::isQuitRequested());

    PlayerData::i()->rateGameSate = 1; // an answered rate prompt, in memory only
    const std::string uniqueId = PlayerData::i()->uniqueId;
    PressBack();
    ASSERT_TRUE(ui_.Click(kQuitYes));
    Pump(QuitUICtrl::kCloseSeconds + kFrameSeconds);
    ASSERT_TRUE(plat::Application::isQuitRequested());
    StopClient();

    ASSERT_TRUE(Record());
    EXPECT_EQ(MiniJsonExtensions::GetString(Record(), "uniqueId").ValueOr(""), uniqueId);
    EXPECT_EQ(plat::PreferenceStore::Shared().GetInt(WelcomeUICtrl::kAcceptPrivateKey, 0), 1);
    AccountDataManager::Init(uniqueId);
    EXPECT_EQ(PlayerData::i()->rateGameSate, 1);
    StopClient();

    Launch();
    ASSERT_TRUE(PumpUntil([this] { return LobbyOpen(); }, kLobbyLimitSeconds));
    PumpFrames(1);
    EXPECT_FALSE(ui_.Find(kWelcome));
}

} // namespace
} // namespace bingo::test
