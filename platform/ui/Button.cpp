#include "platform/ui/Button.h"

namespace plat::ui {

bool Button::Press() {
    if (!AcceptsPlayerInput()) {
        return false;
    }
    onClick_.Invoke();
    return true;
}

void Button::OnDestroy() {
    // Listeners often hold the screen that holds this widget.
    onClick_.RemoveAllListeners();
}

} // namespace plat::ui
