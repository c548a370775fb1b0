#pragma once

#include <array>
#include <string_view>

namespace bingo {

// The type words of the table description that name a base value rather than a row class.
class SampleCodeTools {
public:
    SampleCodeTools() = delete;

    static constexpr std::array<std::string_view, 9> baseComnonTypes{
        "float", "double", "char", "byte", "short", "int", "long", "string", "enum"};

    [[nodiscard]] static bool IsBaseType(std::string_view type);
};

} // namespace bingo
