#pragma once

#include "app/StartSettings.h"
#include "platform/testing/TestDriver.h"
#include "server/BingoServer.h"
#include "server/BingoServerSettings.h"
#include "server/testing/ManualServerClock.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/ManualNetClock.h"
#include "tests/support/TemporaryDirectory.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace bingo::test {

class LinkTraffic;

// The game end to end: `bingo-server` in process on free loopback ports with a manual clock, short round
// timing and a fixed seed, the client's AppConst pointed at it, a fresh data root, and the scene as `bingo`
// makes it (the canvas and the start object, once Launch is called). The pump steps the client's (game and
// network) and the server's clocks together; after each frame it lets what the client waits for arrive (a
// connect, replies to its requests, web answers) in frames of no length, through a bounded wait on the
// client's receive queue, so that a reply is handled at the game time its request was sent.
class ServerGame : public HeadlessGame {
protected:
    static constexpr double kFrameSeconds = 0.125;
    // Short rounds: a countdown of 2 s, calls 50 ms apart.
    static constexpr std::int64_t kWaitMs = 2000;
    static constexpr std::int64_t kCallSpeedMs = 50;
    static constexpr std::int64_t kGraceMs = 200;
    static constexpr std::int64_t kOverWaitMs = 1000;
    static constexpr std::uint64_t kSeed = 7;
    // Real time a reply may take before the pump counts it as never coming.
    static constexpr std::chrono::seconds kReplyLimit{5};

    ServerGame();
    ~ServerGame() override;

    // The settings the server runs with: its store in a folder of the fixture's, kept over restarts.
    [[nodiscard]] server::BingoServerSettings& serverSettings() { return settings_; }
    [[nodiscard]] server::GameServer& game() { return server_->Game(); }
    // Stops the server and starts it again with the settings as they are now, over the same store; the
    // client's AppConst follows the new ports.
    void RestartServer();

    // The start object on the scene's canvas, as `bingo` starts; settings is the start object's.
    void Launch(StartSettings settings = Settings());
    [[nodiscard]] static StartSettings Settings();
    // Ends the app as `bingo` does when its frame loop ends; what it kept in memory is gone.
    void StopClient();
    // StopClient, then Launch on the same data root.
    void RestartClient(StartSettings settings = Settings());
    // Deletes everything under the data root, as on a fresh device (the client stopped).
    void WipeDataRoot();
    // The server drops its replies to the id, and the pump does not wait for them.
    void SilenceReplies(int messageId, bool silent);
    // The server answers the client's heartbeats or leaves them unanswered, and the pump waits for them or
    // not.
    void AnswerHeartbeats(bool answer);
    // The server holds its replies to the id back for delayMs of its clock (0: no more), and the pump does
    // not wait for them between frames.
    void HoldReplies(int messageId, std::int64_t delayMs);

    // Steps the game for seconds, in frames of kFrameSeconds (rounded to whole frames).
    void Pump(double seconds);
    void PumpFrames(int count);
    // Steps frames until done() holds after one; false when it still does not after maxSeconds of game time.
    bool PumpUntil(const std::function<bool()>& done, double maxSeconds);

    // The texts of the messages of the id the client has sent, oldest first.
    [[nodiscard]] std::vector<std::string> SentTexts(int id) const;
    // How many connects the client has begun.
    [[nodiscard]] int ConnectCount() const;

    plat::ui::TestDriver ui_;

private:
    void StartServer();
    // Runs frames of no length while the client waits for something, at most kReplyLimit.
    void Settle();
    // Waits until a running heartbeat thread is asleep toward its next beat, at most kReplyLimit.
    void SettleHeartbeat() const;
    [[nodiscard]] bool IsWaiting() const;

    plat::test::TemporaryDirectory serverFolder_;
    std::shared_ptr<server::ManualServerClock> serverClock_ = std::make_shared<server::ManualServerClock>();
    // The client's time-outs and heartbeat: stepped with the frames.
    std::shared_ptr<ManualNetClock> netClock_ = std::make_shared<ManualNetClock>();
    std::shared_ptr<LinkTraffic> traffic_;
    server::BingoServerSettings settings_;
    std::unique_ptr<server::BingoServer> server_;
};

} // namespace bingo::test
