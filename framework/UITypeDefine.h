/*
 * Gives the screens fixed asset constants, so callers name a screen by a constant instead of
 * spelling out its path. Each one is built by ScreenAsset, which derives both the path and the
 * asset name from a single template name, so the two cannot drift apart. The constants can be
 * passed straight to UIManager's open and close methods.
 */
#pragma once

#include "framework/GameAsset.h"

#include <string>

namespace bingo {

namespace detail {

// The trailing slash is required, because the template name is appended directly.
inline constexpr const char* kScreenFolder = "Prefabs/UIPrefabs/";

// A screen template in the screen folder, named by its template name.
inline GameAsset ScreenAsset(const char* templateName) {
    // For RateGameUI2 this gives the path Prefabs/UIPrefabs/RateGameUI2 and the name RateGameUI2.
    // The std::string conversion is needed because two character pointers cannot be added.
    return {std::string(kScreenFolder) + templateName, templateName};
}

} // namespace detail

// The screen assets of the game.
struct UITypeDefine {
    // Being inline, each constant is one object shared by the whole program and needs no
    // definition in a source file. Their strings are built at run time during static
    // initialization, so a static object elsewhere that reads them while being initialized depends
    // on that order.
    static inline const GameAsset QuitUI{detail::ScreenAsset("QuitUI")};
    static inline const GameAsset GameSetUI{detail::ScreenAsset("GameSetUI")};
    // The template name differs from the constant's name here; the string is what selects the
    // template, so renaming the constant alone changes nothing at run time.
    static inline const GameAsset GameRateUI{detail::ScreenAsset("RateGameUI2")};
    static inline const GameAsset GameResUpdateUI{detail::ScreenAsset("GameResUpdateUI")};
    static inline const GameAsset AppNewVersionTipUI{detail::ScreenAsset("AppNewVersionTipUI")};
    static inline const GameAsset LoadingUI{detail::ScreenAsset("LoadingUI")};
    static inline const GameAsset WelcomeUI{detail::ScreenAsset("WelcomeUI")};
    static inline const GameAsset HeadPicSelectUI{detail::ScreenAsset("HeadPicSelectUI")};
    // Loads the template MoreGameUI, so a search for the constant's name will not find the
    // template.
    static inline const GameAsset MoreGamesRecommen{detail::ScreenAsset("MoreGameUI")};
    static inline const GameAsset GameChargeUI{detail::ScreenAsset("GameChargeUI")};
    // The word order differs: the template is PlayerLevelUpUI.
    static inline const GameAsset PlayerUpLevelUI{detail::ScreenAsset("PlayerLevelUpUI")};
    static inline const GameAsset RewardMessageBox{detail::ScreenAsset("RewardMessageBox")};
    // Its template is PlayerInputNameUI.
    static inline const GameAsset PlayerChangeNameUI{detail::ScreenAsset("PlayerInputNameUI")};
    static inline const GameAsset TipManagerUI{detail::ScreenAsset("TipManagerUI")};
    static inline const GameAsset NewVersionApkTipUi{detail::ScreenAsset("NewVersionApkTipUi")};
    static inline const GameAsset DailyChallengeRewardUI{detail::ScreenAsset("DailyChallengeRewardUI")};
    // The constant lacks the UI suffix that its template name has.
    static inline const GameAsset GameMain{detail::ScreenAsset("GameMainUI")};
    static inline const GameAsset GameFinishUI{detail::ScreenAsset("GameFinishUI")};
    static inline const GameAsset EarnCoinUI{detail::ScreenAsset("EarnCoinUI")};
    static inline const GameAsset SummaryUI{detail::ScreenAsset("SummaryUI")};
    static inline const GameAsset GameRulerUI{detail::ScreenAsset("GameRulerUI")};
    static inline const GameAsset PlayerInfoUI{detail::ScreenAsset("PlayerInfoUI")};
    static inline const GameAsset DailySpinUI{detail::ScreenAsset("DailySpinUI")};
    // Differs from its template name only in the capital T, which matters wherever names are
    // compared by exact case.
    static inline const GameAsset DatingUI{detail::ScreenAsset("DaTingUI")};
    static inline const GameAsset GameReadingUI{detail::ScreenAsset("GameReadingUI")};
    static inline const GameAsset MapRewardUI{detail::ScreenAsset("MapRewardUI")};
    static inline const GameAsset SmallLevelUI{detail::ScreenAsset("SmallLevelUI")};
    static inline const GameAsset GameTaskUI{detail::ScreenAsset("GameTaskUI")};
    static inline const GameAsset PlayerSelfInfoUI{detail::ScreenAsset("PlayerSelfInfoUI")};
    static inline const GameAsset DoubleUI{detail::ScreenAsset("DoubleUI")};
    static inline const GameAsset BreakEggUI{detail::ScreenAsset("BreakEggUI")};
    static inline const GameAsset CardCollectUI{detail::ScreenAsset("CardCollectUI")};
    static inline const GameAsset CardCollectDetailUI{detail::ScreenAsset("CardCollectDetailUI")};
    static inline const GameAsset CardCollectRulerUI{detail::ScreenAsset("CardCollectRulerUI")};
    static inline const GameAsset FriendsUI{detail::ScreenAsset("FriendsUI")};
    static inline const GameAsset SelectFriendsUI{detail::ScreenAsset("SelectFriendsUI")};
    static inline const GameAsset OtherPlayerInfoUI{detail::ScreenAsset("OtherPlayerInfoUI")};
    static inline const GameAsset GameEffectManagerUI{detail::ScreenAsset("GameEffectManagerUI")};
    static inline const GameAsset ShareAndGiftUI{detail::ScreenAsset("ShareAndGiftUI")};
    static inline const GameAsset TournamentPrizesUI{detail::ScreenAsset("TournamentPrizesUI")};
    static inline const GameAsset SeasonFinishUI{detail::ScreenAsset("SeasonFinishUI")};
    static inline const GameAsset GapHintUI{detail::ScreenAsset("GapHintUI")};
};

} // namespace bingo
