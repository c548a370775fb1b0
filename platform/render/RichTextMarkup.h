#pragma once

#include <string>
#include <string_view>

namespace plat::render {

// A label's text as drawn: the rich-text tags that labels carry (<b>, <i>, <size=N>, <color=#RRGGBB[AA]>,
// <color='name'> and their closing tags) removed, the text between them kept. Any other '<' is text.
[[nodiscard]] std::string VisibleText(std::string_view markup);

} // namespace plat::render
