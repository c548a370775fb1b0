#pragma once

#include "platform/core/Component.h"
#include "platform/core/Node.h"
#include "platform/core/Ref.h"
#include "platform/ui/Property.h"

#include <string>
#include <tuple>
#include <vector>

namespace bingo {

// On a screen template: click sounds for every button and toggle under its node (a nested UISoundCtrl
// keeps its own subtree), and optionally the screen's music while it lives. Template properties: the
// fields by name except exceptObjs.
class UISoundCtrl : public plat::Component {
public:
    static constexpr const char* kTypeName = "UISoundCtrl";

    std::vector<plat::Ref<plat::Node>> exceptObjs;
    std::string backgroundSound = "background";
    bool isAutoPlayBackGroundSound = false;
    bool isAutoStopBackGroundSound = false;
    std::string buttonSound = "click";
    std::string toggleSound = "click";
    bool toggleIsOnlyOn = true;
    bool isAutoInit = true;
    float delayInit = 0.3F;

    // Adds the sound listeners to go and its descendants, again on every call.
    void Init(const plat::Ref<plat::Node>& go);

    static constexpr auto Properties() {
        using plat::ui::Property;
        return std::tuple{Property("backgroundSound", &UISoundCtrl::backgroundSound),
                          Property("isAutoPlayBackGroundSound", &UISoundCtrl::isAutoPlayBackGroundSound),
                          Property("isAutoStopBackGroundSound", &UISoundCtrl::isAutoStopBackGroundSound),
                          Property("buttonSound", &UISoundCtrl::buttonSound),
                          Property("toggleSound", &UISoundCtrl::toggleSound),
                          Property("toggleIsOnlyOn", &UISoundCtrl::toggleIsOnlyOn),
                          Property("isAutoInit", &UISoundCtrl::isAutoInit),
                          Property("delayInit", &UISoundCtrl::delayInit)};
    }
    // exceptObjs, set by code, into the copy.
    void CopyProperties(const UISoundCtrl& source, const plat::ui::CopyContext& context);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    [[nodiscard]] bool IsSkipped(const plat::Ref<plat::Node>& go) const;
    void AddListeners(const plat::Node& go) const;
    static void PlayEffect(const std::string& name);
    static void PlayMusic(const std::string& name, bool isStop);
};

} // namespace bingo
