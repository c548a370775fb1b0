#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/UIEvent.h"
#include "toolkit/SpriteAnimaiton.h"

#include <vector>

namespace plat::ui {
class CopyContext;
class TemplateProperties;
} // namespace plat::ui

namespace bingo {

// Gives the SpriteAnimaiton beside it its frame events when it starts: one event per 1-based frame
// number, the first entry of a number winning. Template properties: "frameEvents", a list of
// {"frame": n}; code binds the listeners.
class SpriteAnimtionEvents final : public plat::Component {
public:
    static constexpr const char* kTypeName = "SpriteAnimtionEvents";

    struct FrameEvent {
        int frame = 0;
        SpriteAnimaiton::FrameEvent frameEvent;
    };

    std::vector<FrameEvent> frameEvents;

    [[nodiscard]] const plat::Ref<SpriteAnimaiton>& spriteAnimation() const noexcept {
        return spriteAnimation_;
    }

    // Frame numbers only: the listeners are bound by code.
    void ReadProperties(const plat::ui::TemplateProperties& properties);
    void CopyProperties(const SpriteAnimtionEvents& source, const plat::ui::CopyContext& context);

protected:
    void Start() override;

private:
    plat::Ref<SpriteAnimaiton> spriteAnimation_;
};

} // namespace bingo
