#include "platform/core/Application.h"
#include "platform/core/HeadlessDriver.h"
#include "platform/core/World.h"
#include "platform/device/AndroidBridge.h"
#include "platform/device/AndroidJavaClass.h"
#include "platform/device/AndroidJavaException.h"
#include "platform/device/DeviceServicesStandIn.h"
#include "platform/device/DeviceSettings.h"
#include "platform/device/PlatformProfile.h"
#include "platform/device/StandInPhoto.h"
#include "tests/support/TemporaryDirectory.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace plat {
namespace {

using ::testing::ElementsAre;

constexpr double kFrame = 0.125;

class BridgeClassTest : public ::testing::Test {
protected:
    // The receiver goes in after the resets, because a world reset forgets the receiver that was
    // set before it.
    BridgeClassTest() {
        World::Instance().Reset();
        AndroidBridge::Reset();
        PlatformProfile::Set(Platform::Android);
        AndroidBridge::SetReceiver([this](const std::string& message) { received_.push_back(message); });
    }
    // The profile outlives the fixture, so Desktop is put back here; a test that expects to start
    // on Desktop would otherwise depend on the order of the tests.
    ~BridgeClassTest() override {
        PlatformProfile::Set(Platform::Desktop);
        AndroidBridge::Reset();
        World::Instance().Reset();
    }

    static DeviceServicesStandIn& services() { return AndroidBridge::DeviceServices(); }
    void RunFrames(int count) { HeadlessDriver().RunFrames(count, kFrame); }

    std::vector<std::string> received_;
    test::TemporaryDirectory folder_;
};

TEST_F(BridgeClassTest, BindsOnlyUnderTheAndroidProfileAndOnlyKnownClasses) {
    EXPECT_NO_THROW(AndroidJavaClass{std::string(DeviceServicesStandIn::kClassName)});
    EXPECT_THROW(AndroidJavaClass{"com.example.Missing"}, AndroidJavaException);
    // The class name that was accepted above is now refused, so binding looks at the current
    // profile as well as at the name.
    PlatformProfile::Set(Platform::Desktop);
    EXPECT_THROW(AndroidJavaClass{std::string(DeviceServicesStandIn::kClassName)}, AndroidJavaException);
}

TEST_F(BridgeClassTest, RecordsEveryCallWithItsArguments) {
    const AndroidJavaClass sdk{std::string(DeviceServicesStandIn::kClassName)};
    // The empty last argument must be recorded as an empty string and not dropped, so this call
    // has three arguments.
    sdk.CallStatic("SendEmail", "help@bingo.example", "Subject", "");
    // The double is recorded as a float. 0.5 has an exact value in both types, so the comparison
    // with 0.5f below holds without a tolerance.
    sdk.CallStatic("Vibrator", 0.5);
    sdk.CallStatic("CopyToClipBoard", std::string("code 42"));
    sdk.CallStatic("ShareText", "title", "text");

    const auto& calls = services().calls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].method, "SendEmail");
    EXPECT_THAT(calls[0].arguments,
                ElementsAre(JavaArgument{std::string("help@bingo.example")},
                            JavaArgument{std::string("Subject")}, JavaArgument{std::string()}));
    EXPECT_THAT(calls[1].arguments, ElementsAre(JavaArgument{0.5f}));
    EXPECT_EQ(services().CallsOf("CopyToClipBoard").size(), 1u);
}

TEST_F(BridgeClassTest, AnswersWithValuesOfTheDeclaredTypes) {
    const AndroidJavaClass sdk{std::string(DeviceServicesStandIn::kClassName)};
    EXPECT_EQ(sdk.CallStatic<std::string>("GetMacaddr"), DeviceServicesStandIn::kDefaultDeviceId);
    EXPECT_EQ(sdk.CallStatic<std::string>("GetMacaddr"), sdk.CallStatic<std::string>("GetMacaddr"));
    EXPECT_TRUE(sdk.CallStatic<bool>("CloseActivity", "MainActivity"));
    EXPECT_EQ(sdk.CallStatic<std::string>("GetSystemyLanguage"), DeviceSettings::CultureName());
    // The method answers with a string, and asking for an int throws instead of converting it.
    EXPECT_THROW(static_cast<void>(sdk.CallStatic<int>("GetMacaddr")), AndroidJavaException);
}

TEST_F(BridgeClassTest, RefusesUnknownMethodsAndWrongArguments) {
    const AndroidJavaClass sdk{std::string(DeviceServicesStandIn::kClassName)};
    EXPECT_THROW(sdk.CallStatic("NoSuchMethod"), AndroidJavaException);
    // The first argument is the text "2" where the method takes the number 2, as in the photo
    // tests below. The count is right, so only the type can cause the refusal.
    EXPECT_THROW(sdk.CallStatic("TakePhoto", "2", "temp.jpg"), AndroidJavaException);
    EXPECT_THROW(sdk.CallStatic("Vibrator"), AndroidJavaException);
    // A refused call leaves no record, so calls() holds accepted calls only.
    EXPECT_TRUE(services().calls().empty());
}

TEST_F(BridgeClassTest, QuitGameEndsTheLoop) {
    // The quit request is shared by the whole process. Clearing it first keeps an older request
    // from passing the test, and clearing it at the end keeps this one from reaching later tests.
    Application::Reset();
    AndroidJavaClass(std::string(DeviceServicesStandIn::kClassName)).CallStatic("QuitGame");
    EXPECT_TRUE(Application::isQuitRequested());
    Application::Reset();
}

TEST_F(BridgeClassTest, TakePhotoWritesTheFileAndAnswersOnALaterFrame) {
    const auto file = folder_.Path() / "GameTempTexturePath" / "temp.jpg";
    AndroidJavaClass(std::string(DeviceServicesStandIn::kClassName))
        .CallStatic("TakePhoto", 2, file.string());
    // The file is written before the call returns, but the message waits for a frame; no frame has
    // run yet.
    EXPECT_TRUE(received_.empty());

    std::ifstream in(file, std::ios::binary);
    const std::vector<char> written{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(written.size(), StandInPhoto::JpegBytes().size());

    RunFrames(1);
    ASSERT_EQ(received_.size(), 1u);
    // Both sides are compared as parsed JSON, so the order of the keys and the spacing of the
    // message do not matter.
    EXPECT_EQ(nlohmann::json::parse(received_[0]),
              (nlohmann::json{{"tag", "takephoto"}, {"code", 1}, {"data", ""}}));
}

TEST_F(BridgeClassTest, ACancelledPhotoAnswersCodeZeroAndWritesNothing) {
    services().SetPhotoSucceeds(false);
    const auto file = folder_.Path() / "temp.jpg";
    AndroidJavaClass(std::string(DeviceServicesStandIn::kClassName))
        .CallStatic("TakePhoto", 2, file.string());
    // A cancelled photo still sends its message, with code 0 in place of 1, so a caller that waits
    // for an answer gets one.
    RunFrames(1);
    EXPECT_FALSE(std::filesystem::exists(file));
    ASSERT_EQ(received_.size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(received_[0]).at("code"), 0);
}

} // namespace
} // namespace plat
