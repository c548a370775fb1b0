/*
 * Creates node copies from templates and switches the marker children of two-state buttons. The
 * three creating methods share one helper that copies under the parent and sets the active state;
 * they differ only in whether a world position, a local position or none is applied afterwards.
 * The Component overloads pass their node on to the Node versions.
 */
#include "framework/ProjectCommonFunction.h"
#include "platform/ui/NodeCopier.h"

namespace bingo {
namespace {

plat::Ref<plat::Node> CopyUnder(const plat::Ref<plat::Node>& prefab, const plat::Ref<plat::Node>& parent,
                                bool active) {
    auto copy = plat::ui::NodeCopier::Copy(prefab, parent);
    // The copier may answer null. The null is passed on, so callers of the creating methods must
    // check the result before using it.
    if (copy) {
        copy->SetActive(active);
    }
    return copy;
}

} // namespace

plat::Ref<plat::Node> ProjectCommonFunction::CreateObj(const plat::Ref<plat::Node>& prefab,
                                                       const plat::Ref<plat::Node>& parent,
                                                       plat::Vector3 position, bool active) {
    auto copy = CopyUnder(prefab, parent, active);
    if (copy) {
        // Set after the copy hangs under its parent, since a world position is only meaningful
        // with the final parent in place.
        copy->SetPosition(position);
    }
    return copy;
}

plat::Ref<plat::Node> ProjectCommonFunction::CreateObj(const plat::Ref<plat::Node>& prefab,
                                                       const plat::Ref<plat::Node>& parent, bool active) {
    return CopyUnder(prefab, parent, active);
}

plat::Ref<plat::Node> ProjectCommonFunction::CreateLocalObj(const plat::Ref<plat::Node>& prefab,
                                                            const plat::Ref<plat::Node>& parent,
                                                            plat::Vector3 localPosition, bool active) {
    auto copy = CopyUnder(prefab, parent, active);
    if (copy) {
        copy->SetLocalPosition(localPosition);
    }
    return copy;
}

void ProjectCommonFunction::UpdateButton(const plat::Ref<plat::Node>& button, bool isOn) {
    // Goes through the direct children only and does not stop at a match, so several children of
    // the same name all switch. Other names are left alone. The button itself must not be null.
    for (int index = 0; index < button->childCount(); ++index) {
        const auto child = button->GetChild(index);
        if (child->name() == "On") {
            child->SetActive(isOn);
        } else if (child->name() == "Off") {
            child->SetActive(!isOn);
        }
    }
}

void ProjectCommonFunction::UpdateButton(const plat::Ref<plat::Component>& button, bool isOn) {
    UpdateButton(button->node(), isOn);
}

void ProjectCommonFunction::UpdateTogleButton(const plat::Ref<plat::Node>& button, bool isOn) {
    // A button without this child is left unchanged.
    if (const auto mark = button->Find("IsOn")) {
        mark->SetActive(isOn);
    }
}

void ProjectCommonFunction::UpdateTogleButton(const plat::Ref<plat::Component>& button, bool isOn) {
    UpdateTogleButton(button->node(), isOn);
}

} // namespace bingo
