#pragma once

#include "data/common/CardReward.h"
#include "data/common/ItemType.h"
#include "data/common/ToolsItem.h"
#include "data/net/RounderDataChangeMsg.h"
#include "platform/core/Node.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"
#include "platform/io/Sprite.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace bingo {

class BingoGridNode;

// The game-wide helpers: item names and rules, the power-up groups and random bundles, inventory changes
// (with or without icons flying to the top bar), random album cards, the loaders of the game's pictures and
// effect templates, the sounds, and the round's requests to the game server. Main thread only.
class KXCommonFunction {
public:
    using Callback = std::function<void()>;
    using NodePtr = std::shared_ptr<BingoGridNode>;

    // The column letters of a called number's voice file.
    static constexpr std::string_view numberPrefix = "bingo";
    // The timed-cache key that keeps the reward sound of flights to once a second.
    static constexpr std::string_view kFlyRewardSoundKey = "flyRewardSound";

    KXCommonFunction() = delete;

    // ---- Item and power-up rules

    // The kind named exactly (case-sensitive) by the text; None for any other text.
    [[nodiscard]] static ItemType ToolsKeyToType(std::string_view name);
    // None for a null text.
    [[nodiscard]] static ItemType ToolsKeyToType(const NullableText& name);
    // The payout kind of an item cell: CoinTool → Coin, XpTool → Xp, DiamondTool → Diamond, BingoTool →
    // Bingo; any other kind unchanged.
    [[nodiscard]] static ItemType ExchangeToolType(ItemType type);
    [[nodiscard]] static bool IsAutoSelectTools(ItemType type);
    // 1 to 4 for AutoSelect1 to AutoSelect4, else 0.
    [[nodiscard]] static int GetAutoSelectCount(ItemType type);
    // Power and the four group kinds.
    [[nodiscard]] static bool IsGatherPower(ItemType type);
    // A group kind, or a member of a group.
    [[nodiscard]] static bool IsPower(ItemType type);
    // The group's list itself (Power: all twelve power-ups), which ChangeGatherPowerCount reorders for
    // every later reader; null for any other kind.
    [[nodiscard]] static std::vector<ItemType>* GetPowerGather(ItemType type);
    // The level of the first room row whose unLockLevel is at least the player level; past every row the
    // last row's level; 0 without rows.
    [[nodiscard]] static int GetOpenLevel(int playerLevel);
    [[nodiscard]] static std::vector<int> BingoGridNodesToNumbers(std::span<const NodePtr> nodes);
    // One stack per distinct kind name, in order of first appearance, counts summed; each stack is rebuilt
    // from the kind its name maps to.
    [[nodiscard]] static std::vector<ToolsItem> PackToolItem(std::span<const ToolsItem> items);
    // Switches the round's right-hand view between the side panel and the called-numbers board; bus 31.
    static void ChangeGameInRightShowType();
    // Nothing to reset.
    static void PlayerInGameReset();
    // Bus 55 with [level, index], [level] when index is -1, no payload when level is -1 too.
    static void SendCardDataChange(int level, int index);

    // ---- Inventory and rewards

    // Changes the player's holding of the kind by count: keys, coins, diamonds, a group (spread over its
    // members), or one power-up; any other kind changes nothing.
    static void ChangePlayerItemData(ItemType type, int count, bool isBroadcaset, bool isSave);
    // Spreads allCount units (negative: takes them, no count below 0) over the group, going through it
    // again and again in the order of a shuffle made in place; each unit's member is appended to
    // changedType when given. Nothing for a missing or empty group; isSave saves the counts once.
    static void ChangeGatherPowerCount(std::vector<ItemType>* gathers, int allCount, bool isSave,
                                       std::vector<ItemType>* changedType = nullptr);
    // Adds (isAdd) or subtracts each stack's count to its power-up; saved once when isSave.
    static void ChangePowersCount(std::span<const ToolsItem> items, bool isAdd, bool isSave);
    // count units picked at random from the player's power-ups (all of them when the player owns fewer);
    // the player's counts are not changed.
    [[nodiscard]] static std::vector<ToolsItem> RandomGetPowers(int count);
    // A bundle of count units over a shuffled copy of the group; empty for an empty group.
    [[nodiscard]] static std::vector<ToolsItem> RandomCreatePowers(std::span<const ItemType> gather,
                                                                   int count);
    // count album cards of random levels that have a named album row; empty when none has one.
    [[nodiscard]] static std::vector<CardReward> RandomGetCardReward(int count);
    // Adds every card to the album, saved once.
    static void ChangeCardCollectData(std::span<const CardReward> rewards);

