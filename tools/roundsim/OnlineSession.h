#pragma once

#include "tools/roundsim/RoundSimOptions.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace bingo::tools {

// bingo-roundsim's side of the game server, as the login screen and the waiting room would be: it
// connects, registers and logs in as a guest named from the seed (messages 1 and 2), opens the guest's
// account and record files, uploads the device's documents when the server holds none (6, as the login
// does for a device ahead of the server, so that later synchronisations apply), enters the level's room
// (24), picks the cards of the first round (28) and keeps the round-start push (25) for it to start from;
// later rounds start from the waiting room, which speaks for itself. Every step goes on as its reply
// arrives, in the frames the caller runs. Main thread only.
class OnlineSession : public std::enable_shared_from_this<OnlineSession> {
public:
    // Seconds a reply may take.
    static constexpr double kReplySeconds = 10.0;

    OnlineSession(ServerAddress server, std::uint32_t seed, int level, int cardCount);

    OnlineSession(const OnlineSession&) = delete;
    OnlineSession& operator=(const OnlineSession&) = delete;

    // The guest's ids, named from the seed.
    [[nodiscard]] static std::string GuestUniqueId(std::uint32_t seed);

    // Connects and logs in; then the room is entered. Held by a shared pointer, which the network's
    // handlers share until End.
    void Begin();
    // Stops listening for start pushes.
    void End();
    // In the room and not waiting for a reply.
    [[nodiscard]] bool ready() const { return stage_ == Stage::InRoom; }
    // What went wrong, once something did.
    [[nodiscard]] const std::optional<std::string>& failure() const { return failure_; }

    // Asks for the cards of the coming round (28).
    void PickCards();
    // The start push of the round, once one came; taken only once.
    [[nodiscard]] std::optional<std::string> TakeStartPush();

    // Message 25: kept when it starts a round the player holds cards in.
    void OnStartPush(int id, const std::string& json);

private:
    enum class Stage { Idle, Connecting, Registering, LoggingIn, Entering, InRoom, Failed };

    void Fail(const std::string& why);
    void OnConnected(bool ok);
    void OnRegistered(int id, const std::string& json);
    void OnLoggedIn(int id, const std::string& json);
    void UploadDocuments();
    void OnEntered(int id, const std::string& json);
    void OnCardsPicked(int id, const std::string& json);

    ServerAddress server_;
    std::string uniqueId_;
    std::string gameId_;
    int level_;
    int cardCount_;
    Stage stage_ = Stage::Idle;
    std::optional<std::string> failure_;
    std::optional<std::string> startPush_;
    bool listening_ = false;
};

} // namespace bingo::tools
