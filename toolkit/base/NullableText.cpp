/*
 * Handles null at the edges of NullableText.
 */
#include "toolkit/base/NullableText.h"

namespace bingo {

NullTextError::NullTextError() : std::logic_error("the text is null") {}

NullableText::NullableText(const char* text) {
    // Constructing a std::string from a null pointer is undefined behaviour.
    if (text != nullptr) {
        text_.emplace(text);
    }
}

const std::string& NullableText::Value() const {
    if (!text_) {
        throw NullTextError();
    }
    // The reference points into this object and must not outlive it.
    return *text_;
}

std::string NullableText::ValueOr(std::string_view fallback) const {
    return text_ ? *text_ : std::string(fallback);
}

} // namespace bingo
