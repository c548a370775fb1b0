#pragma once

#include <string>
#include <string_view>

namespace bingo {

// Uploads changed player data to the game server as message 10, one sync type per operation. Every
// operation sends only while the session is online (KXSwapValue::isPlayOnline) and the client connected;
// otherwise nothing is sent and nothing is kept for later. No reply is expected. Main thread only.
class KXSyncFunction {
public:
    KXSyncFunction() = delete;

    // Coins, gems, keys, the power-up counts, level, experience and the remove-ads purchase.
    static void SendSyncWealth();
    static void SendSyncName();
    static void SendSyncHeadpic();
    // The album text of KXPlayer.
    static void SendSyncCardCollectData();
    // The round statistics of KXPlayer.
    static void SendSyncRankInfo();
    // The puzzle-piece text of KXPlayer.
    static void SendSyncPlazzData();
    // The privacy switches of PlayerData.
    static void SendSyncPrivateInfo();
    // The task-record text of KXPlayer.
    static void SendSyncTaskData();
    // The dauber styles owned.
    static void SendSyncAlearyHaveDaus();

    // The body of message 10: {"SyncType", "SyncData" (the text as a JSON string), "Version" (the
    // profile's in-memory data version)}.
    [[nodiscard]] static std::string GetSendJson(int syncCode, std::string_view syncData);
};

} // namespace bingo
