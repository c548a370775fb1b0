/*
 * Drives the network test screen as a user would, by typing into its inputs and clicking its
 * buttons, against a real game server inside the process. Input takes effect through the screen's
 * controller, while connection results and answers come only as frames run, so the tests pump
 * frames until the expected text or bus message shows up. Besides the normal exchange they cover
 * refused input, a failed connection, saved inputs and who owns the receive callback.
 */
#include "NetTestFixture.h"
#include "data/net/NetComponents.h"
#include "data/net/NetTestUICtrl.h"
#include "data/net/NetworkCode.h"
#include "data/net/NetworkManager.h"
#include "framework/AppConst.h"
#include "framework/SingletonRegistry.h"
#include "framework/UIManager.h"
#include "platform/io/AppPaths.h"
#include "platform/io/PreferenceStore.h"
#include "platform/net/TcpCallbacks.h"
#include "platform/net/TcpListener.h"
#include "platform/testing/ScreenDrawing.h"
#include "platform/testing/TestDriver.h"
#include "platform/ui/Canvas.h"
#include "server/GameServer.h"
#include "server/LevelTable.h"
#include "server/ServerEnvelope.h"
#include "server/testing/ManualServerClock.h"
#include "tests/support/TemporaryDirectory.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace bingo::test {
namespace {

// The child names used with this path, such as Prot, Statues and ResponeContent, have to match the
// packaged screen letter for letter.
constexpr const char* kContent = "Canvas/UIRoot/NetTestUI/Content/";

std::string Path(const char* child) {
    return std::string(kContent) + child;
}

// A port that nothing listens on: bound, then let go.
std::uint16_t ClosedPort() {
    // The accept callback returns empty callbacks, as the listener exists just to obtain a port
    // number.
    plat::net::TcpListener listener([](const auto&) { return plat::net::TcpCallbacks{}; });
    const std::uint16_t port = listener.Listen("127.0.0.1", 0);
    listener.Close();
    return port;
}

// The packaged test screen on the scene's canvas, with the game-server client against an in-process game
// server on a free loopback port.
class NetTestUITest : public NetTestFixture {
protected:
    NetTestUITest() {
        server::GameServerSettings settings;
        // Port 0 asks for any free port; Start returns the one actually bound, which ConnectTo
        // needs.
        settings.port = 0;
        settings.dataFolder = store_.Path() / "data";
        settings.levels = server::LevelTable::Load(std::filesystem::path(BINGO_SOURCE_ASSETS) /
                                                   "GameData/ExcleTable/Sources/GameLevelConfig.json");
        server_ = std::make_unique<server::GameServer>(settings, serverClock_);
        port_ = server_->Start();
        plat::AppPaths::SetStreamingAssetsPath(BINGO_SOURCE_ASSETS);
        RegisterNetComponents();
        plat::ui::Canvas::CreateSceneCanvas();
    }
    // The base destructor resets the world too, but it runs after this class's members are gone,
    // which would be too late for the server.
    ~NetTestUITest() override {
        // The client's threads end before the server goes.
        plat::World::Instance().Reset();
        server_.reset();
    }

    void Open() {
        UIManager::instance().OpenUI(NetTestUICtrl::kScreenAsset);
        RunFrames(1);
    }

    // A failed ASSERT leaves just this helper and not the calling test, which goes on with the
    // failure recorded. ASSERT also requires the function to return void.
    void Type(const char* child, const std::string& text) { ASSERT_TRUE(ui_.EndEdit(Path(child), text)); }
    void Tap(const char* child) { ASSERT_TRUE(ui_.Click(Path(child))); }
    [[nodiscard]] std::string Status() const { return ui_.Text(Path("Statues")); }
    [[nodiscard]] std::string InputText(const char* child) const {
        return ui_.Get<plat::ui::InputField>(Path(child))->text();
    }

    // Returns right after the click. The outcome comes later, so callers pump until the status or
    // a connection error shows it.
    void ConnectTo(std::uint16_t port) {
        Type("IP", "127.0.0.1");
        Type("Prot", std::to_string(port));
        Tap("Connect");
    }

