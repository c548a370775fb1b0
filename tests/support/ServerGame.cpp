/*
 * Runs the real client against a real server in one process, joined by loopback sockets but driven
 * by clocks that the test steps. PumpUntil advances both clocks, lets the heartbeat thread, the
 * server and the client each take their turn, and then Settle holds the game's time until
 * outstanding traffic has arrived. LinkTraffic is the shared account of that traffic: the link
 * wrapper reports each write and read to it from whichever thread they happen on, and Settle asks
 * it whether to go on waiting. Replies a test suppresses or delays must be silenced there too.
 */
#include "tests/support/ServerGame.h"

#include "app/StartMain.h"
#include "data/net/FrameAssembler.h"
#include "data/net/HeartBetManager.h"
#include "data/net/NetFrame.h"
#include "data/net/NetMessage.h"
#include "data/net/NetworkManager.h"
#include "data/net/ServerLink.h"
#include "data/net/SteadyNetClock.h"
#include "data/net/StringPayload.h"
#include "data/net/TcpServerLink.h"
#include "data/player/KXOther.h"
#include "data/player/KXPlayer.h"
#include "data/player/PlayerData.h"
#include "data/storage/AccountDataManager.h"
#include "framework/AppConst.h"
#include "framework/MessageManger.h"
#include "framework/ServerIP.h"
#include "framework/SingletonRegistry.h"
#include "platform/core/Application.h"
#include "platform/core/World.h"
#include "platform/io/AppPaths.h"
#include "platform/io/PreferenceStore.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/Canvas.h"
#include "server/LevelTable.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <span>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace bingo::test {

namespace {

constexpr const char* kLoopback = "127.0.0.1";
// Bounds one wait in Settle, which must also look again for finished HTTP requests and connects,
// not just for queued messages.
constexpr std::chrono::milliseconds kQueueWait{5};
constexpr std::size_t kIdBytes = 2;

// The message id of a frame body; none for a body too short to hold one.
std::optional<int> IdOfBody(std::span<const std::uint8_t> body) {
    if (body.size() < kIdBytes) {
        return std::nullopt;
    }
    // Low byte first: the bytes 26, 0 give id 26, and 1, 1 give 257.
    return static_cast<int>(body[0] | (body[1] << 8U));
}

} // namespace

