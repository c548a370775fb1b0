#pragma once

#include "platform/ui/Graphic.h"
#include "platform/ui/TextAnchor.h"

#include <string>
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

    void ReadProperties(const TemplateProperties& properties);
    void CopyProperties(const Text& source, const CopyContext& context);

private:
    std::string text_;
    int fontSize_ = kDefaultFontSize;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool outline_ = false;
};

} // namespace plat::ui
