/*
 * Drives the login screen and the ways out of it, to the lobby or to the quit prompt, in a game
 * started by Launch and stepped frame by frame. Each test pumps one frame after the launch so that
 * the screen is up, then looks nodes up or taps them by canvas path. The later tests start by
 * tapping the offline toggle and let the game run on from there. Results are read from the canvas
 * tree, from shared state such as KXSwapValue, and from the preference store.
 */
#include "LoginTestSupport.h"
#include "data/player/KXSwapValue.h"
#include "platform/core/Application.h"
#include "platform/device/Keyboard.h"
#include "platform/io/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "session/GameResUpdateUICtrl.h"
#include "session/KXGameManager.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

namespace bingo::test {
namespace {

using LoginScreenTest = LoginFixture;

constexpr const char* kQuitYes = "Canvas/UIRoot/QuitUI/Content/Yes";

TEST_F(LoginScreenTest, OpensWithEveryBoundChildAndOnlyItsOfflineAndPrivacyButtons) {
    Launch();
    Pump(kFrameSeconds);
    const std::string root = kLoginScreen;
    for (const char* bound : {"/Content", "/Content/ProgressPart", "/Content/ProgressPart/loadingProgress",
                              "/Content/ProgressPart/ProgressText/loadingTipText", "/Content/LoginButton",
                              "/Content/LoginButton/FBLogin", "/Content/LoginButton/GustLogin",
                              "/Content/LoginButton/PlayOffLineMode", "/Content/LoginButton/PrivatePolicy"}) {
        EXPECT_TRUE(ui_.Find(root + bound)) << bound;
    }
    // Find also returns inactive nodes, so the loop above proves that the children exist, and
    // these checks tell which of them are shown.
    EXPECT_FALSE(ui_.IsActive(root + "/Content/LoginButton/FBLogin"));
    EXPECT_FALSE(ui_.IsActive(root + "/Content/LoginButton/GustLogin"));
    EXPECT_TRUE(ui_.IsActive(kOfflineToggle));
    EXPECT_FALSE(ui_.IsActive(kOfflineTick));
    EXPECT_TRUE(ui_.IsActive(root + "/Content/LoginButton/PrivatePolicy"));
    EXPECT_EQ(console_.Count(plat::LogType::Error), 0U);
    EXPECT_EQ(console_.Count(plat::LogType::Exception), 0U);
}

TEST_F(LoginScreenTest, TheGuestButtonRestsForASecondFromTheGuestLogin) {
    Launch();
    Pump(kFrameSeconds);
    ASSERT_TRUE(ui_.Click(kOfflineToggle));
    const plat::Ref<plat::ui::Button> guest =
        ui_.Find(std::string(kLoginScreen) + "/Content/LoginButton/GustLogin")
            ->GetComponent<plat::ui::Button>();
    Pump(GameResUpdateUICtrl::kGuestLoginDelaySeconds);
    EXPECT_FALSE(guest->interactable());
    // The lock runs from the guest login, not from the tap on the toggle: one frame short of it
    // the button must still rest, and the next frame must free it.
    Pump(GameResUpdateUICtrl::kGuestButtonLockSeconds - kFrameSeconds);
    EXPECT_FALSE(guest->interactable());
    Pump(kFrameSeconds);
    EXPECT_TRUE(guest->interactable());
}

TEST_F(LoginScreenTest, TheBackKeyAsksToQuitAndYesSavesThePreferencesAndEndsTheLoop) {
    Launch();
    Pump(kFrameSeconds);
    ASSERT_TRUE(ui_.Click(kOfflineToggle)); // no server traffic in the way
    plat::Keyboard::PostKeyPress(plat::KeyCode::Escape);
    Pump(0.5);
    ASSERT_TRUE(ui_.IsActive("Canvas/UIRoot/QuitUI"));
    plat::PreferenceStore::Shared().SetString("unsaved", "kept");
    ASSERT_TRUE(ui_.Click(kQuitYes));
    Pump(1.0);
    EXPECT_TRUE(plat::Application::isQuitRequested());
    // Dropping the shared store discards the values held in memory, so "kept" can only be read
    // back if the quit saved it.
    plat::PreferenceStore::ResetShared();
    EXPECT_EQ(plat::PreferenceStore::Shared().GetString("unsaved"), "kept") << "saved before the end";
}

TEST_F(LoginScreenTest, TheLobbysFirstFrameLeavesTheRoomAndStartsThePerLoginServices) {
    // Starts as the opposite of the expected result; otherwise the false checked at the end would
    // prove nothing.
    KXSwapValue::isGameIn = true;
    Launch();
    Pump(kFrameSeconds);
    ASSERT_TRUE(ui_.Click(kOfflineToggle));
    ASSERT_TRUE(PumpUntil([this] { return LobbyOpen(); }, kLobbyLimitSeconds));
    // LobbyOpen is true once the lobby node exists and the login screen is gone, which can be
    // before the lobby has run its first frame.
    Pump(kFrameSeconds);
    EXPECT_TRUE(ui_.Find(std::string(kLobby) + "/Content"));
    EXPECT_TRUE(ui_.Find(std::string(kLobby) + "/Mask"));
    EXPECT_FALSE(KXSwapValue::isGameIn);
    EXPECT_TRUE(KXGameManager::instance().isInit());
    EXPECT_FALSE(ui_.IsActive(kSpinner));
}

} // namespace
} // namespace bingo::test