// What the client's link is waiting for: a connect under way, and replies to the requests and heartbeats it
// wrote (by message id; a server reply carries its request's id). Waiting for each heartbeat's reply keeps
// the heartbeat on the game's clock: answered in the frame it was sent, as a quick server would. Thread-safe.
class LinkTraffic {
public:
    void Connecting(bool isConnecting) {
        const std::lock_guard lock(mutex_);
        connecting_ = isConnecting;
    }
    void ConnectStarted() {
        const std::lock_guard lock(mutex_);
        connecting_ = true;
        // Counts attempts, so a connect that fails is included.
        ++connects_;
    }
    [[nodiscard]] int connects() const {
        const std::lock_guard lock(mutex_);
        return connects_;
    }
    // Replies to the id are not waited for.
    void Silence(int id, bool silent) {
        // Affects later writes only; a reply already awaited stays counted.
        const std::lock_guard lock(mutex_);
        if (silent) {
            silenced_.insert(id);
        } else {
            silenced_.erase(id);
        }
    }
    void Written(std::span<const std::uint8_t> frame) {
        // The min keeps subspan within its bounds: a frame shorter than the length prefix gives an
        // empty body, which then has no id.
        const std::span<const std::uint8_t> body =
            frame.subspan(std::min(frame.size(), NetFrame::kLengthBytes));
        const std::optional<int> id = IdOfBody(body);
        if (!id) {
            return;
        }
        // Heartbeats are awaited but not recorded, so SentTexts returns nothing for their id.
        if (*id == NetMessage::HeartBet) {
            const std::lock_guard lock(mutex_);
            if (!silenced_.contains(*id)) {
                ++awaited_[*id];
            }
            return;
        }
        std::string text;
        try {
            text = StringPayload::Decode(body.subspan(kIdBytes)).text;
        } catch (const StringPayload::FormatError&) {
            text.clear(); // not a string message: recorded without a text
        }
        // Taken only now, so that decoding the text does not hold up the other threads.
        const std::lock_guard lock(mutex_);
        if (!silenced_.contains(*id)) {
            ++awaited_[*id];
        }
        sent_.push_back({*id, std::move(text)});
    }
    [[nodiscard]] std::vector<std::string> SentTexts(int id) const {
        const std::lock_guard lock(mutex_);
        std::vector<std::string> texts;
        for (const auto& [sentId, text] : sent_) {
            if (sentId == id) {
                texts.push_back(text);
            }
        }
        return texts;
    }
    void Received(std::span<const std::uint8_t> bytes) {
        const std::lock_guard lock(mutex_);
        assembler_.Append(bytes, [this](std::span<const std::uint8_t> body) {
            const std::optional<int> id = IdOfBody(body);
            if (!id) {
                return;
            }
            // A message nobody awaits, such as one the server sends unasked, is passed over.
            // Entries are erased at zero: two requests of one id go 2, 1, gone, so an empty map
            // means that nothing is outstanding.
            if (const auto found = awaited_.find(*id); found != awaited_.end() && --found->second == 0) {
                awaited_.erase(found);
            }
        });
    }
    // No reply can come over a lost link, so the waiting ends here. The assembler starts anew
    // because half a frame left from the old connection would garble the first frame of the next.
    void Disconnected() {
        const std::lock_guard lock(mutex_);
        connecting_ = false;
        awaited_.clear();
        assembler_ = FrameAssembler();
    }
    // Counts every awaited reply as never coming.
    void GiveUp() {
        const std::lock_guard lock(mutex_);
        awaited_.clear();
    }
    [[nodiscard]] bool IsWaiting() const {
        const std::lock_guard lock(mutex_);
        return connecting_ || !awaited_.empty();
    }

private:
    mutable std::mutex mutex_;
    bool connecting_ = false;
    int connects_ = 0;
    std::map<int, int> awaited_;
    std::set<int> silenced_;
    std::vector<std::pair<int, std::string>> sent_;
    FrameAssembler assembler_;
};

namespace {

// A TCP link that tells the traffic what it writes and receives.
class WatchedServerLink final : public ServerLink {
public:
    WatchedServerLink(plat::net::TcpCallbacks callbacks, std::shared_ptr<LinkTraffic> traffic)
        : traffic_(std::move(traffic)), link_(TcpServerLink::Make(Watch(std::move(callbacks), traffic_))) {}

    void Connect(const std::string& host, std::uint16_t port, const plat::net::TcpOptions& options) override {
        traffic_->ConnectStarted();
        link_->Connect(host, port, options);
    }
    [[nodiscard]] bool Write(std::span<const std::uint8_t> bytes) override {
        // Counted before the bytes leave: a quick reply could otherwise arrive before its request
        // was counted, and the count would then never be taken down.
        traffic_->Written(bytes);
        return link_->Write(bytes);
    }
    void Close() override { link_->Close(); }
    [[nodiscard]] bool IsConnected() const override { return link_->IsConnected(); }

private:
    // Each report reaches the client first, then the traffic, so that the client's queue holds it before
    // the pump stops waiting.
    static plat::net::TcpCallbacks Watch(plat::net::TcpCallbacks callbacks,
                                         const std::shared_ptr<LinkTraffic>& traffic) {
        // Starts as a copy, so that a callback not wrapped below still reaches the client
        // unchanged.
        plat::net::TcpCallbacks watched = callbacks;
        watched.onConnected = [callbacks, traffic] {
            if (callbacks.onConnected) {
                callbacks.onConnected();
            }
            traffic->Connecting(false);
        };
        watched.onConnectFailed = [callbacks, traffic](const std::string& reason) {
            if (callbacks.onConnectFailed) {
                callbacks.onConnectFailed(reason);
            }
            traffic->Disconnected();
        };
        watched.onReceived = [callbacks, traffic](std::span<const std::uint8_t> bytes) {
            if (callbacks.onReceived) {
                callbacks.onReceived(bytes);
            }
            traffic->Received(bytes);
        };
        watched.onClosedByPeer = [callbacks, traffic] {
            if (callbacks.onClosedByPeer) {
                callbacks.onClosedByPeer();
            }
            traffic->Disconnected();
        };
        watched.onReadError = [callbacks, traffic](const std::string& reason) {
            if (callbacks.onReadError) {
                callbacks.onReadError(reason);
            }
            traffic->Disconnected();
        };
        return watched;
    }

