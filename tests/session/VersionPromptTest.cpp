/*
 * Checks how the announced app version decides between going on to the login and showing the
 * update prompt. A test announces a version, which restarts the server, then launches the client
 * and runs it until either a register or login request or the prompt appears. The server's list of
 * received texts grows over restarts, so the tests compare counts, not mere presence, when a
 * client starts more than once. What the player chose on the prompt is kept in KXOther and has to
 * outlast a client restart.
 */
#include "LoginTestSupport.h"
#include "data/net/NetMessage.h"
#include "data/player/KXOther.h"
#include "framework/AppConst.h"
#include "framework/ProjectConstString.h"
#include "platform/device/UrlOpener.h"
#include "session/AppNewVersionTipUICtrl.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace bingo::test {
namespace {

const std::string kClose = std::string(kVersionPrompt) + "/Content/Close";
// The node is looked up by its exact name, so "Laster" has to stay spelled this way.
const std::string kLater = std::string(kVersionPrompt) + "/Content/Buttons/Laster";
const std::string kUpdate = std::string(kVersionPrompt) + "/Content/Buttons/Update";
// A port no server listens on.
constexpr int kClosedPort = 1;

// The version check of the login against the server's announced version (the app is 1.1.0), on the Google
// channel, whose store page the prompt's Update opens.
class VersionPromptTest : public LoginFixture {
protected:
    static constexpr double kOpenSeconds = 0.5;
    // Rounded up to whole frames: a closing time of 2.5 frames would give 3. The prompt is still
    // there one frame earlier and gone on this one.
    const int kCloseFrames =
        static_cast<int>(std::ceil(AppNewVersionTipUICtrl::kCloseSeconds / kFrameSeconds));

    // The settings are changed first, then the server is restarted with them.
    void Announce(const std::string& version, bool forceUp) {
        serverSettings().apkVersion = {version, forceUp};
        RestartServer();
    }

    static StartSettings Google() {
        StartSettings settings = Settings();
        settings.channel = GameChannel::Google;
        return settings;
    }

    // A start up to its first login request (register or login) or the prompt, whichever comes.
    void StartUntilRegisterOrPrompt() {
        // Taken before the wait, so requests from earlier starts in the same test do not end it at
        // once.
        const std::size_t requests = LoginRequests();
        ASSERT_TRUE(
            PumpUntil([&] { return LoginRequests() > requests || ui_.IsActive(kVersionPrompt); }, 3.0));
        // Runs on for half a second, so the prompt can finish opening and a prompt or request that
        // comes late is still seen by the checks.
        Pump(kOpenSeconds);
    }

