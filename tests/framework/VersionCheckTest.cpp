/*
 * Drives the version check and the install report of ProjectCommonFunction against a scripted
 * loopback server. VersionCheckTest points the process-wide settings at that server, and Check
 * turns the callback's answer into a value that a test can compare. InstallTrackTest builds on it
 * with the Android platform, the Google channel and a cleared preference, so that a report can go
 * out. A reply has to be scripted before its request starts, and frames have to run before the
 * answer is seen.
 */
#include "WebFixture.h"
#include "framework/AppConst.h"
#include "framework/ProjectCommonFunction.h"
#include "framework/ProjectConstString.h"
#include "framework/SampleDataKey.h"
#include "platform/io/PreferenceStore.h"
#include "platform/net/HttpClient.h"

#include <chrono>
#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace bingo::test {
namespace {

struct VersionAnswer {
    std::string version;
    bool isNewer = false;
    bool isForced = false;
    // EXPECT_EQ needs this equality. Being defaulted, it covers the version text and both flags,
    // and a field added later joins in by itself.
    bool operator==(const VersionAnswer&) const = default;
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// VersionAnswer for failures to print readable values.
std::ostream& operator<<(std::ostream& out, const VersionAnswer& answer) {
    return out << "(" << answer.version << ", " << answer.isNewer << ", " << answer.isForced << ")";
}

// The web server of the version check and of the install report on the loopback address.
class VersionCheckTest : public WebFixture {
protected:
    VersionCheckTest() {
        AppConst::ServerIp = "127.0.0.1";
        AppConst::WebServerPort = server_.port();
        AppConst::AppVersion = "1.1.0";
        ProjectConstString::trackingServerHost = "127.0.0.1";
        ProjectConstString::trackingServerPort = server_.port();
    }
    // These settings are static and outlive the test, so they are put back for the next one,
    // including the channel and platform that the derived fixture changes.
    ~VersionCheckTest() override {
        AppConst::ServerIp = AppConst::ServersIps[0];
        AppConst::WebServerPort = kWebServerPort;
        AppConst::Channel = GameChannel::None;
        plat::PlatformProfile::Set(plat::Platform::Desktop);
        plat::net::HttpClient::ResetTimeouts();
    }

    // Runs frames until the callback has filled the local answer. Without one it records a failure
    // and returns the text "no answer", which no test expects, so the comparison fails too. A
    // fatal ASSERT could not be used here, because the function returns a value.
    VersionAnswer Check() {
        std::optional<VersionAnswer> answer;
        ProjectCommonFunction::CheckVesion(
            [&answer](const std::string& version, bool isNewer, bool isForced) {
                answer = VersionAnswer{version, isNewer, isForced};
            });
        EXPECT_TRUE(RunFramesUntil([&] { return answer.has_value(); }));
        return answer.value_or(VersionAnswer{"no answer"});
    }

