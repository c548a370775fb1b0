/*
 * Breaks text into lines, drops those that do not fit and positions the rest. The constructor
 * needs the order Break, Truncate, Place: Break judges fits() on the whole text before lines are
 * dropped, and Place aligns the block that is left. BestFitSize builds trial layouts and asks each
 * whether it fits. The box must be given in the same unit as the metrics.
 */
#include "platform/render/TextLayout.h"

#include <algorithm>
#include <cstddef>

namespace plat::render {

namespace {

// A line ending this little below the box still counts as inside it (rounding of the font's metrics).
constexpr float kFitTolerance = 0.01F;

// The byte length of the UTF-8 sequence that starts with lead (1 for a stray continuation byte).
std::size_t SequenceLength(unsigned char lead) {
    if (lead >= 0xF0U) {
        return 4;
    }
    if (lead >= 0xE0U) {
        return 3;
    }
    if (lead >= 0xC0U) {
        return 2;
    }
    return 1;
}

std::size_t NextCharacter(std::string_view text, std::size_t at) {
    // The clamp keeps a sequence cut short by the end of the text from reaching past it.
    return std::min(text.size(), at + SequenceLength(static_cast<unsigned char>(text[at])));
}

// Lines of one paragraph wrapped to width: greedy by words, a word wider than the width by characters.
class ParagraphWrapper {
public:
    ParagraphWrapper(const TextMetrics& metrics, float width, std::vector<TextLine>& lines)
        : metrics_(metrics), width_(width), lines_(lines) {}

    void Wrap(std::string_view paragraph) {
        std::size_t start = 0;
        while (true) {
            // Repeated or leading spaces give empty words here, and AddWord puts a space before
            // each following word, so the spaces survive within a line.
            const std::size_t space = paragraph.find(' ', start);
            AddWord(paragraph.substr(start, space == std::string_view::npos ? space : space - start));
            if (space == std::string_view::npos) {
                break;
            }
            start = space + 1;
        }
        // Runs for an empty paragraph too, so a blank line still takes up its place.
        Emit();
    }

private:
    void AddWord(std::string_view word) {
        if (!hasWord_) {
            PlaceWord(word);
            return;
        }
        // The joined line is measured whole, so the space counts towards the width. When it is too
        // wide, the space at the break is dropped.
        std::string candidate = line_ + ' ';
        candidate += word;
        if (const float width = metrics_.Width(candidate); width <= width_) {
            line_ = std::move(candidate);
            lineWidth_ = width;
            return;
        }
        Emit();
        PlaceWord(word);
    }

    // Starts a line with word, splitting off the leading parts that are wider than the width.
    void PlaceWord(std::string_view word) {
        hasWord_ = true;
        while (true) {
            const float width = metrics_.Width(word);
            if (width <= width_) {
                line_ = word;
                lineWidth_ = width;
                return;
            }
            const std::size_t cut = LongestFittingPrefix(word);
            if (cut == word.size()) { // a single character wider than the width
                line_ = word;
                lineWidth_ = width;
                return;
            }
            line_ = word.substr(0, cut);
            lineWidth_ = metrics_.Width(line_);
            word.remove_prefix(cut);
            Emit();
            // Emit has just cleared the flag, but the rest of the word is still to come. With
            // width 10 and 3 per character, "abcdefgh" emits "abc" and "def" and leaves "gh" open,
            // so the next word can join it.
            hasWord_ = true;
        }
    }

    // At least one character, so every step makes progress.
    [[nodiscard]] std::size_t LongestFittingPrefix(std::string_view word) const {
        std::size_t cut = NextCharacter(word, 0);
        for (std::size_t next = NextCharacter(word, cut);
             cut < word.size() && metrics_.Width(word.substr(0, next)) <= width_;
             next = NextCharacter(word, next)) {
            cut = next;
        }
        return cut;
    }

    void Emit() {
        lines_.push_back({std::move(line_), 0.0F, 0.0F, lineWidth_});
        line_.clear();
        lineWidth_ = 0.0F;
        hasWord_ = false;
    }

