/*
 * Checks the web, store and server links that are computed from the current channel. The channel
 * is a mutable global, so each case sets it before asking for the links, and the fixture puts it
 * back afterwards. Expected texts are assembled from the same host constants as the links, which
 * leaves the paths, ports and query parts as what is really being compared.
 */
#include "framework/AppConst.h"
#include "framework/GameChannel.h"
#include "framework/ProjectConstString.h"

#include <string>

#include <gtest/gtest.h>

namespace bingo::test {
namespace {

class ProjectLinksTest : public ::testing::Test {
protected:
    // Resetting the global keeps the channel of the last case from leaking into tests that run
    // later in the same process.
    ~ProjectLinksTest() override { AppConst::Channel = GameChannel::None; }
};

TEST_F(ProjectLinksTest, StoreAndPageLinksFollowTheChannel) {
    using P = ProjectConstString;
    struct Case {
        GameChannel channel;
        std::string appMarkHttp;
        std::string appMarkApp;
        std::string recommend;
        std::string terms;
        std::string privacy;
        bool tracked;
    };
    const std::string market = "market://details?id=com.tarnwick.zirivuvuded&q=bingo%20games";
    const std::string privacy = "http://" + P::makerSiteHost + "/web/term/privacy.html";
    // Amazon and Google share the market link and the privacy page but differ in web store and
    // terms page, and the recommendation link is filled for Amazon alone. The other two channels
    // give empty texts and no tracking link.
    const Case cases[] = {
        {GameChannel::Amazon,
         "http://" + P::amazonStoreWebHost + "/gp/mas/dl/android?p=com.tarnwick.zirivuvuded", market,
         "amzn://apps/android?p=com.morvane.bingovelt&s=bingo%20games",
         "http://" + P::publisherSiteHost + "/terms.html", privacy, true},
        {GameChannel::Google,
         "https://" + P::googleStoreWebHost + "/store/apps/details?id=com.tarnwick.zirivuvuded", market, "",
         "http://" + P::makerSiteHost + "/web/term/terms.html", privacy, true},
        {GameChannel::AppleStore, "", "", "", "", "", false},
        {GameChannel::None, "", "", "", "", "", false},
    };
    for (const Case& row : cases) {
        AppConst::Channel = row.channel;
        const std::string channel(ToString(row.channel));
        EXPECT_EQ(P::AppMarkHttpUrl(), row.appMarkHttp) << channel;
        EXPECT_EQ(P::AppMarkAppUrl(), row.appMarkApp) << channel;
        EXPECT_EQ(P::RecommonAppMarkUrl(), row.recommend) << channel;
        EXPECT_EQ(P::TermHttpUrl(), row.terms) << channel;
        EXPECT_EQ(P::PrivacyPolicyUrl(), row.privacy) << channel;
        EXPECT_EQ(!P::InstallTrackUrl().empty(), row.tracked) << channel;
        // Unlike the links above, the version check is built for each channel, None included, with
        // the channel's name as its last parameter.
        EXPECT_EQ(P::checkVersionUrl(),
                  "http://" + AppConst::ServerIp + ":5209/info/ApkLastVersion?chanel=" + channel);
    }
}

TEST_F(ProjectLinksTest, ServerLinksAndTheTrackingPattern) {
    AppConst::Channel = GameChannel::Google;
    // The numbered placeholders must come through unfilled, because this link is a pattern whose
    // values are put in later.
    EXPECT_EQ(ProjectConstString::InstallTrackUrl(), "http://" + ProjectConstString::trackingServerHost +
                                                         ":6568/Tracking/Postback?appId={0}&ifa={1}&os={2}");
    const std::string resourceServer =
        "http://" + AppConst::ResServerIp + ":" + std::to_string(AppConst::ResServerPort);
    EXPECT_EQ(ProjectConstString::uploadGameFileUrl(), resourceServer + "/upLoadGameFile");
    EXPECT_EQ(ProjectConstString::downloadGameFileUrl(), resourceServer + "/downloadGameFile/");
    // The product name has a space, which the address escapes.
    EXPECT_EQ(ProjectConstString::appIconUrl(),
              "http://" + ProjectConstString::appIconHost + "/AppIcon/Qirrel%20Bingo.png");
    EXPECT_EQ(ProjectConstString::sysHeadPicPath, "Sprite/HeadPic/");
}

} // namespace
} // namespace bingo::test
