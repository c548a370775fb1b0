#pragma once

#include "LoginTestSupport.h"
#include "data/net/NetMessage.h"
#include "data/net/NetworkManager.h"
#include "data/net/RounderStateMsgCont.h"
#include "data/player/KXSwapValue.h"
#include "framework/UIManager.h"
#include "framework/UITypeDefine.h"
#include "session/GameReadingCenterCtrl.h"
#include "session/GameReadingUICtrl.h"
#include "toolkit/base/FieldJson.h"
#include "toolkit/base/JsonWriter.h"

#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace bingo::test {

inline constexpr const char* kReading = "Canvas/UIRoot/GameReadingUI";
inline constexpr const char* kRoundScreen = "Canvas/UIRoot/GameMainUI";

// The waiting room opened as the lobby opens it, online against the in-process server or offline, with
// the server's pushes scripted where a test needs a room state of its own.
class GameReadingFixture : public LoginFixture {
protected:
    static constexpr std::chrono::milliseconds kPushWait{50};
    static constexpr int kPushWaits = 100;

    // A path under the waiting room.
    [[nodiscard]] static std::string At(const std::string& path) {
        return std::string(kReading) + "/" + path;
    }
    // A path under the centre part.
    [[nodiscard]] static std::string Center(const std::string& path) {
        return At("Content/ReadingCenterPart/" + path);
    }
    [[nodiscard]] static std::string CardItem(int cards) {
        return Center("Center/CenterObjs/SelectCardCountList/CardItem" + std::to_string(cards));
    }

    // Online: a first start up to the lobby. Offline: the login's offline toggle, then the lobby. Either way
    // past the lobby's first frame.
    void ReachLobby(bool online) {
        if (online) {
            FirstStart();
        } else {
            Launch();
            Pump(kFrameSeconds);
            ASSERT_TRUE(ui_.Click(kOfflineToggle));
            ASSERT_TRUE(PumpUntil([this] { return LobbyOpen(); }, kLobbyLimitSeconds));
        }
        PumpFrames(1); // the lobby's first frame starts the per-login services
    }

    // The waiting room of the level with the room state the lobby copied from the server, opened as the
    // lobby opens it (the lobby then closes itself), and started.
    void OpenReading(const RounderStateMsgCont& round = {}, int level = 1) {
        KXSwapValue::nowRounderPlayLevel = level;
        KXSwapValue::nowRounderData = round;
        UIManager::instance().OpenUI(UITypeDefine::GameReadingUI);
        UIManager::instance().Close(UITypeDefine::DatingUI);
        PumpFrames(1);
        ASSERT_TRUE(Screen());
    }

    [[nodiscard]] plat::Ref<GameReadingUICtrl> Screen() const {
        const plat::Ref<plat::Node> screen = ui_.Find(kReading);
        return screen ? screen->GetComponent<GameReadingUICtrl>() : plat::Ref<GameReadingUICtrl>{};
    }
    [[nodiscard]] plat::Ref<GameReadingCenterCtrl> CenterPart() const {
        return ui_.Find(At("Content/ReadingCenterPart"))->GetComponent<GameReadingCenterCtrl>();
    }
    [[nodiscard]] std::string WaitText() const {
        return ui_.Text(Center("Center/RounderStartWaitTimePart/RounderSatartWaitTime"));
    }
    [[nodiscard]] bool WaitPartShown() const {
        return ui_.IsActive(Center("Center/RounderStartWaitTimePart"));
    }

    [[nodiscard]] std::string GameId() const {
        return MiniJsonExtensions::GetString(Record(), "gameId").ValueOr("");
    }
    // The server pushes the message to this device; it is handled before this returns, in frames of no
    // length (what its handlers post on the bus arrives in the next frame).
    void Push(int id, const JsonObject& body) {
        NetworkManager& net = NetworkManager::instance();
        const NetworkManager::StringObserver previous = net.onReceiveStringData;
        bool arrived = false;
        net.onReceiveStringData = [&arrived, id, previous](int received, const std::string& text) {
            if (previous) {
                previous(received, text);
            }
            arrived = arrived || received == id;
        };
        ASSERT_TRUE(game().PushToAccount(GameId(), id, JsonWriter::Write(body, JsonWriter::Style::Compact)));
        for (int wait = 0; !arrived && wait < kPushWaits; ++wait) {
            (void)NetworkManager::WaitForQueuedMessage(kPushWait);
            driver_.RunFrames(1, 0.0);
        }
        net.onReceiveStringData = previous;
        ASSERT_TRUE(arrived) << "push " << id;
    }
    // A room state push (message 26, "Code" 7) of the type.
    void PushRoomState(const RounderStateMsgCont& round, int type = 0) {
        Push(NetMessage::GetRounderAllInfo,
             JsonObject{{"Code", 7}, {"Type", type}, {"Msg", FieldJson::Write(round)}});
    }
    // The round start push (message 25).
    void PushStart(const RounderStateMsgCont& round, bool isInGame, bool halfWay = false) {
        Push(NetMessage::StartGameMsg, JsonObject{{"Code", 7},
                                                  {"IsInGame", isInGame},
                                                  {"JoinByHalfWay", halfWay},
                                                  {"Msg", FieldJson::Write(round)}});
    }

    // Pays for the card count by tapping its item.
    void PayCards(int cards) {
        ASSERT_TRUE(ui_.SetToggle(CardItem(cards), true));
        PumpFrames(1);
        ASSERT_EQ(CenterPart()->nowRounderCardCount(), cards);
    }

    // The wait text of the state with the number, as the screen writes it.
    [[nodiscard]] static std::string WaitingText(int state, int number) {
        static const std::vector<std::string> kPatterns{"New round will start in ", "Round over after ",
                                                        "Server clearn data in "};
        static const std::vector<std::string> kUnits{" seconds", " bingos", " seconds"};
        return kPatterns.at(state) + "<size=45><color=#FFFF32FF>" + std::to_string(number) +
               "</color></size>" + kUnits.at(state);
    }
};

} // namespace bingo::test
