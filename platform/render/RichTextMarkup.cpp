/*
 * Copies a label's text while leaving out the known tags: it scans from one '<' to the next, skips
 * a tag it recognises and keeps any other '<' as text. Tags are not paired up, so a lone closing
 * tag is removed as well.
 */
#include "platform/render/RichTextMarkup.h"

#include <array>

namespace plat::render {
namespace {

struct TagName {
    std::string_view name;
    bool takesValue; // opened as <name=value>
};
constexpr std::array<TagName, 4> kTags{{{"b", false}, {"i", false}, {"size", true}, {"color", true}}};

// Whether the text inside '<' and '>' is a tag the labels draw as markup.
bool IsMarkup(std::string_view tag) {
    const bool closing = tag.starts_with('/');
    if (closing) {
        tag.remove_prefix(1);
    }
    for (const TagName& known : kTags) {
        // A closing tag is the bare name, while an opening value tag needs at least one character
        // after '=', so "size=" stays text.
        if (closing || !known.takesValue) {
            if (tag == known.name) {
                return true;
            }
        } else if (tag.size() > known.name.size() + 1 && tag.starts_with(known.name) &&
                   tag[known.name.size()] == '=') {
            return true;
        }
    }
    return false;
}

} // namespace

std::string VisibleText(std::string_view markup) {
    std::string visible;
    visible.reserve(markup.size());
    std::size_t at = 0;
    while (at < markup.size()) {
        const std::size_t open = markup.find('<', at);
        if (open == std::string_view::npos) {
            visible.append(markup.substr(at));
            break;
        }
        visible.append(markup.substr(at, open - at));
        const std::size_t close = markup.find('>', open + 1);
        if (close != std::string_view::npos && IsMarkup(markup.substr(open + 1, close - open - 1))) {
            at = close + 1;
        } else {
            // Just the '<' is kept and the scan resumes right behind it, so a tag inside the
            // rejected stretch is still found: "<<b>" gives "<".
            visible.push_back('<');
            at = open + 1;
        }
    }
    return visible;
}

} // namespace plat::render