    // Declared before link_, because the initializer of link_ reads it.
    std::shared_ptr<LinkTraffic> traffic_;
    std::unique_ptr<ServerLink> link_;
};

} // namespace

ServerGame::ServerGame() : traffic_(std::make_shared<LinkTraffic>()) {
    plat::AppPaths::SetStreamingAssetsPath(BINGO_SOURCE_ASSETS);
    // Installed before any client is launched. The factory holds its own share of the traffic, so
    // each reconnect reports to the same counts.
    NetworkManager::UseTransport(
        netClock_, [traffic = traffic_](plat::net::TcpCallbacks callbacks) -> std::unique_ptr<ServerLink> {
            return std::make_unique<WatchedServerLink>(std::move(callbacks), traffic);
        });
    settings_.game.address = kLoopback;
    // Port 0 lets the system pick a free port; StartServer passes the port actually bound on to
    // the client's settings.
    settings_.game.port = 0;
    settings_.game.dataFolder = serverFolder_.Path();
    settings_.game.levels = server::LevelTable::Load(std::filesystem::path(BINGO_SOURCE_ASSETS) /
                                                     "GameData/ExcleTable/Sources/GameLevelConfig.json");
    settings_.game.seed = kSeed;
    settings_.game.timing.waitMs = kWaitMs;
    settings_.game.timing.callSpeedMs = kCallSpeedMs;
    settings_.game.timing.graceMs = kGraceMs;
    settings_.game.timing.overWaitMs = kOverWaitMs;
    settings_.webAddress = kLoopback;
    settings_.webPort = 0;
    settings_.resourceAddress = kLoopback;
    settings_.resourcePort = 0;
    StartServer();
}

ServerGame::~ServerGame() {
    // The client first: its threads end before the server goes.
    plat::World::Instance().Reset();
    DropAccount();
    server_->Stop();
    // The transport is process-wide, so the real clock and link are put back for whatever runs
    // next.
    NetworkManager::UseTransport(SteadyNetClock::Shared(), &TcpServerLink::Make);
}

void ServerGame::StartServer() {
    server_ = std::make_unique<server::BingoServer>(settings_, serverClock_);
    const server::BingoServer::Ports ports = server_->Start();
    // The launch settings choose LocalDevelop, so its table entry must lead to this server as well
    // as the current addresses below.
    AppConst::ServersIps.at(static_cast<std::size_t>(ServerIP::LocalDevelop)) = kLoopback;
    AppConst::ServerIp = kLoopback;
    AppConst::ResServerIp = kLoopback;
    AppConst::ServerPort = ports.game;
    AppConst::WebServerPort = ports.web;
    AppConst::ResServerPort = ports.resource;
}

void ServerGame::RestartServer() {
    server_->Stop();
    // The old server is gone before the next one opens the same data folder; the ports may differ
    // afterwards, since the settings still ask for free ones.
    server_.reset();
    StartServer();
}

void ServerGame::StopClient() {
    // The quit notice goes out while the nodes are still alive to react to it. The world goes
    // next, before the documents and singletons that its nodes' callbacks may use.
    plat::Application::NotifyQuitting();
    plat::World::Instance().Reset();
    DropAccount();
    SingletonRegistry::DestroyAll();
    MessageManger::ClearnMessage();
    plat::PreferenceStore::ResetShared();
}

void ServerGame::RestartClient(StartSettings settings) {
    StopClient();
    Launch(std::move(settings));
}

void ServerGame::WipeDataRoot() {
    // Only the entries go; the directory itself belongs to the fixture and stays.
    for (const auto& entry : std::filesystem::directory_iterator(dataRoot_.Path())) {
        std::filesystem::remove_all(entry.path());
    }
    plat::PreferenceStore::ResetShared();
}

// Both sides have to agree: if the server alone dropped the reply, Settle would wait for it up to
// kReplyLimit of real time.
void ServerGame::SilenceReplies(int messageId, bool silent) {
    game().DropReplies(messageId, silent);
    traffic_->Silence(messageId, silent);
}