    // Declared before server_, so the data folder and the clock are destroyed after the server
    // that uses them.
    plat::test::TemporaryDirectory store_;
    std::shared_ptr<server::ManualServerClock> serverClock_ = std::make_shared<server::ManualServerClock>();
    std::unique_ptr<server::GameServer> server_;
    std::uint16_t port_ = 0;
    plat::ui::TestDriver ui_;
};

TEST_F(NetTestUITest, OpensHeadlessWithEveryBoundChildFound) {
    Open();
    for (const char* child :
         {"IP", "Prot", "Connect", "Break", "Statues", "Protocol", "Send", "SendContent", "ResponeContent"}) {
        EXPECT_TRUE(ui_.IsActive(Path(child))) << child;
    }
    EXPECT_EQ(InputText("IP"), "");
    EXPECT_EQ(InputText("Prot"), "0");
    EXPECT_EQ(InputText("Protocol"), "0");
    EXPECT_EQ(ui_.Text(Path("Prot/Text")), "0") << "an input's label shows its text";
    // Opening the screen is what installs the receive callback; the last test relies on this.
    EXPECT_TRUE(net().onReceiveStringData);
    EXPECT_EQ(console_.Count(plat::LogType::Error), 0U);
    EXPECT_EQ(console_.Count(plat::LogType::Exception), 0U);
}

TEST_F(NetTestUITest, ConnectsSendsAndShowsTheServersAnswerUntilBreak) {
    Open();
    ConnectTo(port_);
    ASSERT_TRUE(PumpUntil([this] { return Status() == "Connected"; }));
    // The typed port has also been taken over into the global setting.
    EXPECT_EQ(AppConst::ServerPort, port_);

    Type("Protocol", "26");
    Type("SendContent", "{}");
    Tap("Send");
    ASSERT_TRUE(PumpUntil([this] { return !InputText("ResponeContent").empty(); }));
    // The screen shows the id and the raw answer. No login was sent, so the server answers request
    // 26 with its fail code, which is enough to prove the round trip.
    EXPECT_EQ(InputText("ResponeContent"),
              "Protocal:26 Content--->" + server::ServerEnvelope::Code(NetworkCode::FailCode))
        << "refused before a login";

    Tap("Break");
    // Break clears the status at once, but the connection ends over the following frames, hence
    // the pump below.
    EXPECT_EQ(Status(), "");
    EXPECT_TRUE(PumpUntil([] { return !NetworkManager::connected(); }));
}

TEST_F(NetTestUITest, IsDrawnWithItsArtAndEveryLabelInside) {
    Open();
    ConnectTo(port_);
    // The exchange is played first so that the status and the answer field hold real text when the
    // picture is checked.
    ASSERT_TRUE(PumpUntil([this] { return Status() == "Connected"; }));
    Type("Protocol", "26");
    Type("SendContent", "{}");
    Tap("Send");
    ASSERT_TRUE(PumpUntil([this] { return !InputText("ResponeContent").empty(); }));

    plat::test::ScreenDrawing screen;
    const auto findings = screen.DrawTo(plat::test::ScreenDrawing::PicturePath("NetTestUI"));
    EXPECT_EQ(findings.blankArt, std::vector<std::string>{});
    EXPECT_EQ(findings.textOutside, std::vector<std::string>{});
}

TEST_F(NetTestUITest, ABadPortOrIdIsRefusedAndNothingIsSavedOrSent) {
    Open();
    // The setting is static and may hold a value from an earlier test, so it is compared with
    // itself and not with a constant.
    const int portBefore = AppConst::ServerPort;
    // 0 and 65536 lie just outside the valid range, and 2147483648 is one more than a signed
    // 32-bit integer holds.
    for (const char* port : {"abc", "", "12.5", "0", "65536", "2147483648"}) {
        SCOPED_TRACE(port);
        Type("IP", "127.0.0.1");
        Type("Prot", port);
        Tap("Connect");
        EXPECT_EQ(Status(), "Port \"" + std::string(port) + "\" is not a whole number from 1 to 65535");
        // Checked without running a frame: the refusal comes with the click, before any connection
        // attempt starts.
        EXPECT_FALSE(net().isConnecting());
    }
    EXPECT_EQ(AppConst::ServerPort, portBefore);
    // 0x1A would be 26 in hexadecimal, but ids are read as decimal only.
    for (const char* id : {"x1", "2147483648", "0x1A"}) {
        SCOPED_TRACE(id);
        Type("Protocol", id);
        Tap("Send");
        EXPECT_TRUE(Status().starts_with("Message id \"" + std::string(id) + "\" is not a whole number"));
    }
    // A missing key shows that none of the refused clicks above wrote the inputs to the store.
    EXPECT_FALSE(plat::PreferenceStore::Shared().HasKey(NetTestUICtrl::SaveClass::kPreferenceKey));
    EXPECT_EQ(console_.Count(plat::LogType::Exception), 0U);
}

TEST_F(NetTestUITest, AConnectToAClosedPortLeavesTheStatusUnchanged) {
    Open();
    // Puts a known, non-empty text into the status first; with an empty one, unchanged could not
    // be told from cleared.
    Type("Prot", "none");
    Tap("Connect");
    const std::string refusal = Status();
    ASSERT_FALSE(refusal.empty());

    ConnectTo(ClosedPort());
    // The bus message marks the end of the attempt. Checking the status earlier would prove
    // nothing.
    ASSERT_TRUE(PumpUntil([this] { return !recorder_->connectErrors.empty(); }));
    EXPECT_EQ(Status(), refusal);
}

TEST_F(NetTestUITest, TheInputsComeBackOnTheNextOpen) {
    Open();
    ConnectTo(ClosedPort());
    // The connection fails, yet address and port are expected in the store below: saving does not
    // depend on reaching the server.
    ASSERT_TRUE(PumpUntil([this] { return !recorder_->connectErrors.empty(); }));
    Type("Protocol", "26");
    Type("SendContent", "hello");
    Tap("Send");
    const std::string ip = "127.0.0.1";
    const std::string port = InputText("Prot");
    // Port and id are stored as JSON numbers, address and content as strings.
    EXPECT_EQ(plat::PreferenceStore::Shared().GetString(NetTestUICtrl::SaveClass::kPreferenceKey),
              R"({"ip":"127.0.0.1","port":)" + port + R"(,"protocal":26,"send":"hello"})");

    UIManager::instance().Close(NetTestUICtrl::kScreenAsset);
    SingletonRegistry::DestroyAll(); // read back from the preference store
    Open();
    EXPECT_EQ(InputText("IP"), ip);
    EXPECT_EQ(InputText("Prot"), port);
    EXPECT_EQ(InputText("Protocol"), "26");
    EXPECT_EQ(InputText("SendContent"), "hello");
}

TEST_F(NetTestUITest, ADestroyedScreenTakesItsReceiveCallbackAlong) {
    Open();
    UIManager::instance().Close(NetTestUICtrl::kScreenAsset);
    // The screen removes the callback it installed, so no later message can reach a destroyed
    // controller.
    EXPECT_FALSE(net().onReceiveStringData);

    Open();
    std::vector<int> seen;
    // Takes the place of the screen's own callback while the screen is open. Closing must then
    // leave it alone, so the screen has to tell its own callback from a foreign one.
    net().onReceiveStringData = [&seen](int id, const std::string&) { seen.push_back(id); };
    UIManager::instance().Close(NetTestUICtrl::kScreenAsset);
    ASSERT_TRUE(net().onReceiveStringData) << "another's callback stays";
    // Called directly, without a server, to show that the surviving callback is the one set above
    // and not just some non-empty one.
    net().onReceiveStringData(3, "");
    EXPECT_EQ(seen, std::vector<int>{3});
}

} // namespace
} // namespace bingo::test
