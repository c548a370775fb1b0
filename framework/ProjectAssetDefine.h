/*
 * Pairs a folder, written with its closing slash, with an asset name; as inline statics, these are
 * single objects shared by the sources that include the header.
 */
#pragma once

#include "framework/GameAsset.h"

namespace bingo {

// Configuration assets packaged with the app.
struct ProjectAssetDefine {
    static inline const GameAsset GameLevelConfig{"GameData/ExcleTable/", "GameLevelConfig"};
    static inline const GameAsset KXRulerDataConfig{"GameData/", "RulerConfig"};
    static inline const GameAsset KXToolsConfigAsset{"GameData/", "ToolsConfig"};
    static inline const GameAsset KXTaskConfigAsset{"GameData/", "TaskConfig"};
};

} // namespace bingo
