#pragma once

#include "platform/ui/UIKind.h"

#include <string>

namespace plat::ui {

// The binding marker of a template node, read by the binding-base generator and the template lint;
// it has no behaviour at run time and is not put on the copies.
struct BindingMarker {
    UIKind kind = UIKind::Transform;
    // Whether the generated base gets a handler for this widget.
    bool isAddFunction = true;
    // Names that depart from the naming rule (the node's name); empty keeps the rule.
    std::string fieldName;
    std::string handlerName;

    friend bool operator==(const BindingMarker&, const BindingMarker&) = default;
};

} // namespace plat::ui
