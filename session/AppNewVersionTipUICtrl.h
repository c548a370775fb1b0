#pragma once

#include "generated/bindings/AppNewVersionTipUICtrl_Base.h"

#include <functional>
#include <string>

namespace bingo {

// The new-version prompt (template "AppNewVersionTipUI"), shown by the login's version check when the web
// server announces a newer app version. Update opens the app's store page and stays; Later remembers the
// version as skipped; Later and Close close the prompt, whose close runs the caller's callback. A forced
// update hides Later and Close, so the prompt cannot be left. Main thread only.
class AppNewVersionTipUICtrl : public AppNewVersionTipUICtrl_Base {
public:
    using Callback = std::function<void()>;

    static constexpr const char* kTypeName = "AppNewVersionTipUICtrl";
    static constexpr double kCloseSeconds = 0.5;

    // Runs callback at once when the player chose Later for this very version (looked at before the forced
    // flag); otherwise opens the prompt, and callback runs when it has closed.
    static void Show(const std::string& lastVesion, bool isForceUp, const Callback& callback);

    bool isForceUp = false;

protected:
    void Awake() override;
    void Start() override;

    void OnCloseClick() override;
    void OnLasterClick() override;
    void OnUpdateClick() override;

private:
    void Close();

    std::string _lastVersion;
};

} // namespace bingo
