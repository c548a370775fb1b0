#pragma once

#include "generated/bindings/GameMainUICtrl_Base.h"
#include "platform/core/Node.h"
#include "platform/core/Ref.h"

#include <memory>
#include <string_view>

namespace bingo {

// The round screen's holder of the templates the cards clone ("Content/GameMainPrefabs"): the item icon put
// on cells and flown by the power-up button, the mask a card lays over its grid to show a missed line, and
// the parent new item icons are made under before they move onto their cell.
class GameMainPrefabsCtrl : public GameMainPrefabsCtrl_Base {
public:
    static constexpr const char* kTypeName = "GameMainPrefabsCtrl";
    // The attached-data key under which a card keeps its bad-claim effect object.
    static constexpr std::string_view eEOKey = "errorEffect";

    // The holder of the open round screen; none before one is made and once it is destroyed.
    [[nodiscard]] static plat::Ref<GameMainPrefabsCtrl> instance();

    [[nodiscard]] const plat::Ref<plat::Node>& typeIconPrefab() const { return _typeIconPrefab; }
    [[nodiscard]] const plat::Ref<plat::Node>& panleGridMask() const { return _panelGridMask; }
    [[nodiscard]] const plat::Ref<plat::Node>& tempObjParent() const { return _temObjParent; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline std::weak_ptr<GameMainPrefabsCtrl> instance_;
};

} // namespace bingo
