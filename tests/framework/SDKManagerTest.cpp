/*
 * Drives the bridge between the game and the device in both directions. Calls going out are read
 * back from the list that the device services record, and reports coming in are JSON messages with
 * a tag, a code and data, which reach the handler registered for the tag by the next frame. A test
 * chooses the platform profile before it first asks for the bridge, since that decides whether a
 * class is bound. Without a bound class the tests expect fallback answers and no recorded calls.
 */
#include "framework/SDKManager.h"

#include "framework/ProjectConstString.h"
#include "platform/core/Application.h"
#include "platform/device/AndroidBridge.h"
#include "platform/device/DeviceServicesStandIn.h"
#include "platform/device/DeviceSettings.h"
#include "platform/io/PreferenceStore.h"
#include "tests/support/FrameworkFixture.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace bingo::test {
namespace {

using ::testing::ElementsAre;

// The bridge on the desktop, or on the Android profile with the maker's class stand-in.
class SDKManagerTest : public FrameworkFixture {
protected:
    // The device bridge is static and outlives a test, so it is reset both before and after each
    // one.
    SDKManagerTest() { plat::AndroidBridge::Reset(); }
    ~SDKManagerTest() override {
        plat::AndroidBridge::Reset();
        // The profile and the quit request belong to the whole process. Left as they are, the next
        // test would begin on Android or with a quit already requested.
        plat::PlatformProfile::Set(plat::Platform::Desktop);
        plat::Application::Reset();
    }

