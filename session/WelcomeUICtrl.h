#pragma once

#include "platform/core/Component.h"
#include "platform/core/Node.h"
#include "platform/core/Ref.h"

#include <functional>

namespace bingo {

// The privacy dialog (template "WelcomeUI"), shown until the player accepts the terms and the privacy
// policy once on this device. It finds its nodes itself (Content, Content/Accept, Content/Terms,
// Content/privacy, Content/Close). Accept stores the acceptance and, kFinishSeconds later, closes the
// dialog and answers true; Close answers false at once (the caller ends the app). Its timer and answer are
// owned by the dialog: nothing runs once it is gone. Main thread only.
class WelcomeUICtrl : public plat::Component {
public:
    using Finish = std::function<void(bool accepted)>;

    static constexpr const char* kTypeName = "WelcomeUICtrl";
    static constexpr const char* kAcceptPrivateKey = "AcceptPrivatePlayerKey";
    static constexpr double kFinishSeconds = 0.5;

    // The acceptance in the preference store.
    [[nodiscard]] static bool isAcceptPrivate();
    static void isAcceptPrivate(bool accepted);

    // The privacy step: callback(true) at once when accepted before, else the dialog answers it.
    static void Show(const Finish& callback);

protected:
    void Start() override;

private:
    void OnAcceptClick();
    void OnTermsClick();
    void OnPrivacyClick();
    void OnCloseClick();
    void CloseAndFinish();

    plat::Ref<plat::Node> _content;
    Finish _onfinish;
    // Set by Accept: later taps do nothing.
    bool isAccepted_ = false;
};

} // namespace bingo