    static constexpr int kWebServerPort = 5209;
};

TEST_F(VersionCheckTest, AnswersByTheFirstPartThatDiffers) {
    struct Case {
        const char* reply;
        VersionAnswer expected;
    };
    const Case cases[] = {
        {R"({"version":"1.2.0","forceUp":false})", {"1.2.0", true, false}},
        {R"({"version":"1.1.1","forceUp":true})", {"1.1.1", true, true}},
        {R"({"version":"2.0","forceUp":true})", {"2.0", true, true}},
        {R"({"version":"1.0.9","forceUp":true})", {"1.0.9", false, false}},
        {R"({"version":"1.1.0","forceUp":true})", {"1.1.0", false, false}},
        {R"({"version":"1.1.0.7","forceUp":true})", {"1.1.0.7", false, false}},
        {R"({"version":"1.1.x"})", {"1.1.x", false, false}},
        {R"({"version":"1.2.0"})", {"1.2.0", true, false}},
        {R"({"version":"1.2.0","forceUp":"maybe"})", {"1.2.0", true, false}},
        {R"({"forceUp":true})", {"", false, false}},
        {R"({"version":7})", {"", false, false}},
        {"not json", {"", false, false}},
    };
    for (const auto& [reply, expected] : cases) {
        server_.Script("/info/ApkLastVersion", {200, reply, "application/json"});
        EXPECT_EQ(Check(), expected) << reply;
    }
    // The fixture chooses no channel and its destructor puts None back, hence None in the query.
    EXPECT_EQ(server_.received().back().query, "chanel=None");
}

TEST_F(VersionCheckTest, AnUnreachableOrSilentServerAnswersNothingNew) {
    EXPECT_EQ(Check(), (VersionAnswer{"", false, false}));
    server_.Hang("/info/ApkLastVersion");
    // Shortened so that the hanging request gives up while Check is still waiting for it.
    plat::net::HttpClient::SetTimeouts({std::chrono::milliseconds(1'000), std::chrono::milliseconds(200)});
    EXPECT_EQ(Check(), (VersionAnswer{"", false, false}));
}

class InstallTrackTest : public VersionCheckTest {
protected:
    InstallTrackTest() {
        AppConst::Channel = GameChannel::Google;
        plat::PlatformProfile::Set(plat::Platform::Android);
        // The shared store could still hold the mark of an earlier report, which would keep the
        // next one from being sent.
        plat::PreferenceStore::Shared().DeleteKey(SampleDataKey::InstallTrackey);
        server_.Script("/Tracking/Postback", {200, R"({"status":true})", "application/json"});
    }

    // Sends the report and waits until its answer has been handled, or a while.
    void Send(std::string_view ifa) {
        const int before = server_.RequestCount("/Tracking/Postback");
        ProjectCommonFunction::SendInstallTrack(ifa);
        // A request is counted before the client has handled its answer, so the wait also needs no
        // pending transfers; otherwise the preference could be read too early.
        RunFramesUntil([&] {
            return server_.RequestCount("/Tracking/Postback") > before &&
                   plat::net::HttpClient::pendingCount() == 0;
        });
    }
};

TEST_F(InstallTrackTest, IsSentOnceAcrossARestart) {
    Send("ad id/1");
    ASSERT_EQ(server_.RequestCount("/Tracking/Postback"), 1);
    EXPECT_EQ(server_.received()[0].query, "appId=com.qirrel.bingo&ifa=ad%20id%2F1&os=Android");
    EXPECT_EQ(plat::PreferenceStore::Shared().GetInt(SampleDataKey::InstallTrackey), 1);
    // After a restart the store is read again from its file.
    EXPECT_EQ(plat::PreferenceStore(plat::PreferenceStore::Shared().FilePath())
                  .GetInt(SampleDataKey::InstallTrackey),
              1);

    // Called directly, because Send would wait its full time for a request that must not come.
    ProjectCommonFunction::SendInstallTrack("ad id/1");
    RunFrames(4);
    EXPECT_EQ(server_.RequestCount("/Tracking/Postback"), 1);
}

// A refusal with status 200 and a plain HTTP 500 both leave the mark at 0, so the third call still
// sends and only its accepted answer sets the mark to 1.
TEST_F(InstallTrackTest, IsSentAgainUntilAccepted) {
    server_.Script("/Tracking/Postback", {200, R"({"status":false})", "application/json"});
    Send("ifa");
    server_.Script("/Tracking/Postback", {500, ""});
    Send("ifa");
    EXPECT_EQ(plat::PreferenceStore::Shared().GetInt(SampleDataKey::InstallTrackey), 0);
    server_.Script("/Tracking/Postback", {200, R"({"status":true})", "application/json"});
    Send("ifa");
    EXPECT_EQ(server_.RequestCount("/Tracking/Postback"), 3);
    EXPECT_EQ(plat::PreferenceStore::Shared().GetInt(SampleDataKey::InstallTrackey), 1);
}

TEST_F(InstallTrackTest, IsNotSentWithoutAnIdOffPhonesOrOnOtherChannels) {
    ProjectCommonFunction::SendInstallTrack("");
    plat::PlatformProfile::Set(plat::Platform::Desktop);
    ProjectCommonFunction::SendInstallTrack("ifa");
    // Back to Android, so that the channel alone is what stops the third call.
    plat::PlatformProfile::Set(plat::Platform::Android);
    AppConst::Channel = GameChannel::AppleStore;
    ProjectCommonFunction::SendInstallTrack("ifa");
    RunFrames(4);
    EXPECT_TRUE(server_.received().empty());
}

} // namespace
} // namespace bingo::test
