/*
 * Passes a grid node's position, index and width on to the cell object that shows it. Init comes
 * first, since it finds the label and image that the other methods test before use. Later changes
 * of pos or dataIndex reach the cell only through the matching update call.
 */
#include "toolkit/ColorGridNode.h"

#include <cmath>

namespace bingo {

void ColorGridNode::Init(const plat::Ref<plat::Node>& touchObj) {
    obj = touchObj;
    if (!obj) {
        return;
    }
    UpdateTouchObjPos();
    // The count is checked before child 0 is asked for; a cell without children gets an empty
    // label reference.
    text = obj->childCount() > 0 ? obj->GetChild(0)->GetComponent<plat::ui::Text>()
                                 : plat::Ref<plat::ui::Text>{};
    UpdateText();
    image = obj->GetComponent<plat::ui::Image>();
    if (text) {
        _textStartSize = text->fontSize();
    }
    if (image) {
        _boxMaterial = image->material();
    }
}

void ColorGridNode::UpdateTouchObjPos() {
    if (obj) {
        obj->SetLocalPosition(pos);
    }
}

void ColorGridNode::UpdateText() {
    SetText(std::to_string(dataIndex));
}

void ColorGridNode::ScaleText(float /*value*/) {
    if (text) {
        // lround takes halves away from zero: a width of 45 gives 22.5 and so font size 23.
        text->SetFontSize(static_cast<int>(std::lround(width / 2.0F)));
    }
}

void ColorGridNode::SetText(const std::string& value) {
    if (text) {
        text->SetText(value);
    }
}

void ColorGridNode::SetColor(plat::Color color) {
    if (image) {
        image->SetColor(color);
    }
}

void ColorGridNode::ShowHiddenText(bool isShow) {
    if (text) {
        // Switches the label's own node, so the cell and its image stay visible.
        text->node()->SetActive(isShow);
    }
}

void ColorGridNode::ShowHiddenBox(bool isShow) {
    if (image) {
        // Only the image loses its material; _boxMaterial still holds the one saved by Init for
        // the next show.
        image->SetMaterial(isShow ? _boxMaterial : plat::Ref<plat::ui::Material>{});
    }
}

} // namespace bingo
