#pragma once

#include "platform/ui/Graphic.h"
#include "platform/ui/TextAnchor.h"

#include <string>
#include <tuple>
#include <utility>

namespace plat::ui {

// A text label. Properties: those of Graphic, "text" (""), "fontSize" (14), "alignment" (a TextAnchor
// name, UpperLeft), "outline" (false: drawn with a dark outline when true).
class Text final : public Graphic {
public:
    static constexpr int kDefaultFontSize = 14;

    [[nodiscard]] const std::string& text() const noexcept { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    [[nodiscard]] int fontSize() const noexcept { return fontSize_; }
    void SetFontSize(int size) noexcept { fontSize_ = size; }
    [[nodiscard]] TextAnchor alignment() const noexcept { return alignment_; }
    void SetAlignment(TextAnchor alignment) noexcept { alignment_ = alignment; }
    [[nodiscard]] bool outline() const noexcept { return outline_; }
    void SetOutline(bool outline) noexcept { outline_ = outline; }

    static constexpr auto Properties() {
        return std::tuple_cat(Graphic::Properties(),
                              std::tuple{Property("text", &Text::text_),
                                         Property("fontSize", &Text::fontSize_),
                                         Property("alignment", &Text::alignment_, kTextAnchorNames),
                                         Property("outline", &Text::outline_)});
    }

private:
    std::string text_;
    int fontSize_ = kDefaultFontSize;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool outline_ = false;
};

} // namespace plat::ui
