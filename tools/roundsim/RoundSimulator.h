#pragma once

#include "platform/core/HeadlessDriver.h"
#include "tools/roundsim/OnlineSession.h"
#include "tools/roundsim/RoundSimOptions.h"
#include "tools/roundsim/SimulatedPlayer.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace bingo::tools {

class RoundRecorder;
class RoundTrace;

// bingo-roundsim's engine: plays rounds one after the other through the game's own round code on frames of
// 1/32 s, with the simulated player, and answers each round as its trace line. It works on the engine and
// the data root as they are set up (the program makes a fresh root; a test has its own), seeds the shared
// generator once, opens the player's account and makes the scene's canvas. Offline the rounds start as the
// waiting room starts them; online (a server in the options) the guest logs in and each round starts from
// the server's start push. After each round the player's played-round count grows by one, as the summary
// would count it. Main thread only.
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
    void PrepareRound();
    void StartRound();
    void WriteHeader(RoundTrace& trace) const;
    void InstallHudHooks(const std::shared_ptr<RoundRecorder>& recorder) const;

    RoundSimOptions options_;
    FramePacer pacer_;
    plat::HeadlessDriver driver_;
    SimulatedPlayer player_;
    std::shared_ptr<OnlineSession> online_;
    int played_ = 0;
    long long frames_ = 0;
};

} // namespace bingo::tools
