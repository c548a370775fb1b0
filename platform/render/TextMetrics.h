#pragma once

#include <string_view>

namespace plat::render {

// Measures text in one font at one size; the layout works in whatever unit these are given in.
class TextMetrics {
public:
    virtual ~TextMetrics() = default;

    // The advance width of a run of UTF-8 text on one line.
    [[nodiscard]] virtual float Width(std::string_view text) const = 0;
    // The distance from one line's top to the next at line spacing 1.
    [[nodiscard]] virtual float LineHeight() const = 0;

protected:
    TextMetrics() = default;
    TextMetrics(const TextMetrics&) = default;
    TextMetrics& operator=(const TextMetrics&) = default;
};

} // namespace plat::render
