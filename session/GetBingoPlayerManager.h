#pragma once

#include "data/common/UserBaseInfo.h"
#include "framework/SingleSysObj.h"
#include "toolkit/base/JsonValue.h"

#include <any>
#include <string>
#include <string_view>
#include <vector>

namespace bingo {

// The payload of bus 122: a player who just reached a bingo and the list's length after the append.
struct BingoPlayerArrival {
    int position = 0;
    UserBaseInfo user;
};

// The players who reached a bingo in the current round, in the order the server reported them, once per
// bingo: appended from the pushes of message 23, replaced by the winners reply (message 30), emptied at each
// round start (push 25) and when the last round's data is cleared (bus 124). Elements that do not read as a
// player are skipped. Its handlers stay registered for the life of the instance. Main thread only.
class GetBingoPlayerManager : public SingleSysObj<GetBingoPlayerManager> {
public:
    GetBingoPlayerManager() = default;
    GetBingoPlayerManager(const GetBingoPlayerManager&) = delete;
    GetBingoPlayerManager& operator=(const GetBingoPlayerManager&) = delete;
    ~GetBingoPlayerManager() override;

    // Registers server 23, 30, 25 and bus 124.
    void Init() override;

    [[nodiscard]] const std::vector<UserBaseInfo>& bingoPlayers() const { return bingoPlayers_; }

    // Asks for the round's winners: message 30 with an empty text.
    void UpdateBingoUserList();
    // The 1-based positions of the game id in the list, ascending; empty when it is absent.
    [[nodiscard]] std::vector<int> GetPlayerRanks(std::string_view gameid) const;

    // Push 23 with "Code" 7: appends each player of "Msg", posting bus 122 for each.
    void OnHavePlayerGetBingo(int id, const std::string& json);
    // Reply 30: "Code" 1 replaces the list by "Msg" (an empty "Msg" ends there, with no bus 125); then, for
    // any code, bus 125.
    void OnGetAllBingoPlayer(int id, const std::string& json);
    // Push 25 with "Code" 7 empties the list.
    void OnStartGame(int id, const std::string& json);
    // Bus 124 empties the list.
    void OnClearnLastRounderData(int id, const std::any& message);

private:
    // The elements that read as players, in order; none for a missing list.
    [[nodiscard]] static std::vector<UserBaseInfo> ReadPlayers(const JsonArray* list);

    std::vector<UserBaseInfo> bingoPlayers_;
};

} // namespace bingo
