#include "toolkit/ColorAnimation.h"

#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/ui/CopyContext.h"
#include "platform/ui/TemplateProperties.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

namespace bingo {
namespace {

constexpr std::array<std::pair<std::string_view, ColorAnimation::LoopType>, 3> kLoopTypeNames{{
    {"PingPong", ColorAnimation::LoopType::PingPong},
    {"Reset", ColorAnimation::LoopType::Reset},
    {"None", ColorAnimation::LoopType::None},
}};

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
    if (time <= 0.0F) {
        return 1.0F;
    }
    const double elapsed = plat::Time::time() - m_StartTime;
    return std::clamp(static_cast<float>(elapsed / time), 0.0F, 1.0F);
}

void ColorAnimation::EndRun() {
    switch (loopType) {
    case LoopType::PingPong:
        std::swap(startColor, endColor);
        break;
    case LoopType::Reset:
        m_Image->SetColor(startColor);
        break;
    case LoopType::None:
        RemoveSelf();
        return;
    }
    m_StartTime = plat::Time::time();
}

void ColorAnimation::SetInfor(plat::Color color, float colorTime, LoopType type) {
    endColor = color;
    time = colorTime;
    loopType = type;
}

void ColorAnimation::Cover() {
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
    auto animation = target->GetComponent<ColorAnimation>();
    if (!animation) {
        animation = target->AddComponent<ColorAnimation>();
    }
    animation->SetInfor(color, colorTime, type);
}

void ColorAnimation::RemoveSelf() {
    plat::World::Instance().Destroy(plat::Ref<plat::Object>(plat::RefOf(*this)));
}

void ColorAnimation::ReadProperties(const plat::ui::TemplateProperties& properties) {
    startColor = properties.Colour("startColor", startColor);
    endColor = properties.Colour("endColor", endColor);
    time = properties.Float("time", time);
    loopType = properties.Enum<LoopType>("loopType", kLoopTypeNames, loopType);
}

void ColorAnimation::CopyProperties(const ColorAnimation& source, const plat::ui::CopyContext& /*context*/) {
    startColor = source.startColor;
    endColor = source.endColor;
    time = source.time;
    loopType = source.loopType;
}

} // namespace bingo
