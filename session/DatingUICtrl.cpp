#include "session/DatingUICtrl.h"

#include "data/player/KXSwapValue.h"
#include "session/KXGameManager.h"

namespace bingo {

void DatingUICtrl::Awake() {
    FindObjs();
    InitUIEvent();
}

void DatingUICtrl::Start() {
    KXSwapValue::isGameIn = false;
    KXGameManager::instance().OutInit();
}

} // namespace bingo
