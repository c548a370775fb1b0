/*
 * Paints an image with a colour computed afresh each frame from the game time since m_StartTime,
 * so the frame rate does not change the length of a run. Start records the image, its colour and
 * the time; Update paints the blend and, at fraction 1, lets EndRun restart or remove the
 * component. ColorTo and Destroy are the entry points for other code and find the component
 * through its node.
 */
#include "toolkit/ColorAnimation.h"

#include "platform/core/Time.h"
#include "platform/core/World.h"

#include <algorithm>
#include <utility>

namespace bingo {
namespace {

[[nodiscard]] plat::Color Blend(const plat::Color& from, const plat::Color& to, float fraction) {
    const auto mix = [fraction](float a, float b) { return a + (b - a) * fraction; };
    return {mix(from.r, to.r), mix(from.g, to.g), mix(from.b, to.b), mix(from.a, to.a)};
}

} // namespace

void ColorAnimation::Start() {
    m_Image = node()->GetComponent<plat::ui::Image>();
    if (!m_Image) {
        RemoveSelf();
        return;
    }
    m_StartTime = plat::Time::time();
    m_ImageColor = m_Image->color();
}

void ColorAnimation::Update() {
    if (!m_Image) {
        return;
    }
    const float fraction = RunFraction();
    m_Image->SetColor(Blend(startColor, endColor, fraction));
    if (fraction >= 1.0F) {
        EndRun();
    }
}

float ColorAnimation::RunFraction() const {
    // Also keeps the division below from dividing by zero.
    if (time <= 0.0F) {
        return 1.0F;
    }
    const double elapsed = plat::Time::time() - m_StartTime;
    // The clamp makes a frame that lands past the end show exactly endColor. The division is done
    // in double and narrowed afterwards, which keeps short steps exact when the game time is
    // large.
    return std::clamp(static_cast<float>(elapsed / time), 0.0F, 1.0F);
}

void ColorAnimation::EndRun() {
    if (time <= 0.0F && loopType != LoopType::None) {
        // A loop without time would swap or reset the colour every frame.
        return;
    }
    switch (loopType) {
    case LoopType::PingPong:
        // Swaps the public fields themselves, so after an odd number of runs startColor and
        // endColor read back exchanged.
        std::swap(startColor, endColor);
        break;
    case LoopType::Reset:
        // Replaces the end colour that Update set just before in the same frame.
        m_Image->SetColor(startColor);
        break;
    case LoopType::None:
        RemoveSelf();
        return;
    }
    // The next run counts from now, not from the planned end: a 1 s run noticed at 1.02 s restarts
    // at 1.02 s.
    m_StartTime = plat::Time::time();
}

void ColorAnimation::SetInfor(plat::Color color, float colorTime, LoopType type) {
    // startColor and m_StartTime stay as they are, so a run under way goes on with the new values:
    // 1 s into a 2 s run, a new time of 4 moves the fraction from 0.5 back to 0.25.
    endColor = color;
    time = colorTime;
    loopType = type;
}

void ColorAnimation::Cover() {
    // Before Start there is no image and no remembered colour, so nothing is painted.
    if (m_Image) {
        m_Image->SetColor(m_ImageColor);
    }
}

void ColorAnimation::Destroy(const plat::Ref<plat::Node>& target, bool isCover) {
    if (!target) {
        return;
    }
    if (const auto animation = target->GetComponent<ColorAnimation>()) {
        if (isCover) {
            animation->Cover();
        }
        animation->RemoveSelf();
    }
}

void ColorAnimation::ColorTo(const plat::Ref<plat::Node>& target, plat::Color color, float colorTime,
                             LoopType type) {
    if (colorTime <= 0.0F || !target) {
        return;
    }
    // An existing component is reused, so repeated calls do not leave several animations painting
    // one image.
    auto animation = target->GetComponent<ColorAnimation>();
    if (!animation) {
        animation = target->AddComponent<ColorAnimation>();
    }
    animation->SetInfor(color, colorTime, type);
}

void ColorAnimation::RemoveSelf() {
    plat::World::Instance().Destroy(plat::Ref<plat::Object>(plat::RefOf(*this)));
}

} // namespace bingo
