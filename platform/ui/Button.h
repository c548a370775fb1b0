#pragma once

#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace plat::ui {

// A button: its click listeners run when the player clicks it. Properties: those of Selectable.
class Button final : public Selectable {
public:
    [[nodiscard]] UIEvent<>& onClick() noexcept { return onClick_; }

    // A click by the player: the listeners run when the button accepts input. True when they ran.
    bool Press();

protected:
    void OnDestroy() override;

private:
    UIEvent<> onClick_;
};

} // namespace plat::ui
