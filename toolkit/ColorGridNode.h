#pragma once

#include "platform/core/Color.h"
#include "platform/core/Node.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Material.h"
#include "platform/ui/Text.h"
#include "toolkit/GridNode.h"

#include <string>

namespace bingo {

// A grid node shown by a cell object: the cell's image and the text label on its first child. Every
// operation leaves alone the part it touches when that part is missing.
class ColorGridNode : public GridNode {
public:
    plat::Ref<plat::Node> obj;
    plat::Ref<plat::ui::Text> text;
    plat::Ref<plat::ui::Image> image;

    // Binds the cell: places it at the node, shows the data index on the label and remembers the label's
    // font size and the image's material as they are now.
    void Init(const plat::Ref<plat::Node>& touchObj);
    // Moves the cell to pos (the cell is a child of the view).
    void UpdateTouchObjPos();
    // Shows dataIndex in decimal.
    void UpdateText();
    // Font size = half the node width, to the nearest integer; the argument is not used.
    void ScaleText(float value);
    void SetText(const std::string& value);
    void SetColor(plat::Color color);
    void ShowHiddenText(bool isShow);
    // Puts the remembered material back on the image, or removes the image's material.
    void ShowHiddenBox(bool isShow);

    [[nodiscard]] const plat::Ref<plat::ui::Material>& boxMaterial() const noexcept { return _boxMaterial; }
    [[nodiscard]] int textStartSize() const noexcept { return _textStartSize; }

private:
    plat::Ref<plat::ui::Material> _boxMaterial;
    int _textStartSize = 0;
};

} // namespace bingo
