#pragma once

#include "platform/core/Component.h"
#include "platform/core/Node.h"
#include "platform/core/Ref.h"

namespace bingo {

// The currency bar at the top of the main screens, the landing point of flying rewards. Not built yet:
// no bar ever exists, so `instance` is none, AttachTo adds nothing and HideenPlayerAndSet hides nothing;
// each of the two logs once. Main thread only.
class TopBarCtrl : public plat::Component {
public:
    static constexpr const char* kTypeName = "TopBarCtrl";

    // The newest live bar; none while there is none.
    [[nodiscard]] static plat::Ref<TopBarCtrl> instance();
    // Puts a bar under parent (a screen's "TopBarPos") and answers it; none when no bar is made.
    static plat::Ref<TopBarCtrl> AttachTo(const plat::Ref<plat::Node>& parent);
    // Hides the head picture and the settings button of the newest bar.
    static void HideenPlayerAndSet();
};

} // namespace bingo
