#pragma once

#include "data/net/NetMessage.h"
#include "server/GameServer.h"
#include "server/LevelTable.h"
#include "server/testing/ManualServerClock.h"
#include "tests/support/TemporaryDirectory.h"
#include "tests/support/TestClient.h"
#include "toolkit/base/MiniJsonExtensions.h"

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include <gtest/gtest.h>

namespace bingo::server::test {

inline std::filesystem::path LevelsSource() {
    return std::filesystem::path(BINGO_SOURCE_ASSETS) / "GameData/ExcleTable/Sources/GameLevelConfig.json";
}

// A game server on a free loopback port with a store in a temporary folder and a hand-stepped clock.
class ServerFixture : public ::testing::Test {
protected:
    static constexpr std::int64_t kWaitMs = 1000;
    static constexpr std::int64_t kCallSpeedMs = 5;
    static constexpr std::int64_t kGraceMs = 20;
    static constexpr std::int64_t kOverWaitMs = 500;

    void SetUp() override { StartServer(); }

    void StartServer() { StartServer(TestSettings()); }

    void StartServer(const GameServerSettings& settings) {
        server_ = std::make_unique<GameServer>(settings, clock_);
        port_ = server_->Start();
    }

    // Starts the server again with changed settings.
    template <class Change>
    void RestartWith(Change change) {
        GameServerSettings settings = TestSettings();
        change(settings);
        StopServer();
        StartServer(settings);
    }

    [[nodiscard]] GameServerSettings TestSettings() const {
        GameServerSettings settings;
        settings.port = 0;
        settings.dataFolder = folder_.Path() / "data";
        settings.levels = LevelTable::Load(LevelsSource());
        settings.seed = 7;
        settings.timing.waitMs = kWaitMs;
        settings.timing.callSpeedMs = kCallSpeedMs;
        settings.timing.graceMs = kGraceMs;
        settings.timing.overWaitMs = kOverWaitMs;
        return settings;
    }

    void StopServer() { server_.reset(); }

    void Advance(std::int64_t ms) {
        clock_->Advance(ms);
        server_->Tick();
    }

    // Waits until the server has seen closed connections go; a guard ends a hung wait.
    void AwaitConnectionCount(std::size_t count) const {
        // Generous: a loaded machine running the sanitizer build may take long to drain a flood of requests.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (server_->ConnectionCount() != count && std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_EQ(server_->ConnectionCount(), count);
    }

    [[nodiscard]] std::unique_ptr<TestClient> Connect() const { return std::make_unique<TestClient>(port_); }

    // Registers a new account and logs it in on the client; answers its game id.
    std::string LogIn(TestClient& client, const std::string& uniqueId, std::int64_t version = 0) {
        const auto registered = client.Ask(
            NetMessage::Register, JsonObject{{"UniqueId", uniqueId}, {"Name", uniqueId}, {"UserType", 1}});
        const JsonObject* msg = MiniJsonExtensions::GetHashtable(registered.body, "Msg");
        const std::string gameId = MiniJsonExtensions::GetString(msg, "GameId").ValueOr("");
        const auto login = client.Ask(
            NetMessage::Login, JsonObject{{"UniqueId", uniqueId}, {"GameId", gameId}, {"Version", version}});
        EXPECT_EQ(MiniJsonExtensions::GetInt(login.body, "Code"), 1);
        return gameId;
    }

    plat::test::TemporaryDirectory folder_;
    std::shared_ptr<ManualServerClock> clock_ = std::make_shared<ManualServerClock>();
    std::unique_ptr<GameServer> server_;
    std::uint16_t port_ = 0;
};

inline int CodeOf(const TestClient::Received& message) {
    return MiniJsonExtensions::GetInt(message.body, "Code");
}

inline const JsonObject* MsgOf(const TestClient::Received& message) {
    return MiniJsonExtensions::GetHashtable(message.body, "Msg");
}

} // namespace bingo::server::test
