#pragma once

#include "platform/core/Component.h"

#include <string>

namespace bingo {

// Opens one screen template by its name through the screen manager once the start-up has run (`bingo
// --open-screen NAME`), so that a screen can be looked at in the window or in a screenshot. Made after the
// start object, so that its start runs after the start-up's in the first frame.
class ScreenOpener final : public plat::Component {
public:
    explicit ScreenOpener(std::string templateName);

protected:
    void Start() override;

private:
    std::string templateName_;
};

} // namespace bingo
