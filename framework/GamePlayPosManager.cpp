#include "framework/GamePlayPosManager.h"

#include "framework/Util.h"

namespace bingo {

void GamePlayPosManager::Init() {
    Util::Log("GamePlayPosManager: back key not handled yet");
}

} // namespace bingo
