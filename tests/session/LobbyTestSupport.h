#pragma once

#include "LoginTestSupport.h"
#include "data/player/PlayerData.h"
#include "framework/UIManager.h"
#include "framework/UITypeDefine.h"
#include "platform/io/AppPaths.h"
#include "services/AdsSuperManager.h"
#include "session/DatingUICtrl.h"
#include "session/WelcomeUICtrl.h"
#include "tests/support/TemporaryDirectory.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace bingo::test {

inline constexpr const char* kWelcome = "Canvas/UIRoot/WelcomeUI";
inline constexpr const char* kAccept = "Canvas/UIRoot/WelcomeUI/Content/Accept";
inline constexpr const char* kWaitingRoom = "Canvas/UIRoot/GameReadingUI";
inline constexpr const char* kQuitPrompt = "Canvas/UIRoot/QuitUI";
inline constexpr const char* kQuitYes = "Canvas/UIRoot/QuitUI/Content/Yes";
inline constexpr const char* kQuitNo = "Canvas/UIRoot/QuitUI/Content/No";

// The lobby after a login against the in-process server, on the packaged assets but for the screens it
// opens (the waiting room, the rate prompt, the daily spin, the friends window), which are bare fixture
// screens: an entered room shows as that screen, with nothing of the waiting room's own traffic in the way.
// The ad network is scripted (ads()).
class LobbyFixture : public LoginFixture {
protected:
    LobbyFixture() {
        LinkAssetsWithFixtureScreens();
        plat::AppPaths::SetStreamingAssetsPath(assets_.Path());
    }

    // A start up to the lobby's first frame, online or offline; the privacy dialog is accepted beforehand
    // unless asked for.
    void OpenLobby(bool online = true, bool acceptedBefore = true) {
        if (acceptedBefore) {
            WelcomeUICtrl::isAcceptPrivate(true);
        }
        Launch();
        auto scripted = std::make_unique<ScriptedAds>();
        ads_ = scripted.get();
        AdsSuperManager::instance().UseStrategy(std::move(scripted));
        if (!online) {
            Pump(kFrameSeconds);
            ASSERT_TRUE(ui_.Click(kOfflineToggle));
        }
        ASSERT_TRUE(PumpUntil([this] { return LobbyOpen(); }, kLobbyLimitSeconds));
        PumpFrames(1);
    }

    // Closes the lobby and opens it again, as a return from a room does, up to its first frame.
    void ReopenLobby() {
        UIManager::instance().Close(UITypeDefine::DatingUI);
        UIManager::instance().OpenUI(UITypeDefine::DatingUI);
        PumpFrames(1);
    }

    [[nodiscard]] plat::Ref<DatingUICtrl> Lobby() const {
        const auto lobby = ui_.Find(kLobby);
        return lobby ? lobby->GetComponent<DatingUICtrl>() : plat::Ref<DatingUICtrl>();
    }

    [[nodiscard]] ScriptedAds& ads() const { return *ads_; }

private:
    // The packaged assets linked entry by entry, with the fixture screens in place of their templates.
    void LinkAssetsWithFixtureScreens() const {
        namespace fs = std::filesystem;
        const fs::path source(BINGO_SOURCE_ASSETS);
        const fs::path screens = fs::path("Prefabs") / "UIPrefabs";
        for (const fs::path& folder : {fs::path(), fs::path("Prefabs"), screens}) {
            fs::create_directories(assets_.Path() / folder);
            for (const auto& entry : fs::directory_iterator(source / folder)) {
                const fs::path relative = folder / entry.path().filename();
                if (relative != "Prefabs" && relative != screens && !IsFixture(relative)) {
                    fs::create_symlink(entry.path(), assets_.Path() / relative);
                }
            }
        }
        for (const char* screen : kFixtureScreens) {
            std::ofstream(assets_.Path() / screens / (std::string(screen) + ".template.json"))
                << R"({"name": ")" << screen
                << R"(", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}})";
        }
    }

    [[nodiscard]] static bool IsFixture(const std::filesystem::path& relative) {
        return std::any_of(kFixtureScreens.begin(), kFixtureScreens.end(), [&](const char* screen) {
            return relative ==
                   std::filesystem::path("Prefabs") / "UIPrefabs" / (std::string(screen) + ".template.json");
        });
    }

    static constexpr std::array<const char*, 4> kFixtureScreens{"GameReadingUI", "RateGameUI2", "DailySpinUI",
                                                                "FriendsUI"};

    plat::test::TemporaryDirectory assets_;
    ScriptedAds* ads_ = nullptr;
};

} // namespace bingo::test
