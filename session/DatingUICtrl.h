#pragma once

#include "generated/bindings/DaTingUICtrl_Base.h"

namespace bingo {

// The lobby (template "DaTingUI"), the home screen between rounds. Its first frame leaves any room and
// starts the per-login services. Main thread only.
class DatingUICtrl : public DaTingUICtrl_Base {
public:
    static constexpr const char* kTypeName = "DatingUICtrl";

protected:
    void Awake() override;
    void Start() override;
};

} // namespace bingo
