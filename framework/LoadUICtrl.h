#pragma once

#include "platform/core/Component.h"
#include "platform/core/Node.h"
#include "platform/core/Ref.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

#include <functional>
#include <memory>

namespace bingo {

// The loading screen of the template "LoadingUI": a bar that fills in maxWaitTime seconds, or in one more
// second once waitThing gives true; then the screen plays its clip backward, opens the lobby behind itself
// and, kCloseSeconds later, closes, posts LoadingShowFinish and calls onFinish. It finds its widgets itself:
// "Content" (with the clip), "Content/Progress" (slider) and "Content/ProgressText/Text". Main thread only.
class LoadUICtrl : public plat::Component {
public:
    using WaitThing = std::function<bool()>;
    using Action = std::function<void()>;

    static constexpr const char* kTypeName = "LoadUICtrl";
    // From the screen's open to the start of the bar.
    static constexpr double kStartSeconds = 0.2;
    static constexpr float kEarlyFinishSeconds = 1.0F;
    static constexpr double kCloseSeconds = 0.5;

    // Shows the screen for at most maxTime seconds; openUICallback runs kStartSeconds after it is shown,
    // callback once it has closed and the lobby has opened. Each may be empty.
    static void ShowLoading(float maxTime, const WaitThing& waitThing, const Action& callback,
                            const Action& openUICallback);
    // The loading screen on display (set when it starts); empty once it has gone.
    [[nodiscard]] static plat::Ref<LoadUICtrl> instance() { return plat::Ref<LoadUICtrl>(instance_.lock()); }

    // Writes "Do LoadAd  Gmae " to the console; in debug mode it also lets waitThing finish the bar.
    void LoadAd();

    float m_StartTime = 0.0F;
    float m_StartValue = 0.0F;
    float m_EndValue = 1.0F;
    float maxWaitTime = 30.0F;
    bool m_IsUpdate = false;
    bool m_IsCheckWaithThing = true;
    bool m_WaitThingIsOk = true;
    WaitThing waitThing;
    Action onFinish;

protected:
    void Start() override;
    void Update() override;

private:
    void StartAnimation();
    void Finish();
    void CloseAndReport();

    static inline std::weak_ptr<LoadUICtrl> instance_;

    plat::Ref<plat::Node> _content;
    plat::Ref<plat::ui::Slider> m_Slider;
    plat::Ref<plat::ui::Text> m_ProgressText;
    Action openUICallback_;
};

} // namespace bingo
