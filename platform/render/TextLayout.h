#pragma once

#include "platform/core/Vector2.h"
#include "platform/render/TextMetrics.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextAnchor.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace plat::render {

// One line of laid-out text: its left edge and top measured from the box's upper-left corner (y runs down).
struct TextLine {
    std::string text;
    float x = 0.0F;
    float y = 0.0F;
    float width = 0.0F;
};

// Text broken into lines and placed in a box: explicit "\n" breaks, word wrapping to the box's width (a word
// wider than the box breaks between characters), lines that end below the box dropped when truncating,
// each line aligned horizontally and the block vertically by the anchor.
class TextLayout {
public:
    struct Settings {
        Vector2 box;
        ui::TextAnchor alignment = ui::TextAnchor::UpperLeft;
        ui::Text::HorizontalWrapMode horizontalOverflow = ui::Text::HorizontalWrapMode::Wrap;
        ui::Text::VerticalWrapMode verticalOverflow = ui::Text::VerticalWrapMode::Truncate;
        float lineSpacing = 1.0F;
    };
    // The metrics of the font at a size.
    using MetricsAt = std::function<const TextMetrics&(int size)>;

    TextLayout(std::string_view text, const TextMetrics& metrics, const Settings& settings);

    // The largest size in [minSize, maxSize] whose layout fits the box whole; minSize when none does.
    [[nodiscard]] static int BestFitSize(std::string_view text, const Settings& settings, int minSize,
                                         int maxSize, const MetricsAt& metricsAt);

    [[nodiscard]] const std::vector<TextLine>& lines() const noexcept { return lines_; }
    [[nodiscard]] float lineHeight() const noexcept { return lineHeight_; }
    // Whether every line is kept and none is wider than the box.
    [[nodiscard]] bool fits() const noexcept { return fits_; }

private:
    void Break(std::string_view text, const TextMetrics& metrics, const Settings& settings);
    void Truncate(const Settings& settings);
    void Place(const Settings& settings);

    std::vector<TextLine> lines_;
    float lineHeight_ = 0.0F;
    float lineAdvance_ = 0.0F;
    bool fits_ = true;
};

} // namespace plat::render
