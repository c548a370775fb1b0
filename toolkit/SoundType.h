/*
 * Gives the sound clips fixed identifiers, so that a misspelt name fails to compile instead of
 * failing to load. A value goes to SoundManager::PlayEffect, which puts the folder in front: click
 * becomes "Sound/click". The strings must therefore match the asset names, while the identifiers
 * matter only to the code. As constexpr static members they are implicitly inline and need no
 * definition in a source file.
 */
#pragma once

namespace bingo {

// The sound clips: each value is the clip's asset name under "Sound/".
struct SoundType {
    // PlayEffect would play this clip once; to loop it, PlaySound needs the full path
    // "Sound/background" and isLoop.
    static constexpr const char* background = "background";
    static constexpr const char* bingo = "bingo";
    static constexpr const char* broke = "broke";
    static constexpr const char* collect_now = "collect_now";
    static constexpr const char* click = "click";
    static constexpr const char* daub = "daub";
    static constexpr const char* daub_coin = "daub_coin";
    static constexpr const char* daub_chest = "daub_chest";
    static constexpr const char* daub_wrong = "daub_wrong";
    static constexpr const char* double_xp = "double_xp";
    static constexpr const char* menu_close = "menu_close";
    static constexpr const char* menu_open = "menu_open";
    static constexpr const char* level_up = "level_up";
    static constexpr const char* open_chest = "open_chest";
    static constexpr const char* powerup_use = "powerup_use";
    static constexpr const char* power_light = "power_light";
    static constexpr const char* puzzle_fly = "puzzle_fly";
    static constexpr const char* reward = "reward";
    static constexpr const char* round_over = "round_over";
    static constexpr const char* bad_bingo = "bad_bingo";
    static constexpr const char* double_card = "double_card";
    static constexpr const char* double_coin = "double_coin";
    static constexpr const char* double_dice = "double_dice";
    // Identifier and value differ here; the string "double_wheel" is what selects the clip.
    static constexpr const char* doule_wheel = "double_wheel";
    static constexpr const char* double_lose = "double_lose";
    static constexpr const char* double_win = "double_win";
    static constexpr const char* daub_powerup = "daub_powerup";
    static constexpr const char* dropbox = "dropbox";
    static constexpr const char* daily_spin = "daily_spin";
    static constexpr const char* powerup_charge = "powerup_charge";
    static constexpr const char* go123 = "go123";
    static constexpr const char* makephoto = "makephoto";
    // The clip is "rank", without the final letter of the identifier.
    static constexpr const char* rankd = "rank";
};

} // namespace bingo
