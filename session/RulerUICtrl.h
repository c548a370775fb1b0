#pragma once

#include "generated/bindings/GameRulerUICtrl_Base.h"
#include "platform/core/Ref.h"
#include "toolkit/ListSwapShowCtrl.h"

namespace bingo {

// The rules dialog (template "GameRulerUI"): pages of help in a carousel, turned by Pref and Next; Close
// plays the open animation backward and closes the dialog kCloseSeconds later (once). Main thread only.
class RulerUICtrl : public GameRulerUICtrl_Base {
public:
    static constexpr const char* kTypeName = "RulerUICtrl";
    static constexpr double kCloseSeconds = 0.5;

protected:
    void Awake() override;
    void Start() override;

    void OnCloseClick() override;
    void OnPrefClick() override;
    void OnNextClick() override;

private:
    plat::Ref<ListSwapShowCtrl> _listShowCtrl;
};

} // namespace bingo
