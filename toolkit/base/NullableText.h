#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace bingo {

// Raised when the text of a null NullableText is asked for.
class NullTextError : public std::logic_error {
public:
    NullTextError();
};

// A text that may be null, as distinct from empty. The text is reached only through checked accessors, so a
// null value can never be read by accident: Value() throws, ValueOr() falls back.
class NullableText {
public:
    NullableText() = default;
    // Implicit on purpose: every text is a non-null NullableText.
    NullableText(std::string text) : text_(std::move(text)) {}
    NullableText(std::string_view text) : text_(std::in_place, text) {}
    // A null C string gives a null text.
    NullableText(const char* text);

    [[nodiscard]] bool IsNull() const { return !text_.has_value(); }
    [[nodiscard]] const std::string& Value() const;
    [[nodiscard]] std::string ValueOr(std::string_view fallback) const;

    bool operator==(const NullableText&) const = default;

private:
    std::optional<std::string> text_;
};

} // namespace bingo
