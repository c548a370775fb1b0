#pragma once

#include "platform/core/Node.h"
#include "tools/roundsim/RoundTrace.h"
#include "tools/roundsim/SentMessageLog.h"

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace bingo::tools {

// Watches what follows a round screen and writes it into the round's trace, each at the game time of its
// frame since the round screen opened: the screens that open (by template name) once the round screen has
// closed, what the post-round chain pays and collects (told by the progress hooks' chain observer), and,
// from the summary's opening on, the client's synchronisations (message 10 by sync type) and round-state
// asks (26). It tells the caller the moment the summary opens, before the summary's code runs. Watch after
// each phase of a frame and after each tap. Main thread only.
class ChainRecorder : public std::enable_shared_from_this<ChainRecorder> {
public:
    static constexpr const char* kSummaryScreen = "SummaryUI";
    static constexpr const char* kWaitingRoomScreen = "GameReadingUI";

    // sent is the log of what the client writes (online), or none.
    ChainRecorder(RoundTrace& trace, double openTime, std::shared_ptr<SentMessageLog> sent,
                  std::function<void()> onSummaryOpen);

    ChainRecorder(const ChainRecorder&) = delete;
    ChainRecorder& operator=(const ChainRecorder&) = delete;

    // Installs the chain observer (the recorder is held by a shared pointer) and puts it back; StopListening
    // must come before the recorder goes.
    void Listen();
    void StopListening();

    void Watch();
    [[nodiscard]] double now() const;
    // The chain's waiting room has been seen open.
    [[nodiscard]] bool waitingRoomOpen() const { return waitingRoomOpen_; }
    // A tap of the player's on a button of a screen.
    void OnPress(std::string_view button, std::string_view screen);

private:
    void WatchScreens();
    void WatchSent();
    void OpenScreen(const std::string& name);

    RoundTrace& trace_;
    double openTime_;
    std::shared_ptr<SentMessageLog> sent_;
    std::function<void()> onSummaryOpen_;
    // Every screen node seen, held so that no later node takes the identity of one seen; and the ones
    // opened while the round screen was still open, written once it has closed.
    std::set<std::shared_ptr<plat::Node>> screensSeen_;
    std::vector<std::string> screensWaiting_;
    bool roundScreenSeen_ = false;
    bool summaryOpen_ = false;
    bool waitingRoomOpen_ = false;
};

} // namespace bingo::tools
