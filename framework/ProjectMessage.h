#pragma once

namespace bingo {

// Ids of the local message bus. The payload each carries is noted beside it; "before" values leave the
// new value to be read from the owning document.
struct ProjectMessage {
    static constexpr int PlayerCoinCountChange = 1;      // std::int64_t: coins before the change
    static constexpr int PlayerHeadPicChange = 2;        // none
    static constexpr int PlayerNameChange = 3;           // none
    static constexpr int LoadingShowFinish = 4;          // none
    static constexpr int HaveInterAdLoadFinish = 5;      // never sent
    static constexpr int HaveVideoAdLoadFinish = 6;      // none
    static constexpr int HaveBannerAdLoadFinish = 7;     // none
    static constexpr int OnConnectServerError = 8;       // bool true: connecting failed after its retries
    static constexpr int OnNetConnectStateChange = 9;    // bool: true on connect, false on loss
    static constexpr int OnReConnectServerSucess = 10;   // none: the round state was restored after a rejoin
    static constexpr int OnChangeAcount = 11;            // none
    static constexpr int PlayerDiamonCountChange = 20;   // std::int64_t: diamonds before the change
    static constexpr int PlayerPowerDataChange = 21;     // none: the power-up stock changed
    static constexpr int PlayerKeyCountChange = 22;      // std::int64_t: keys before the change
    static constexpr int QuitGameInToDating = 30;        // none: the player leaves the round for the lobby
    static constexpr int GameInRightShowTypeChange = 31; // none
    static constexpr int OnPlayerOnlineStateChange = 50; // bool: the online flag before the switch
    static constexpr int PlayerFriendListUpdated = 51;   // none
    static constexpr int PlayerRelationsChange = 52;     // {int change (1 added, 4 removed), PlayerData}
    static constexpr int PlayerReceiveMessage = 53;      // none
    static constexpr int ShowOtherPlayerInfo = 54;       // {PlayerData, KXPlayer}
    static constexpr int OnPlayerCardDataChange = 55;    // int list {album level, card index}, {level} or {}
    static constexpr int OnCallNumber = 100;             // int: the called number
    static constexpr int OnCallNumberFinish = 101;       // none: every planned number has been called
    static constexpr int OnPanelStateChange = 102;       // the card controller whose state changed
    static constexpr int OnGameMainStateChange = 103;    // GameState before the change
    static constexpr int OnSelectRightNumber = 104;      // {daubed cell, int daub kind}
    static constexpr int OnRounderDataChange = 120;      // none
    static constexpr int OnRounderStateChange = 121;     // never sent
    static constexpr int HavePlayerGetBingo = 122;       // {int winners so far, the winner's UserBaseInfo}
    static constexpr int ClearnLastRounderData = 124;    // none
    static constexpr int BingoUserListUpdate = 125;      // none
    static constexpr int OnPlayerUseTools = 150;         // ItemType: the tool fired
    static constexpr int OnPlayerUseToolsFinish = 151;   // ItemType: the tool whose effect ended
    static constexpr int OnPlayerUseSlotSeletCard = 152; // the card controller that chose the slot tool
    static constexpr int OnPlayerUseToolsWork = 153;     // ItemType: a tool's effect reached a cell
    static constexpr int OnChargeUIClose = 154;          // none: the shop closed
    static constexpr int OnTurnameTimeFinish = 200;      // none: the tournament countdown reached zero
};

} // namespace bingo
