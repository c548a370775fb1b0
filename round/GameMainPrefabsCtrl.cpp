#include "round/GameMainPrefabsCtrl.h"

namespace bingo {

plat::Ref<GameMainPrefabsCtrl> GameMainPrefabsCtrl::instance() {
    return plat::Ref<GameMainPrefabsCtrl>(instance_.lock());
}

void GameMainPrefabsCtrl::Awake() {
    instance_ = plat::RefOf(*this).shared();
    FindObjs();
    InitUIEvent();
}

void GameMainPrefabsCtrl::OnDestroy() {
    if (instance_.lock().get() == this) {
        instance_.reset();
    }
}

} // namespace bingo
