#pragma once

#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

#include <cstdint>
#include <functional>
#include <string>

namespace bingo {

// A counting number in a text label.
class UICommonFunction {
public:
    using Formatter = std::function<std::string(std::int64_t)>;

    UICommonFunction() = delete;

    // Counts the label from start to end over time seconds (a value tween on the label), writing each value
    // through format, or as plain decimal without one; callback runs when the count ends. Nothing at all
    // without a label.
    static void LerpNumberText(const plat::Ref<plat::ui::Text>& text, std::int64_t start, std::int64_t end,
                               float time, const Formatter& format = {},
                               const std::function<void()>& callback = {});
};

} // namespace bingo