    // The bridge as it starts, with its photo handler registered.
    SDKManager& StartBridge() {
        // The first call makes the bridge, so the platform profile and any class registration must
        // be in place before it.
        auto& bridge = SDKManager::instance();
        RunFrames(1);
        return bridge;
    }
    static plat::DeviceServicesStandIn& services() { return plat::AndroidBridge::DeviceServices(); }
    // Builds the JSON by hand and escapes nothing, so tag and data must hold no quotes or
    // backslashes. Message("googleIap", 7, "order") gives
    // {"tag":"googleIap","code":7,"data":"order"}.
    static std::string Message(const std::string& tag, int code, const std::string& data = "") {
        return R"({"tag":")" + tag + R"(","code":)" + std::to_string(code) + R"(,"data":")" + data + R"("})";
    }
};

TEST_F(SDKManagerTest, OnAndroidItBindsTheMakersClassAndCallsIt) {
    plat::PlatformProfile::Set(plat::Platform::Android);
    auto& bridge = StartBridge();
    ASSERT_TRUE(bridge.isBound());
    EXPECT_TRUE(console_.Contains(plat::LogType::Warning, "Android java class is init finish"));

    bridge.SendEmail("help@bingo.example", "Feedback", "");
    bridge.Vibrate(0.5F);
    bridge.CopyToClipBoard("code");
    bridge.ShareText("title", "text");
    EXPECT_EQ(bridge.GetMacAddr(), plat::DeviceServicesStandIn::kDefaultDeviceId);
    EXPECT_TRUE(bridge.CloseActivity("Main"));
    std::vector<std::string> methods;
    for (const auto& call : services().calls()) {
        methods.push_back(call.method);
    }
    // ElementsAre checks order and number as well as names. SetStrictMode comes first although the
    // test never asks for it, so the bridge calls it while starting. Some recorded names differ
    // from the C++ ones: Vibrate arrives as Vibrator and GetMacAddr as GetMacaddr.
    EXPECT_THAT(methods, ElementsAre("SetStrictMode", "SendEmail", "Vibrator", "CopyToClipBoard", "ShareText",
                                     "GetMacaddr", "CloseActivity"));
}

TEST_F(SDKManagerTest, APhotoReportRunsTheCallbackOnlyForCodeOne) {
    plat::PlatformProfile::Set(plat::Platform::Android);
    auto& bridge = StartBridge();
    int photos = 0;
    const std::string file =
        ProjectConstString::gameTempTextureDir() + ProjectConstString::GameTempTextureName;
    bridge.TakePhoto(2, file, [&photos] { ++photos; });
    // The report is not delivered inside TakePhoto; the callback waits for the next frame.
    EXPECT_EQ(photos, 0);
    RunFrames(1);
    EXPECT_EQ(photos, 1);
    EXPECT_TRUE(std::filesystem::exists(file));

    // Code 0 leaves the count at 1 but does not drop the callback. The following report with code
    // 1 runs the same callback again and brings the count to 2.
    plat::AndroidBridge::SendToGame(Message("takephoto", 0));
    RunFrames(1);
    EXPECT_EQ(photos, 1);
    plat::AndroidBridge::SendToGame(Message("takephoto", 1));
    RunFrames(1);
    EXPECT_EQ(photos, 2);
}

TEST_F(SDKManagerTest, ACancelledPhotoLeavesTheRequesterWaiting) {
    plat::PlatformProfile::Set(plat::Platform::Android);
    auto& bridge = StartBridge();
    services().SetPhotoSucceeds(false);
    int photos = 0;
    bridge.TakePhoto(2, ProjectConstString::gameTempTextureDir() + "temp.jpg", [&photos] { ++photos; });
    // One frame more than a successful photo needs, so a late callback would be seen.
    RunFrames(2);
    EXPECT_EQ(photos, 0);
}

TEST_F(SDKManagerTest, OffAndroidThereIsNoClassAndNoPhoto) {
    auto& bridge = StartBridge();
    EXPECT_FALSE(bridge.isBound());
    int photos = 0;
    bridge.TakePhoto(2, "temp.jpg", [&photos] { ++photos; });
    bridge.SendEmail("help@bingo.example", "Feedback", "");
    // A report with the successful code, sent although no photo was taken, checks that TakePhoto
    // kept no callback.
    plat::AndroidBridge::SendToGame(Message("takephoto", 1));
    RunFrames(1);
    // The photo was never asked for, so its callback was never kept.
    EXPECT_EQ(photos, 0);
    EXPECT_TRUE(services().calls().empty());
    // Closing an activity answers true even with no class to call.
    EXPECT_TRUE(bridge.CloseActivity("Main"));
    EXPECT_EQ(bridge.GetSystemLanguage(), plat::DeviceSettings::CultureName());
}

TEST_F(SDKManagerTest, AddEventReplacesAndIgnoresAnEmptyHandler) {
    auto& bridge = StartBridge();
    std::vector<std::string> calls;
    bridge.AddEvent("googleIap", [&calls](int code, const std::string& data) {
        calls.push_back("first " + std::to_string(code) + " " + data);
    });
    bridge.AddEvent("googleIap", [&calls](int code, const std::string& data) {
        calls.push_back("second " + std::to_string(code) + " " + data);
    });
    // An empty handler neither replaces the stored one nor removes it, so the second handler still
    // gets the message.
    bridge.AddEvent("googleIap", {});
    plat::AndroidBridge::SendToGame(Message("googleIap", 7, "order"));
    RunFrames(1);
    EXPECT_THAT(calls, ElementsAre("second 7 order"));

    bridge.RemoveEvent("googleIap");
    EXPECT_FALSE(bridge.HasEvent("googleIap"));
    plat::AndroidBridge::SendToGame(Message("googleIap", 7, "order"));
    RunFrames(1);
    // The size stays at 1 from the first message, so the removed handler was not called again.
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(SDKManagerTest, TheLogShowsTagsAndCodesButNeverTheData) {
    auto& bridge = StartBridge();
    std::string received;
    bridge.AddEvent("googleIap", [&received](int, const std::string& data) { received = data; });
    const std::string secret = "purchase-token-4711";
    // The secret sits in each place where a log line might quote the input: the data of a handled
    // tag, a message whose tag is a number, a code that is a string, a tag with no handler, and
    // text that is not JSON. The empty message is there for the parser alone.
    for (const std::string& message :
         {Message("googleIap", 1, secret), std::string(R"({"tag":7,"data":"purchase-token-4711"})"),
          std::string(R"({"tag":"googleIap","code":"purchase-token-4711"})"), Message("amzad", 2, secret),
          std::string("not json purchase-token-4711"), std::string()}) {
        plat::AndroidBridge::SendToGame(message);
    }
    RunFrames(1);
    // The handler stores whatever it is given, so equality here also shows that none of the later
    // messages called it with other data.
    EXPECT_EQ(received, secret);
    EXPECT_TRUE(console_.Contains(plat::LogType::Warning, "googleIap code:1"));
    // Goes through entries of every log type, because a parse error could show the data just as
    // well as the normal line does.
    for (const auto& entry : console_.entries()) {
        EXPECT_EQ(entry.text.find(secret), std::string::npos) << entry.text;
    }
    EXPECT_EQ(console_.Count(plat::LogType::Exception), 0u);
}

TEST_F(SDKManagerTest, QuitGameOffAndroidSavesThePreferencesAndStopsTheLoop) {
    auto& bridge = StartBridge();
    plat::PreferenceStore::Shared().SetInt("datakey_100", 1);
    bridge.QuitGame();
    // Quitting only raises a request, which is why the test process goes on and can read the file
    // below.
    EXPECT_TRUE(plat::Application::isQuitRequested());
    EXPECT_TRUE(services().calls().empty());
    // A second store built on the same file reads what was written to it, so the value is proven
    // to be on disk and not just in the shared store's memory.
    EXPECT_EQ(plat::PreferenceStore(plat::PreferenceStore::Shared().FilePath()).GetInt("datakey_100"), 1);
}

TEST_F(SDKManagerTest, OnAndroidAFailedBindingGivesTheDesktopAnswers) {
    plat::PlatformProfile::Set(plat::Platform::Android);
    // A null registration under the class name makes the binding fail although the profile says
    // Android. It has to come before the bridge starts.
    plat::AndroidBridge::RegisterClass(std::string(SDKManager::kJavaClassName), nullptr);
    auto& bridge = StartBridge();
    EXPECT_FALSE(bridge.isBound());
    bridge.QuitGame();
    EXPECT_TRUE(plat::Application::isQuitRequested());
    EXPECT_TRUE(bridge.CloseActivity("Main"));
    EXPECT_EQ(bridge.GetSystemLanguage(), plat::DeviceSettings::CultureName());
    // One answer is not that of the desktop: the id is empty here, while the desktop profile gives
    // one that is never empty.
    EXPECT_EQ(bridge.GetMacAddr(), "");
    bridge.SendEmail("help@bingo.example", "Feedback", "");
    EXPECT_TRUE(console_.Contains(plat::LogType::Warning, "android email class dont init"));
}

TEST_F(SDKManagerTest, ADestroyedBridgeIsFreed) {
    // A weak pointer takes no share in the ownership, so it expires only when the last owner has
    // let go.
    const std::weak_ptr<SDKManager> first = plat::RefOf(StartBridge()).shared();
    plat::World::Instance().DestroyImmediate(plat::RefOf(*first.lock()));
    // The next bridge takes the place of the first in the manager's handle.
    static_cast<void>(SDKManager::instance());
    EXPECT_TRUE(first.expired());
}

TEST_F(SDKManagerTest, TheDesktopDeviceIdIsNeverEmpty) {
    const std::string id = SDKManager::instance().GetMacAddr();
    EXPECT_FALSE(id.empty());
    // A string of zeros would pass the check for emptiness and still tell no device from another.
    EXPECT_NE(id, std::string(id.size(), '0'));
    EXPECT_EQ(SDKManager::instance().GetMacAddr(), id);
}

TEST_F(SDKManagerTest, WithoutAHardwareAddressTheDesktopKeepsAnIdOfItsOwn) {
    // A given address is returned unchanged.
    EXPECT_EQ(SDKManager::DesktopDeviceId(std::string("02FC00000001")), "02FC00000001");
    const std::string made = SDKManager::DesktopDeviceId(std::nullopt);
    // Twelve hex digits, the same form as the address in the line above, so users of the id need
    // not tell the two kinds apart.
    EXPECT_EQ(made.size(), 12u);
    // The cast is needed because isxdigit is undefined for a negative char.
    EXPECT_TRUE(
        std::ranges::all_of(made, [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }));
    // An empty address counts as none, and the id made before is returned instead of a new one.
    EXPECT_EQ(SDKManager::DesktopDeviceId(std::string()), made);
    // Kept across a restart.
    EXPECT_EQ(plat::PreferenceStore(plat::PreferenceStore::Shared().FilePath())
                  .GetString(SDKManager::kGeneratedDeviceIdKey),
              made);
}

} // namespace
} // namespace bingo::test
