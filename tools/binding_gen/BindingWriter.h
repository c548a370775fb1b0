#pragma once

#include "tools/binding_gen/BindingTree.h"

#include <string>

namespace bingo::tools {

// The C++ of a template's binding bases (namespace bingo): one header and one source holding the
// template's `<Root>Ctrl_Base` and those of its sub-panels, each a plat::Component with its fields,
// FindObjs, InitUIEvent, empty virtual handlers and nested `_IC` item binders.
class BindingWriter {
public:
    struct Files {
        std::string header;
        std::string source;
    };

    // headerInclude is how the source includes the header (from the include root).
    [[nodiscard]] static Files Write(const TemplateBindings& bindings, const std::string& headerInclude);
};

} // namespace bingo::tools
