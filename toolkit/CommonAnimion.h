#pragma once

#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

#include <cstdint>
#include <functional>
#include <string>

namespace bingo {

// Number labels that show a new value at once or count to it. The count is a value tween hosted on the
// label, and the label's default clip plays forward when the count begins. A label that is to count from
// its current text but shows no number counts from 0.
class CommonAnimion {
public:
    using IntFormat = std::function<std::string(std::int32_t)>;
    using FloatFormat = std::function<std::string(float)>;

    // startValue meaning "the number the label shows".
    static constexpr std::int32_t kFromLabel = -1;

    CommonAnimion() = delete;

    // Shows format(value), or value in decimal without a format; with isAnimation counts to it in time
    // seconds from startValue. Nothing without a label.
    static void UpdateIntText(const plat::Ref<plat::ui::Text>& text, std::int32_t value, bool isAnimation,
                              float time, IntFormat format = {}, std::int32_t startValue = kFromLabel);
    // The same for floats, always counting from the number the label shows.
    static void UpdateFloatText(const plat::Ref<plat::ui::Text>& text, float value, bool isAnimation,
                                float time, FloatFormat format = {});

    // The shortest decimal text that reads back as the value.
    [[nodiscard]] static std::string FloatText(float value);

private:
    static void PlayLabelClip(const plat::Ref<plat::ui::Text>& text);
};

} // namespace bingo
