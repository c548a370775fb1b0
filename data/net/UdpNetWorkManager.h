#pragma once

#include "data/common/ByteBuffer.h"
#include "data/net/MyUdpClient.h"
#include "data/net/UdpPacket.h"
#include "framework/SingleObject.h"
#include "platform/core/Delegate.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace bingo {

// A developer's datagram client for text and byte messages, beside the game-server client: nothing in the
// game makes it. Init starts a client; received texts go to the one handler of their id on the main thread,
// in the per-frame step. Main thread only.
class UdpNetWorkManager : public SingleObject<UdpNetWorkManager> {
public:
    using StringHandler = plat::Delegate<void(const std::string& text)>;

    // Makes and starts the client (a former one is released) and hands its messages to OnReveMessage.
    // Throws as MyUdpClient::Init.
    void Init(const std::string& ip, int serverPort, int localPort);

    // The id's handler, unless the id has one already: the first handler stays.
    void AddStringEvent(int id, const StringHandler& handler);
    void RemoveStringEvent(int id);

    // With a client and networkEnable: the text as a datagram of kind 1, logged as a warning first. A text
    // longer than one datagram carries is refused with an error log.
    void SendMessage(int id, std::string_view text);
    // The same for bytes, as a datagram of kind 2.
    void SendMessage(int id, std::span<const std::uint8_t> bytes);

    // A received datagram, positioned after its id: a text goes to BoradCastStringMessage; other kinds are
    // ignored.
    void OnReveMessage(int id, ByteBuffer& buffer);
    // Calls the id's handler; an entry without one is removed.
    void BoradCastStringMessage(int id, const std::string& text);
    // networkEnable = whether the device reaches any network.
    void InitNetworkState();

    std::unique_ptr<MyUdpClient> client;
    std::map<int, StringHandler> stringMesageEvent;
    float heartBeatTime = 30.0F;
    float SendheartBetIntervalTime = 0.0F;
    bool isCheckHeart = false;
    float checkNetworkRate = 60.0F;
    float nowCheckNetIntervalTime = 0.0F;
    bool networkEnable = true;
    std::function<void()> onNetworkDisconnect;
    std::function<void()> onNetworkConnect;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    [[nodiscard]] bool CanSend() const { return client && networkEnable; }
    // The datagram of the payload; none, with an error logged, when one datagram cannot carry it.
    [[nodiscard]] static std::optional<ByteBuffer> Packet(int id, UdpPacket::Kind kind,
                                                          std::span<const std::uint8_t> payload);
};

} // namespace bingo
