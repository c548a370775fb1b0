#pragma once

#include "framework/GameAsset.h"

namespace bingo {

// The screen assets of the game.
struct UITypeDefine {
    static constexpr const char* kScreenFolder = "Prefabs/UIPrefabs/";

    static inline const GameAsset GameResUpdateUI{std::string(kScreenFolder) + "GameResUpdateUI",
                                                  "GameResUpdateUI"};
};

} // namespace bingo
