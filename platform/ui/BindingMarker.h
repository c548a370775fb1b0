#pragma once

#include "platform/ui/UIKind.h"

namespace plat::ui {

// The binding marker of a template node, read by the binding-base generator and the template lint;
// it has no behaviour at run time and is not put on the copies.
struct BindingMarker {
    UIKind kind = UIKind::Transform;
    // Whether the generated base gets a handler for this widget.
    bool isAddFunction = true;

    friend bool operator==(const BindingMarker&, const BindingMarker&) = default;
};

} // namespace plat::ui
