#pragma once

namespace bingo {

// The game-server message ids, sent as the 16-bit id of a frame. A request and its reply share the id; a push
// comes from the server on its own with "Code" 7.
struct NetMessage {
    static constexpr int Register = 1;
    static constexpr int Login = 2;
    static constexpr int ComitFirendInviteCode = 3;
    static constexpr int GetInivtReward = 4;
    static constexpr int HeartBet = 5;
    static constexpr int UpdatePlayerDetail = 6;
    static constexpr int GetPlayerDetail = 7; // reply "Msgs": [game id, player data, game progress]
    static constexpr int LoginOut = 8;
    static constexpr int GetRankList = 9;
    static constexpr int PlayerDataRealTimeSync = 10;
    static constexpr int PlayerGetRankRward = 11;
    static constexpr int PlayerChangeBaseInfo = 12;
    static constexpr int PlayerChargeRecoder = 13;
    static constexpr int GetPlayerFriends = 14;
    static constexpr int GetPlayerAllMessage = 15;
    static constexpr int PlayerMessage = 16;
    static constexpr int PlayerOpretionMessage = 17;
    static constexpr int PlayerChangeRelation = 18;
    static constexpr int ReConnectServer = 19;
    static constexpr int SearchPlayer = 20;
    static constexpr int LikeOtherPlayer = 21;
    static constexpr int ForceOfflinePlayer = 22;
    static constexpr int HavePlayerGetBingo = 23;
    static constexpr int PlayerInOutRoom = 24;
    static constexpr int StartGameMsg = 25;
    static constexpr int GetRounderAllInfo = 26;
    static constexpr int RounderDataChange = 27;
    static constexpr int PlayerSelectCard = 28;
    static constexpr int NotifiGameOver = 29;
    static constexpr int GetAllBingoPlayer = 30;
    static constexpr int CopyDataGustToFB = 31;
    static constexpr int BatchPlayerMessage = 32;
    static constexpr int GetRecommonFriends = 33;
    static constexpr int GetFirstLoginReward = 34;
    static constexpr int PlayerChangeRoom = 35;
    static constexpr int SeverCallNumber = 36;
};

} // namespace bingo