void ServerGame::AnswerHeartbeats(bool answer) {
    game().AnswerHeartbeats(answer);
    traffic_->Silence(NetMessage::HeartBet, !answer);
}

void ServerGame::HoldReplies(int messageId, std::int64_t delayMs) {
    game().DelayReplies(messageId, delayMs);
    // A delayed reply needs the server's clock to move, and it stands still during Settle, so
    // waiting for it there could not succeed. A delay of 0 restores the waiting.
    traffic_->Silence(messageId, delayMs > 0);
}

StartSettings ServerGame::Settings() {
    StartSettings settings;
    settings.serverIp = ServerIP::LocalDevelop;
    settings.logLevel = MyLogLevel::Log;
    return settings;
}

void ServerGame::Launch(StartSettings settings) {
    plat::ui::Canvas::CreateSceneCanvas();
    plat::World::Instance().CreateNode("StartMain")->AddComponent<StartMain>(std::move(settings));
}

void ServerGame::Pump(double seconds) {
    // Rounded to the nearest frame, so a quotient such as 2.9999 from floating-point division
    // still gives 3 frames.
    PumpFrames(static_cast<int>(std::lround(seconds / kFrameSeconds)));
}

void ServerGame::PumpFrames(int count) {
    for (int frame = 0; frame < count; ++frame) {
        // A limit of one frame and a condition that holds at once make this exactly one full step,
        // settling included.
        static_cast<void>(PumpUntil([] { return true; }, kFrameSeconds));
    }
}

// The condition is first looked at after a frame, not before, and each time after settling, so it
// sees the effects of replies to that frame's requests. A limit that rounds to zero frames returns
// false without asking.
bool ServerGame::PumpUntil(const std::function<bool()>& done, double maxSeconds) {
    const auto frames = std::lround(maxSeconds / kFrameSeconds);
    for (long frame = 0; frame < frames; ++frame) {
        // Both clocks take the same whole-millisecond step before the server ticks, so that
        // whatever falls due in this step is handled within this frame.
        serverClock_->Advance(static_cast<std::int64_t>(kFrameSeconds * 1000.0));
        netClock_->Advance(std::chrono::milliseconds(static_cast<std::int64_t>(kFrameSeconds * 1000.0)));
        SettleHeartbeat();
        server_->Game().Tick();
        driver_.RunFrames(1, kFrameSeconds);
        Settle();
        if (done()) {
            return true;
        }
    }
    return false;
}

std::vector<std::string> ServerGame::SentTexts(int id) const {
    return traffic_->SentTexts(id);
}

int ServerGame::ConnectCount() const {
    return traffic_->connects();
}

void ServerGame::SettleHeartbeat() const {
    // The heartbeat thread wakes on the clock's step: it checks and sends before the frame goes on, so that
    // it keeps the game's time however fast the frames run.
    const auto limit = std::chrono::steady_clock::now() + kReplyLimit;
    // Once the clock reaches the thread's deadline, no sleeper is ahead until the thread has done
    // its work and sleeps again. With a deadline of 3000 ms, an advance to 3000 holds the loop
    // until a later deadline is registered. The real-time limit keeps a stuck thread from hanging
    // the test.
    while (HeartBetManager::instance().IsRunning() && !netClock_->HasSleeperAhead() &&
           std::chrono::steady_clock::now() < limit) {
        std::this_thread::yield();
    }
}

bool ServerGame::IsWaiting() const {
    // The queue is checked too: a reply that has arrived is no longer awaited, yet the client has
    // still to handle it.
    return traffic_->IsWaiting() || plat::net::HttpClient::pendingCount() > 0 ||
           NetworkManager::QueuedMessageCount() > 0;
}

void ServerGame::Settle() {
    const auto limit = std::chrono::steady_clock::now() + kReplyLimit;
    while (IsWaiting()) {
        if (std::chrono::steady_clock::now() > limit) {
            // Forgetting the missing replies keeps each later frame from waiting the full limit
            // for them again.
            traffic_->GiveUp();
            return;
        }
        static_cast<void>(NetworkManager::WaitForQueuedMessage(kQueueWait));
        // Frames of zero seconds let the client handle what arrived without moving the game's
        // time. Handling it may send further requests, and the loop then waits for those as well.
        driver_.RunFrames(1, 0.0);
    }
}

} // namespace bingo::test
