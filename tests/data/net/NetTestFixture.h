#pragma once

#include "data/net/NetworkManager.h"
#include "data/net/ServerLink.h"
#include "data/net/TcpServerLink.h"
#include "framework/MessageManger.h"
#include "framework/ProjectMessage.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/World.h"
#include "tests/support/FrameworkFixture.h"
#include "tests/support/ManualNetClock.h"

#include <any>
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace bingo::test {

// Records the connection messages of the bus (8 and 9) and what the message handlers saw.
class NetRecorder : public plat::Component {
public:
    void OnConnectServerError(int /*id*/, const std::any& message) {
        connectErrors.push_back(std::any_cast<bool>(message));
    }
    void OnNetConnectStateChange(int /*id*/, const std::any& message) {
        stateChanges.push_back(std::any_cast<bool>(message));
    }
    void OnText(int id, const std::string& text) {
        texts.push_back(std::to_string(id) + ":" + text);
        threads.push_back(std::this_thread::get_id());
    }
    void OnOtherText(int id, const std::string& text) {
        texts.push_back("other " + std::to_string(id) + ":" + text);
    }
    void OnFinish(bool ok) { finishes.push_back(ok); }
    void OnMarker(int /*id*/, const std::string& /*text*/) { ++markers; }

    std::vector<bool> connectErrors;
    std::vector<bool> stateChanges;
    std::vector<std::string> texts;
    std::vector<std::thread::id> threads;
    std::vector<bool> finishes;
    std::size_t markers = 0;
};

// The game-server client on a manual clock, with a recorder listening on the bus.
class NetTestFixture : public FrameworkFixture {
protected:
    // Far above any loopback round trip; reached only when the awaited report never comes.
    static constexpr std::chrono::seconds kPumpLimit{30};

    explicit NetTestFixture(ServerLink::Maker makeLink = &TcpServerLink::Make) {
        NetworkManager::UseTransport(clock_, std::move(makeLink));
        MessageManger::ClearnMessage(); // nothing posted before this test reaches it
        recorder_ = plat::World::Instance().CreateNode("recorder")->AddComponent<NetRecorder>();
        MessageManger& bus = MessageManger::instance();
        bus.AddEvent(ProjectMessage::OnConnectServerError,
                     MessageManger::Handler::Bind<&NetRecorder::OnConnectServerError>(recorder_));
        bus.AddEvent(ProjectMessage::OnNetConnectStateChange,
                     MessageManger::Handler::Bind<&NetRecorder::OnNetConnectStateChange>(recorder_));
    }
    // The client goes first: its threads end before anything of the test does.
    ~NetTestFixture() override { plat::World::Instance().Reset(); }

    [[nodiscard]] NetworkManager& net() { return NetworkManager::instance(); }

    [[nodiscard]] NetworkManager::StringAction Texts() {
        return NetworkManager::StringAction::Bind<&NetRecorder::OnText>(recorder_);
    }
    [[nodiscard]] NetworkManager::ConnectFinish Finish() {
        return NetworkManager::ConnectFinish::Bind<&NetRecorder::OnFinish>(recorder_);
    }

    // Runs frames until done() holds after one; false when it still does not after kPumpLimit of real time.
    bool PumpUntil(const std::function<bool()>& done) {
        const auto limit = std::chrono::steady_clock::now() + kPumpLimit;
        while (std::chrono::steady_clock::now() < limit) {
            RunFrames(1);
            if (done()) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

    std::shared_ptr<ManualNetClock> clock_ = std::make_shared<ManualNetClock>();
    plat::Ref<NetRecorder> recorder_;
};

} // namespace bingo::test