    // A new account registers while a known one logs in by itself, so either kind marks the point
    // where the version check has let the start go on.
    [[nodiscard]] std::size_t LoginRequests() const {
        return SentTexts(NetMessage::Register).size() + SentTexts(NetMessage::Login).size();
    }
    [[nodiscard]] bool Registered() const { return !SentTexts(NetMessage::Register).empty(); }
};

// Each row is announced as forced, so the flag alone must not bring the prompt up. In the last row
// 9.0.0 would be newer, but the client asks a closed port, and a failed check lets the login go
// on.
TEST_F(VersionPromptTest, NoNewerVersionGoesOnToTheLogin) {
    struct Case {
        const char* name;
        const char* announced;
        bool closedWebServer;
    };
    const Case cases[] = {{"older", "1.0.9", false},
                          {"the same", "1.1.0", false},
                          {"no version", "", false},
                          {"request failed", "9.0.0", true}};
    for (const Case& check : cases) {
        SCOPED_TRACE(check.name);
        Announce(check.announced, true);
        if (check.closedWebServer) {
            AppConst::WebServerPort = kClosedPort;
        }
        const std::size_t registers = SentTexts(NetMessage::Register).size();
        Launch(Google());
        StartUntilRegisterOrPrompt();
        EXPECT_FALSE(ui_.Find(kVersionPrompt));
        EXPECT_EQ(SentTexts(NetMessage::Register).size(), registers + 1);
        StopClient();
        // Without the wipe the next row would find the account and log in, and the count of
        // registrations would not rise.
        WipeDataRoot();
    }
}

// Later records the version at once, but the login waits until the prompt has closed. The skip
// covers just that version: 1.2.3 stays quiet at the next start, 1.2.4 prompts again.
TEST_F(VersionPromptTest, LaterSkipsTheVersionAtTheNextStartButNotANewerOne) {
    Announce("1.2.3", false);
    Launch(Google());
    StartUntilRegisterOrPrompt();
    ASSERT_TRUE(ui_.IsActive(kVersionPrompt));
    EXPECT_FALSE(ui_.IsActive(kSpinner)) << "the spinner gives way to the prompt";
    EXPECT_TRUE(ui_.IsActive(kClose));
    EXPECT_FALSE(Registered()) << "the login waits for the prompt";

    ASSERT_TRUE(ui_.Click(kLater));
    EXPECT_EQ(KXOther::i()->jumpLastVersion, "1.2.3");
    // The second tap must not start a second login; the single registration counted below proves
    // it.
    ASSERT_TRUE(ui_.Click(kLater)) << "a second tap while closing";
    PumpFrames(kCloseFrames - 1);
    EXPECT_TRUE(ui_.Find(kVersionPrompt));
    EXPECT_FALSE(Registered());
    PumpFrames(1);
    EXPECT_FALSE(ui_.Find(kVersionPrompt));
    ASSERT_TRUE(PumpUntil([this] { return Registered(); }, 1.0));
    EXPECT_EQ(SentTexts(NetMessage::Register).size(), 1U);

    RestartClient(Google());
    StartUntilRegisterOrPrompt();
    EXPECT_FALSE(ui_.Find(kVersionPrompt)) << "1.2.3 was skipped";

    Announce("1.2.4", false);
    RestartClient(Google());
    StartUntilRegisterOrPrompt();
    EXPECT_TRUE(ui_.IsActive(kVersionPrompt));
}

// Close lets the login go on like Later but records no version.
TEST_F(VersionPromptTest, CloseGoesOnWithoutSkipping) {
    Announce("1.2.0", false);
    Launch(Google());
    StartUntilRegisterOrPrompt();
    ASSERT_TRUE(ui_.Click(kClose));
    ASSERT_TRUE(PumpUntil([this] { return Registered(); }, 2.0));
    EXPECT_EQ(KXOther::i()->jumpLastVersion, "");
    EXPECT_EQ(ui_.Text(kSpinnerText), "logining...");
}

// A forced version offers neither Close nor Later. Update opens the store page once, and two
// seconds later the prompt still holds the login back.
TEST_F(VersionPromptTest, AForcedUpdateKeepsThePlayerOnThePrompt) {
    Announce("2.0.0", true);
    Launch(Google());
    StartUntilRegisterOrPrompt();
    ASSERT_TRUE(ui_.IsActive(kVersionPrompt));
    EXPECT_FALSE(ui_.IsActive(kClose));
    EXPECT_FALSE(ui_.IsActive(kLater));

    ASSERT_TRUE(ui_.Click(kUpdate));
    Pump(2.0);
    EXPECT_EQ(plat::UrlOpener::opened(), std::vector<std::string>{ProjectConstString::AppMarkAppUrl()});
    EXPECT_TRUE(ui_.IsActive(kVersionPrompt));
    EXPECT_FALSE(Registered());
}

// The skip outweighs the force flag: 1.5.0 is skipped while optional, then announced again as
// forced, and the second start still logs in without a prompt.
TEST_F(VersionPromptTest, AVersionSkippedWithLaterStaysSkippedWhenForced) {
    Announce("1.5.0", false);
    Launch(Google());
    StartUntilRegisterOrPrompt();
    ASSERT_TRUE(ui_.Click(kLater));
    // Up to the login that the registration's reply brings, so that the record holds the account's id.
    ASSERT_TRUE(PumpUntil([this] { return SentTexts(NetMessage::Login).size() == 1; }, 3.0));

    Announce("1.5.0", true);
    RestartClient(Google());
    StartUntilRegisterOrPrompt();
    EXPECT_FALSE(ui_.Find(kVersionPrompt));
    EXPECT_EQ(SentTexts(NetMessage::Login).size(), 2U) << "the automatic login of the second start";
}

} // namespace
} // namespace bingo::test
