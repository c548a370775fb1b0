#pragma once

#include "data/common/ItemType.h"
#include "framework/GameAsset.h"
#include "generated/bindings/TopBarCtrl_Base.h"
#include "platform/core/Node.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

#include <any>
#include <cstdint>

namespace bingo {

// The currency bar at the top of the main screens (template "TopBar", copied into a screen's "TopBarPos"):
// coins, gems, the power-up total and keys, the head picture, settings and home. Several bars may be alive;
// the newest live one is `instance`, the only one that follows the wallet's changes: a changed count runs
// from the old to the new value over kCountSeconds, then its signed difference floats kFlyTextHeight up.
// When a bar goes, the bar that is `instance` then rewrites its numbers. Its icons are the landing points
// of flying rewards. Main thread only.
class TopBarCtrl : public TopBarCtrl_Base {
public:
    static constexpr const char* kTypeName = "TopBarCtrl";
    static constexpr float kCountSeconds = 0.5F;
    static constexpr float kFlyTextHeight = 30.0F;
    static inline const GameAsset kTemplateAsset{"Prefabs/UIPrefabs/TopBar", "TopBar"};

    // The newest live bar; none while there is none.
    [[nodiscard]] static plat::Ref<TopBarCtrl> instance();
    // Puts a copy of "TopBar" under parent (a screen's "TopBarPos"; the template stretches over it) and
    // answers its bar; none, logged, without a parent or the template.
    static plat::Ref<TopBarCtrl> AttachTo(const plat::Ref<plat::Node>& parent);
    // Hides the head picture and the settings button of the newest bar (result screens).
    static void HideenPlayerAndSet();

    // The landing point of the type's flying icons: key, gem, coin, or the power-up icon for a power-up or
    // power-up group; none for any other type.
    [[nodiscard]] plat::Ref<plat::Node> GetIconByType(ItemType type) const;
    // Writes the four numbers from the wallet.
    void UpdateWealthText();

    using TopBarCtrl_Base::coinIcon;
    using TopBarCtrl_Base::keyIcon;
    using TopBarCtrl_Base::powerIcon;
    plat::Ref<plat::Node> diamonIcon;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void OnCoinClick() override;
    void OnDiamondClick() override;
    void OnPowerClick() override;
    void OnKeyClick() override;
    void OnSetClick() override;
    void OnHomeClick() override;

private:
    [[nodiscard]] plat::Ref<TopBarCtrl> Self();
    void OnPlayerDataChange(int id, const std::any& message);
    // Counts the label from the balance before (the message's payload) to now, then floats the difference.
    void CountChange(const plat::Ref<plat::ui::Text>& count, const std::any& message, std::int64_t now);
};

} // namespace bingo
