/*
 * Holds the content and layout settings of a text label as plain values on top of what Graphic
 * provides. Setters only store the new value, and the getters hand it back; measuring and drawing
 * are not done here. Enumerated settings have a table that links each value to its template name,
 * and Properties ties those names and tables to the private fields. A new enumerated setting
 * therefore needs its enum, its table, its field and its entry in Properties kept in step.
 */
#pragma once

#include "platform/ui/Graphic.h"
#include "platform/ui/TextAnchor.h"

#include <array>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

namespace plat::ui {

// A text label. Properties: those of Graphic, "text" (""), "fontSize" (14), "fontStyle" (Normal, Bold,
// Italic, BoldAndItalic), "lineSpacing" (1: a multiple of the font's line height), "alignment" (a
// TextAnchor name, UpperLeft), "horizontalOverflow" (Wrap: lines break at the rectangle's width; Overflow),
// "verticalOverflow" (Truncate: lines below the rectangle are dropped; Overflow), "resizeTextForBestFit"
// (false: when true the largest size in [resizeTextMinSize (10), resizeTextMaxSize (40)] that fits is used
// instead of fontSize), "outline" (false: drawn with a dark outline when true).
class Text final : public Graphic {
public:
    enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
    // Both wrap enums have an Overflow value; being scoped enums, they cannot be mixed up or
    // converted into each other.
    enum class HorizontalWrapMode { Wrap, Overflow };
    enum class VerticalWrapMode { Truncate, Overflow };

    // The default size lies within the default best-fit range of 10 to 40.
    static constexpr int kDefaultFontSize = 14;
    static constexpr int kDefaultMinSize = 10;
    static constexpr int kDefaultMaxSize = 40;

    // The array length is written out and must follow the enum. Too many entries do not compile,
    // but too few leave trailing pairs with an empty name and the first enum value.
    static constexpr std::array<std::pair<std::string_view, FontStyle>, 4> kFontStyleNames{{
        {"Normal", FontStyle::Normal},
        {"Bold", FontStyle::Bold},
        {"Italic", FontStyle::Italic},
        {"BoldAndItalic", FontStyle::BoldAndItalic},
    }};
    static constexpr std::array<std::pair<std::string_view, HorizontalWrapMode>, 2> kHorizontalWrapNames{{
        {"Wrap", HorizontalWrapMode::Wrap},
        {"Overflow", HorizontalWrapMode::Overflow},
    }};
    static constexpr std::array<std::pair<std::string_view, VerticalWrapMode>, 2> kVerticalWrapNames{{
        {"Truncate", VerticalWrapMode::Truncate},
        {"Overflow", VerticalWrapMode::Overflow},
    }};

    // Refers to the field itself, so copy the text if it must outlast the label or a later
    // SetText.
    [[nodiscard]] const std::string& text() const noexcept { return text_; }
    // Taken by value and moved, so a caller passing a temporary pays for no copy.
    void SetText(std::string text) { text_ = std::move(text); }
    [[nodiscard]] int fontSize() const noexcept { return fontSize_; }
    void SetFontSize(int size) noexcept { fontSize_ = size; }
    [[nodiscard]] FontStyle fontStyle() const noexcept { return fontStyle_; }
    void SetFontStyle(FontStyle style) noexcept { fontStyle_ = style; }
    [[nodiscard]] float lineSpacing() const noexcept { return lineSpacing_; }
    void SetLineSpacing(float spacing) noexcept { lineSpacing_ = spacing; }
    [[nodiscard]] TextAnchor alignment() const noexcept { return alignment_; }
    void SetAlignment(TextAnchor alignment) noexcept { alignment_ = alignment; }
    [[nodiscard]] HorizontalWrapMode horizontalOverflow() const noexcept { return horizontalOverflow_; }
    void SetHorizontalOverflow(HorizontalWrapMode mode) noexcept { horizontalOverflow_ = mode; }
    [[nodiscard]] VerticalWrapMode verticalOverflow() const noexcept { return verticalOverflow_; }
    void SetVerticalOverflow(VerticalWrapMode mode) noexcept { verticalOverflow_ = mode; }
    [[nodiscard]] bool resizeTextForBestFit() const noexcept { return resizeTextForBestFit_; }
    void SetResizeTextForBestFit(bool bestFit) noexcept { resizeTextForBestFit_ = bestFit; }
    [[nodiscard]] int resizeTextMinSize() const noexcept { return resizeTextMinSize_; }
    // The two best-fit limits are stored separately and neither setter looks at the other, so a
    // caller changing both sets a range with the minimum not above the maximum.
    void SetResizeTextMinSize(int size) noexcept { resizeTextMinSize_ = size; }
    [[nodiscard]] int resizeTextMaxSize() const noexcept { return resizeTextMaxSize_; }
    void SetResizeTextMaxSize(int size) noexcept { resizeTextMaxSize_ = size; }
    [[nodiscard]] bool outline() const noexcept { return outline_; }
    void SetOutline(bool outline) noexcept { outline_ = outline; }

    // Builds the list at compile time from names and member pointers, so no label is needed to ask
    // for it. The entries have different types, hence a tuple and not an array, and tuple_cat puts
    // those of Graphic ahead of the label's own. Enumerated fields also pass their name table. The
    // strings are the keys used in templates, so renaming one changes the template format, while
    // renaming a field does not.
    static constexpr auto Properties() {
        return std::tuple_cat(
            Graphic::Properties(),
            std::tuple{Property("text", &Text::text_), Property("fontSize", &Text::fontSize_),
                       Property("fontStyle", &Text::fontStyle_, kFontStyleNames),
                       Property("lineSpacing", &Text::lineSpacing_),
                       Property("alignment", &Text::alignment_, kTextAnchorNames),
                       Property("horizontalOverflow", &Text::horizontalOverflow_, kHorizontalWrapNames),
                       Property("verticalOverflow", &Text::verticalOverflow_, kVerticalWrapNames),
                       Property("resizeTextForBestFit", &Text::resizeTextForBestFit_),
                       Property("resizeTextMinSize", &Text::resizeTextMinSize_),
                       Property("resizeTextMaxSize", &Text::resizeTextMaxSize_),
                       Property("outline", &Text::outline_)});
    }

private:
    std::string text_;
    // Initial values also act as template defaults where ReadProperties passes the field as its
    // fallback: a new label read without "fontSize" stays at 14.
    int fontSize_ = kDefaultFontSize;
    FontStyle fontStyle_ = FontStyle::Normal;
    // A factor, not a distance: 1 keeps the font's own line height and 1.5 adds half of it.
    float lineSpacing_ = 1.0F;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Truncate;
    bool resizeTextForBestFit_ = false;
    int resizeTextMinSize_ = kDefaultMinSize;
    int resizeTextMaxSize_ = kDefaultMaxSize;
    bool outline_ = false;
};

} // namespace plat::ui
