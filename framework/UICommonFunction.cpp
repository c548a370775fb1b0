/*
 * Runs a number count in a text label by turning a zero-to-one tween into interpolated integers
 * written as text.
 */
#include "framework/UICommonFunction.h"

#include "toolkit/SampleTweenVaule.h"
#include "toolkit/base/CommonTools.h"

namespace bingo {

void UICommonFunction::LerpNumberText(const plat::Ref<plat::ui::Text>& text, std::int64_t start,
                                      std::int64_t end, float time, const Formatter& format,
                                      const std::function<void()>& callback) {
    if (!text) {
        return;
    }
    SampleTweenVaule::Float0To1Tween(
        text, time,
        [text, start, end, format](float fraction) {
            // Each step works from the original start and end, so rounding errors do not build up
            // from one step to the next.
            const std::int64_t value = CommonTools::LerpLong(start, end, fraction);
            text->SetText(format ? format(value) : std::to_string(value));
        },
        callback);
}

} // namespace bingo
