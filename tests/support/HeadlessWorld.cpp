#include "tests/support/HeadlessWorld.h"

#include "platform/audio/AudioDevice.h"
#include "platform/core/Console.h"
#include "platform/core/Random.h"
#include "platform/core/WallClock.h"
#include "platform/core/World.h"
#include "platform/device/AndroidBridge.h"
#include "platform/device/DeviceSettings.h"
#include "platform/device/InternetReachability.h"
#include "platform/device/Keyboard.h"
#include "platform/device/PlatformProfile.h"
#include "platform/device/UrlOpener.h"
#include "platform/io/AppPaths.h"
#include "platform/io/PreferenceStore.h"
#include "platform/io/Resources.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/Input.h"
#include "platform/ui/LineDrawing.h"

namespace plat::test {
namespace {

// The world first: the callbacks of its nodes still see the settings of the test.
void ResetPlatform() {
    World::Instance().Reset();
    Resources::UnloadUnusedAssets();
    AudioDevice::Reset();
    ui::Input::Reset();
    Keyboard::Reset();
    AndroidBridge::Reset();
    UrlOpener::Reset();
    ui::LineDrawing::Reset();
    InternetReachability::Reset();
    net::HttpClient::ResetTimeouts();
    Random::Reset();
    WallClock::UseSystemNow();
    DeviceSettings::Reset();
    PlatformProfile::Set(PlatformProfile::kDefault);
    AppPaths::Reset();
    PreferenceStore::ResetShared();
}

} // namespace

HeadlessWorld::FreshStart::FreshStart() {
    ResetPlatform();
    // Drops the writes other threads of an earlier test queued for the console.
    Console::Reset();
}

HeadlessWorld::HeadlessWorld() {
    AppPaths::SetDataRoot(dataRoot_.Path());
}

HeadlessWorld::~HeadlessWorld() {
    ResetPlatform();
}

} // namespace plat::test
