/*
 * Writes numbers into text labels, either at once or by counting towards them. Both update methods
 * take one path: without a label they return, without animation they write the value directly, and
 * otherwise they give SampleTweenVaule a callback that writes each intermediate value, then start
 * the label's clip. No state is kept between calls; the start of a count can be read back from the
 * label's own text.
 */
#include "toolkit/CommonAnimion.h"

#include "platform/anim/Animation.h"
#include "platform/core/Node.h"
#include "toolkit/AnimationExtent.h"
#include "toolkit/SampleTweenVaule.h"
#include "toolkit/base/ParseNumber.h"

#include <array>
#include <charconv>
#include <utility>

namespace bingo {
namespace {

constexpr float kClipSpeed = 1.0F;
// Enough for the shortest form of any float.
constexpr std::size_t kFloatTextCapacity = 32;

// An empty std::function tests false and would throw if called, so plain takes its place.
template <class Number, class Format>
[[nodiscard]] std::string Show(Number value, const Format& format, std::string (*plain)(Number)) {
    return format ? format(value) : plain(value);
}

[[nodiscard]] std::string IntText(std::int32_t value) {
    return std::to_string(value);
}

} // namespace

std::string CommonAnimion::FloatText(float value) {
    std::array<char, kFloatTextCapacity> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    // to_chars writes no terminating zero, so the string's length comes from end.
    return error == std::errc{} ? std::string(buffer.data(), end) : std::string{};
}

void CommonAnimion::UpdateIntText(const plat::Ref<plat::ui::Text>& text, std::int32_t value, bool isAnimation,
                                  float time, IntFormat format, std::int32_t startValue) {
    if (!text) {
        return;
    }
    if (!isAnimation) {
        text->SetText(Show(value, format, &IntText));
        return;
    }
    // Passing -1 reads the label: with "40" shown and a value of 100, the count runs from 40 to
    // 100.
    const std::int32_t start =
        startValue == kFromLabel ? ParseNumber<std::int32_t>(text->text()).value_or(0) : startValue;
    SampleTweenVaule::IntTween(text, start, value, time,
                               [text, format = std::move(format)](std::int32_t shown) {
                                   // The callback holds its own reference and format, because it
                                   // can run after this call has returned.
                                   if (text) {
                                       text->SetText(Show(shown, format, &IntText));
                                   }
                               });
    PlayLabelClip(text);
}

void CommonAnimion::UpdateFloatText(const plat::Ref<plat::ui::Text>& text, float value, bool isAnimation,
                                    float time, FloatFormat format) {
    if (!text) {
        return;
    }
    if (!isAnimation) {
        text->SetText(Show(value, format, &FloatText));
        return;
    }
    const auto start = static_cast<float>(ParseNumber<double>(text->text()).value_or(0.0));
    SampleTweenVaule::FloatTween(text, start, value, time, [text, format = std::move(format)](float shown) {
        if (text) {
            text->SetText(Show(shown, format, &FloatText));
        }
    });
    PlayLabelClip(text);
}

void CommonAnimion::PlayLabelClip(const plat::Ref<plat::ui::Text>& text) {
    AnimationExtent::OrderPlay(text->node()->GetComponent<plat::anim::Animation>(), {}, kClipSpeed);
}

} // namespace bingo
