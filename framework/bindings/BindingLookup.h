#pragma once

#include "platform/core/Node.h"
#include "platform/core/Ref.h"

#include <string_view>

namespace bingo {

// How the generated binders find their nodes and widgets: by "/" path from the bound root. A node or
// widget that is not there is logged as an error and bound as none, so one stale path does not stop the
// rest of the binding (the template lint reports such paths before they ship).
class BindingLookup {
public:
    [[nodiscard]] static plat::Ref<plat::Node> FindNode(const plat::Ref<plat::Node>& root,
                                                        std::string_view path);

    template <class Widget>
    [[nodiscard]] static plat::Ref<Widget> FindWidget(const plat::Ref<plat::Node>& root,
                                                      std::string_view path) {
        const plat::Ref<plat::Node> found = FindNode(root, path);
        if (!found) {
            return {};
        }
        plat::Ref<Widget> widget = found->GetComponent<Widget>();
        if (!widget) {
            ReportMissingWidget(root, path);
        }
        return widget;
    }

private:
    static void ReportMissingWidget(const plat::Ref<plat::Node>& root, std::string_view path);
};

} // namespace bingo