    // Icons fly from startPos to the top bar, then the items are added and callback runs.
    static void ChangePlayerItemDataFlyObj(ItemType type, int count, plat::Vector3 startPos,
                                           const Callback& callback = {});
    // The same flight; the caller adds the items itself.
    static void FlyObjToTopBar(ItemType type, int count, plat::Vector3 startPos,
                               const Callback& callback = {});
    // Without a top bar or its icon for the type there is no flight: the change and callback come at once.
    static void FlyObjToTopBarUpdateData(ItemType type, int count, plat::Vector3 startPos, bool isUpdateData,
                                         const Callback& callback);
    // The reward sound of a flight, 1 s later, at most once a second.
    static void PlayFlyObjSound();

    // ---- Loaders: none when the asset is missing

    [[nodiscard]] static plat::Ref<plat::Sprite> LoadSpriteByType(ItemType type);
    // None for a text that names no kind.
    [[nodiscard]] static plat::Ref<plat::Sprite> LoadSpriteByType(std::string_view typeName);
    [[nodiscard]] static plat::Ref<plat::Sprite> LoadLocalHeadPic(std::string_view index);
    [[nodiscard]] static plat::Ref<plat::Sprite> LoadHeadPicBox(std::string_view frameName);
    [[nodiscard]] static plat::Ref<plat::Sprite> LoadDaudSpriteByName(std::string_view daudName);
    [[nodiscard]] static plat::Ref<plat::Sprite> LoadPlazzIconSprite(int level);
    [[nodiscard]] static plat::Ref<plat::Sprite> LoadCardItemColorSprite(int colorIndex);
    [[nodiscard]] static plat::Ref<plat::Sprite> LoadCardBoxColorSprite(int colorIndex);
    [[nodiscard]] static plat::Ref<plat::Sprite> LoadCardCollectLevelSprite(int level);
    [[nodiscard]] static plat::Ref<plat::Sprite> LoadReadingLevelName(int level);
    // Sprite index + 1 of the level's album sheet "c<level>".
    [[nodiscard]] static plat::Ref<plat::Sprite> LoadCardCoollectCardSprite(int level, int index);
    [[nodiscard]] static plat::Ref<plat::Sprite> LoadGameLevelBG(int level);
    // A fresh copy of the type's effect template.
    [[nodiscard]] static plat::Ref<plat::Node> LoadToolsAniPrefab(ItemType type);

    // ---- Sounds, by name under "Sound/"

    static void PlaySound(std::string_view name);
    // Starts the looping music, or stops it when isStop.
    static void PlayMusic(std::string_view name, bool isStop);
    // The voice of a called number, "numbers/b7" for 7; nothing but a log outside 1 to 75.
    static void PlayCallNumberSound(int number);
    static void PlayClickSound();
    static void PlayUIOpenSound();
    static void PlayUICloseSound();

    // ---- The round's requests

    // Message 23 {"PIndex", "Code"}: code 1 a right claim, 0 a bad one.
    static void SendPlayerBingoMessage(int panelIndex, int code);
    // A round state reply or push: with "Code" 7 or 1 its "Msg" object becomes KXSwapValue::nowRounderData
    // and the answer is true; otherwise nothing changes. A "Msg" whose fields do not map throws JsonError.
    static bool DealGetRounderStateMsg(std::string_view json);
    // The room's counters into KXSwapValue::nowRounderData; bus 120.
    static void UpdateRounderData(const RounderDataChangeMsg& data);

    // ---- The login's requests (KXCommonFunctionLogin.cpp)

    // Asks the web server for the newest version: not newer (or no answer) runs callback at once; newer
    // hands over to the new-version prompt, whose close shows the login spinner and runs callback.
    static void CheckVesion(const Callback& callback);
    // Message 1 with this device's guest id, the platform's and the product's names and the channel.
    static void SendReisterMessage(int useType, std::string_view uniqueId, std::string_view name,
                                   std::string_view headpic, std::string_view eamil);
    // Message 2.
    static void SendLoginMessage(std::string_view uniqueId, std::string_view gameId,
                                 std::int64_t dataVersion);

    // ---- The room requests (KXCommonRoomRequests.cpp)

    // Message 24 {"Code", "Reconnect", "GameLevel": KXSwapValue::nowRounderPlayLevel}: code 1 enters the
    // room, 2 leaves it. Nothing while the session is offline.
    static void SendInOutRoomMessage(int code, bool reconnect);
    // After a reconnect inside a room: the winners list (message 30, through the winners hook), then the
    // round state (message 26 {"Code": 1}).
    static void SendInGameReconnectMsg();
};

} // namespace bingo
