#pragma once

#include "data/common/ItemType.h"
#include "platform/core/Color.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace bingo {

// The game's fixed values: power-up groups, dauber colours, call intervals, asset folders and names,
// connection texts, and the codes of pending events and daub sources.
struct KXConst {
    static constexpr std::array basicPower{ItemType::AutoSelect1, ItemType::CoinTool, ItemType::DiamondTool};
    static constexpr std::array superPower{ItemType::SlotsTool, ItemType::AutoSelect2, ItemType::RapidyPower,
                                           ItemType::DoubleXp};
    static constexpr std::array epicPower{ItemType::DaudAnyOne, ItemType::DoubleAllWin, ItemType::BingoTool};
    // Also the default extra power-up selection.
    static constexpr std::array otherPower{ItemType::PreventBadBingo, ItemType::HitNumber};

    // Dauber colours by index 0 to 7.
    static constexpr std::array<std::string_view, 8> daudsColors{"#f5434b", "#ff9303", "#1f9ef2", "#3dbf00",
                                                                 "#c44bf3", "#f34b9e", "#4b5bf3", "#797979"};

    // Seconds between offline calls by speed 0 to 4. The debug table applies only inside the engine's
    // editor, which this program never is, so the intervals are callNumberIntervals even in debug mode.
    static constexpr std::array<float, 5> deBugcallNumberIntervals{8.0F, 7.0F, 6.0F, 5.0F, 1.0F};
    static constexpr std::array<float, 5> callNumberIntervals{8.0F, 7.0F, 6.0F, 5.0F, 4.0F};

    // Tint of an icon that is not active.
    static constexpr plat::Color iconUnActiveColor{0.7F, 0.7F, 0.7F, 0.6F};

    static constexpr std::string_view netDisconnectInfo =
        "It’s disconnect from the game server, please check your internet or tap the Reconnect botton";
    static constexpr std::string_view connectServerErrorInfo =
        "Sorry! We can’t connect to the server now.Please check your network and try again. Or choose "
        "Offline Mode. Thank you";

    // Asset folders ("bundles") and names.
    static constexpr std::string_view atlasBundleName = "Sprite/AtlasSprite/";
    static constexpr std::string_view gameLevelBGSprite = "Sprite/GameLevelBG/";
    static constexpr std::string_view iconSelectEffect = "Bingo/Effect/IconEffect/";
    static constexpr std::string_view toolsAniPrefab = "Prefabs/Animation/Tools/";
    static constexpr std::string_view gameData = "GameData/";
    static constexpr std::string_view cardsSpriteIcon = "Sprite/CardCollect/";
    static constexpr std::string_view classLevelPrefix = "Bingo_level_Class_";
    static constexpr std::string_view specilLevelPrefix = "Bingo_level_Specil_";
    static constexpr std::string_view classBingoGameMainName = "ClassBingo";
    static constexpr std::string_view classBingoLevelSelectName = "LevelContent";
    static constexpr std::string_view specilBingoLevelIconsName = "SpecilBingoLevelIcons";
    static constexpr std::string_view specilBingoGameMainName = "BingoVelt";
    static constexpr std::string_view rulerContentPrefabName = "RulerContent";
    static constexpr std::string_view shopingSmallIcon = "ShopingSmallIcons";
    static constexpr std::string_view useToolsTipsText = "UseToolsTips";
    // Asset name of the tuning document in gameData.
    static constexpr std::string_view KXConfigData = "KXConfig";

    // Sprite names of the head-picture frames: Offline for a locked picture, Self for the one in use,
    // UnUse for the others.
    static constexpr std::string_view hb_Friends = "Friends";
    static constexpr std::string_view hb_Offline = "Offline";
    static constexpr std::string_view hb_Online = "Online";
    static constexpr std::string_view hb_Self = "Self";
    static constexpr std::string_view hb_UnUse = "UnUse";

    // Animation clips.
    static constexpr std::string_view ani_DropOpenUI = "DropOpenUI";
    static constexpr std::string_view ani_DropCloseUI = "DropCloseUI";
    static constexpr std::string_view ani_TextAddFlyAni = "TextAddFlyAni";
    static constexpr std::string_view ani_TypeIconCreate = "TypeIconCreate";
    static constexpr std::string_view ani_HeadPicIdie = "HeadPic";
    static constexpr std::string_view ani_HeadPicJump = "HeadPicJump";

    static constexpr std::string_view classBingo2OtherHeadpicName = "otherHeadpic.jpg";
    static constexpr std::string_view class_5_alphabetAtlasName = "alphabet";

    // Pending-event types.
    static constexpr std::int32_t cse_PlayerLevelUp = 1; // data: the new level as decimal text
    static constexpr std::int32_t cse_PalyerBetCost = 2; // a round's bet was paid, the round not yet played
    static constexpr std::int32_t cse_UnlockCardCount = 3;

    // Sources of a daub.
    static constexpr std::int32_t nst_Player = 0;    // the player's tap
    static constexpr std::int32_t nst_Auto = 1;      // auto-daub
    static constexpr std::int32_t nst_Tools = 2;     // an AutoSelect power-up
    static constexpr std::int32_t nst_StartFree = 3; // the free centre cell at the start
};

} // namespace bingo
