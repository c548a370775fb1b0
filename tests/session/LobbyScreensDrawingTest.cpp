#include "LobbyTestSupport.h"
#include "framework/MessageManger.h"
#include "framework/ProjectMessage.h"
#include "generated/bindings/DaTingUICtrl_Base.h"
#include "platform/testing/ScreenDrawing.h"
#include "session/SessionHooks.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace bingo::test {
namespace {

const std::string kOtherPart = std::string(kLobby) + "/Content/OtherPart/";

// The lobby and the privacy dialog as packaged, opened headless with every node their code binds or looks
// up, and drawn offscreen as a player sees them: no art left blank, no label past its rectangle. The
// pictures are left for a person to look at (ScreenDrawing::PicturePath).
class LobbyScreensTest : public LobbyFixture {
protected:
    void ExpectDrawnWell(const char* picture) {
        plat::test::ScreenDrawing drawing;
        const auto findings = drawing.DrawTo(plat::test::ScreenDrawing::PicturePath(picture));
        EXPECT_EQ(findings.blankArt, std::vector<std::string>{}) << picture;
        EXPECT_EQ(findings.textOutside, std::vector<std::string>{}) << picture;
    }

    void ExpectNoErrors() const {
        EXPECT_EQ(console_.Count(plat::LogType::Error), 0U);
        EXPECT_EQ(console_.Count(plat::LogType::Exception), 0U);
    }
};

TEST_F(LobbyScreensTest, ThePrivacyDialogOpensWithItsButtons) {
    OpenLobby(false, false);
    Pump(1.0);
    for (const char* child :
         {"Content", "Content/Accept", "Content/Terms", "Content/privacy", "Content/Close"}) {
        EXPECT_TRUE(ui_.IsActive(std::string(kWelcome) + "/" + child)) << child;
    }
    ExpectNoErrors();
    ExpectDrawnWell("WelcomeUI");
}

TEST_F(LobbyScreensTest, TheLobbyOpensWithItsButtonsBadgeVideoAndClock) {
    SessionHooks::newMessages().HaveNewMessage = [] { return true; };
    TournamentClockHooks::Listener clock;
    SessionHooks::tournamentClock().AddTimeUpdate = [&clock](const auto& listener) { clock = listener; };
    OpenLobby(false);
    ads().videoReady = true;
    MessageManger::SendMessage(ProjectMessage::PlayerReceiveMessage);
    ASSERT_TRUE(clock);
    clock(90061);
    Pump(1.0);
    UIManager::instance().Close(UITypeDefine::FriendsUI); // the pop-up the new message opened

    for (const char* button : {"OtherPartCards", "OtherPartSpin", "OtherPartTask", "OtherPartFriends",
                               "OtherBreakEgg", "Toumanent", "OtherPartEarn"}) {
        EXPECT_TRUE(ui_.IsActive(kOtherPart + button)) << button;
    }
    const DaTingUICtrl_Base::OtherPartEarn_IC earn(ui_.Find(kOtherPart + "OtherPartEarn"));
    EXPECT_TRUE(earn.light && earn.icon && earn.earnRewardText);
    const DaTingUICtrl_Base::OtherPartFriends_IC friends(ui_.Find(kOtherPart + "OtherPartFriends"));
    ASSERT_TRUE(friends.newMessageTip);
    EXPECT_FALSE(friends.newMessageTip->activeSelf()) << "the friends window cleared it";
    friends.newMessageTip->SetActive(true);
    EXPECT_TRUE(ui_.Find(std::string(kLobby) + "/TopBarPos"));
    EXPECT_FALSE(ui_.IsActive(std::string(kLobby) + "/Mask"));
    ExpectNoErrors();
    ExpectDrawnWell("DaTingUIButtons");
}

} // namespace
} // namespace bingo::test