    const TextMetrics& metrics_;
    float width_;
    std::vector<TextLine>& lines_;
    std::string line_;
    float lineWidth_ = 0.0F;
    // Tells a line that holds an empty word from one without a word, which an empty line_ cannot;
    // leading spaces depend on it.
    bool hasWord_ = false;
};

} // namespace

TextLayout::TextLayout(std::string_view text, const TextMetrics& metrics, const Settings& settings)
    : lineHeight_(metrics.LineHeight()), lineAdvance_(metrics.LineHeight() * settings.lineSpacing) {
    Break(text, metrics, settings);
    Truncate(settings);
    Place(settings);
}

int TextLayout::BestFitSize(std::string_view text, const Settings& settings, int minSize, int maxSize,
                            const MetricsAt& metricsAt) {
    int best = minSize;
    for (int low = minSize, high = maxSize; low <= high;) {
        // Halving the range relies on larger sizes not fitting once a smaller one fails. From 10
        // to 40 it tries 25 and, if that fits, 33.
        const int size = low + (high - low) / 2;
        if (TextLayout(text, metricsAt(size), settings).fits()) {
            best = size;
            low = size + 1;
        } else {
            high = size - 1;
        }
    }
    return best;
}

void TextLayout::Break(std::string_view text, const TextMetrics& metrics, const Settings& settings) {
    const bool wrap = settings.horizontalOverflow == ui::Text::HorizontalWrapMode::Wrap;
    ParagraphWrapper wrapper(metrics, settings.box.x, lines_);
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find('\n', start);
        const std::string_view paragraph =
            text.substr(start, end == std::string_view::npos ? end : end - start);
        if (wrap) {
            wrapper.Wrap(paragraph);
        } else {
            lines_.push_back({std::string(paragraph), 0.0F, 0.0F, metrics.Width(paragraph)});
        }
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    // Even empty text has yielded one line by now, so max has an element and size() - 1 does not
    // wrap round.
    const auto widest = std::ranges::max(lines_, {}, &TextLine::width).width;
    // The last line counts with its height, not its advance: three lines of height 20 at spacing
    // 1.5 take 2 * 30 + 20 = 80.
    const float height = static_cast<float>(lines_.size() - 1) * lineAdvance_ + lineHeight_;
    fits_ = widest <= settings.box.x && height <= settings.box.y + kFitTolerance * lineHeight_;
}

void TextLayout::Truncate(const Settings& settings) {
    if (settings.verticalOverflow != ui::Text::VerticalWrapMode::Truncate) {
        return;
    }
    const float limit = settings.box.y + kFitTolerance * lineHeight_;
    std::size_t kept = 0;
    // In a box 60 high, two of those three lines stay, ending at 20 and 50. A box lower than one
    // line keeps none.
    while (kept < lines_.size() && static_cast<float>(kept) * lineAdvance_ + lineHeight_ <= limit) {
        ++kept;
    }
    lines_.resize(kept);
}

void TextLayout::Place(const Settings& settings) {
    if (lines_.empty()) {
        return;
    }
    const auto anchor = static_cast<int>(settings.alignment);
    // The anchor's value is read as a cell number, three to a row from the upper left: 5 is row 1,
    // column 2, the middle right.
    const int row = anchor / 3;
    const int column = anchor % 3;
    const float blockHeight = static_cast<float>(lines_.size() - 1) * lineAdvance_ + lineHeight_;
    const float top = (settings.box.y - blockHeight) * static_cast<float>(row) / 2.0F;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        TextLine& line = lines_[i];
        // In a box 100 wide, a line of 40 starts at 0, 30 or 60. A centred line of 120 starts at
        // -10, sticking out equally on both sides.
        line.x = (settings.box.x - line.width) * static_cast<float>(column) / 2.0F;
        line.y = top + static_cast<float>(i) * lineAdvance_;
    }
}

} // namespace plat::render
