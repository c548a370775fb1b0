#pragma once

#include "platform/core/HeadlessDriver.h"
#include "toolkit/base/JsonValue.h"
#include "tools/roundsim/ChainPlayer.h"
#include "tools/roundsim/OnlineSession.h"
#include "tools/roundsim/RoundSimOptions.h"
#include "tools/roundsim/SimulatedPlayer.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace bingo::tools {

class ChainRecorder;
class RoundRecorder;
class RoundTrace;
class SentMessageLog;

// bingo-roundsim's engine: plays rounds one after the other through the game's own code on frames of
// 1/32 s, with the simulated player, each round with its summary and the post-round chain up to the waiting
// room, and answers each round as its trace line. It works on the engine and the data root as they are set
// up (the program makes a fresh root; a test has its own), seeds the shared generator once, opens the
// player's account at the player level that opens the card count in the waiting room, and makes the
// scene's canvas. The first round starts as the waiting room starts one (offline at once; online, the
// guest logs in and the round starts from the server's start push); every later round starts from the
// waiting room the chain opened, where the player pays the cards on their toggle (granted the price first
// when short of gems). Main thread only.
class RoundSimulator {
public:
    static constexpr double kFrameSeconds = 1.0 / 32.0;
    // A round still open after this much game time counts as stuck.
    static constexpr double kRoundLimitSeconds = 1800.0;
    // Waiting this long in game time for the server's login or start push counts as a failure.
    static constexpr double kServerLimitSeconds = 600.0;
    // Mixed into the seed for the player's own generator.
    static constexpr std::uint32_t kPlayerSeedSalt = 0x9E3779B9U;

    // Runs after every frame: online it paces the frames (to the wall clock in the program).
    using FramePacer = std::function<void()>;

    explicit RoundSimulator(RoundSimOptions options, FramePacer pacer = {});
    ~RoundSimulator();

    RoundSimulator(const RoundSimulator&) = delete;
    RoundSimulator& operator=(const RoundSimulator&) = delete;

    // Plays the next round and answers its line. Throws RoundSimError when the round cannot be played.
    [[nodiscard]] std::string PlayRound();
    // Frames run so far, the login's and the waits' included.
    [[nodiscard]] long long frames() const { return frames_; }

private:
    void RunFrame();
    // Runs frames until done() holds after one; throws RoundSimError with what once limit seconds pass.
    void RunUntil(const std::function<bool()>& done, double limit, const std::string& what);
    // What the waiting room charged for a round: gems granted before, and the price.
    struct Payment {
        std::int64_t grant = 0;
        std::int64_t price = 0;
    };

    // The account's session, as start-up and the login leave it, and the card count opened.
    void OpenSession() const;
    void OpenCardCount() const;
    void PrepareRound();
    // The first round, started directly.
    void StartRound();
    // Later rounds: the player pays in the waiting room `reaction` after it was seen open, and the frames
    // run until the room starts the round.
    [[nodiscard]] Payment StartFromWaitingRoom();
    // The payment, once the card toggle takes input; none before.
    [[nodiscard]] std::optional<Payment> PayCards() const;
    void WriteHeader(RoundTrace& trace, const Payment& payment) const;
    void OnSummaryOpen(RoundTrace& trace, const JsonObject& bankBefore, const JsonObject& toolsBefore,
                       JsonObject& playerBefore) const;
    void InstallHudHooks(const std::shared_ptr<RoundRecorder>& recorder) const;

    RoundSimOptions options_;
    FramePacer pacer_;
    plat::HeadlessDriver driver_;
    SimulatedPlayer player_;
    ChainPlayer chainPlayer_;
    // Online: what the client writes.
    std::shared_ptr<SentMessageLog> sent_;
    std::shared_ptr<OnlineSession> online_;
    // Game time at which the chain's waiting room was seen open.
    std::optional<double> waitingRoomSeenAt_;
    int played_ = 0;
    long long frames_ = 0;
};

} // namespace bingo::tools
