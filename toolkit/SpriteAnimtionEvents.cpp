/*
 * Turns a list of frame numbers into the frame events of the animation on the same node. Reading
 * or copying fills the list with fresh events; Start then builds a map from it, so entries added
 * after Start do not reach the animation.
 */
#include "toolkit/SpriteAnimtionEvents.h"

#include "platform/core/Node.h"
#include "platform/ui/CopyContext.h"
#include "platform/ui/TemplateError.h"
#include "platform/ui/TemplateProperties.h"

#include <map>
#include <nlohmann/json.hpp>
#include <utility>

namespace bingo {
namespace {

constexpr const char* kFrameEventsKey = "frameEvents";
constexpr const char* kFrameKey = "frame";

} // namespace

void SpriteAnimtionEvents::Start() {
    spriteAnimation_ = node()->GetComponent<SpriteAnimaiton>();
    if (!spriteAnimation_ || frameEvents.empty()) {
        return;
    }
    std::map<int, SpriteAnimaiton::FrameEvent> byFrame;
    for (const FrameEvent& entry : frameEvents) {
        // emplace leaves an existing key alone: frames 3, 5, 3 give two events, and the third
        // entry is dropped.
        byFrame.emplace(entry.frame, entry.frameEvent);
    }
    // Replaces the whole map, so events set on the animation earlier are lost; an empty list
    // returns above and keeps them.
    spriteAnimation_->frameEvents = std::move(byFrame);
}

void SpriteAnimtionEvents::ReadProperties(const plat::ui::TemplateProperties& properties) {
    if (!properties.Has(kFrameEventsKey)) {
        return;
    }
    const nlohmann::json& entries = properties.values().at(kFrameEventsKey);
    if (!entries.is_array()) {
        throw plat::ui::TemplateError("\"frameEvents\": a list of {\"frame\": n} is expected");
    }
    // Cleared only after the list check; a bad entry further on throws with the entries before it
    // already stored.
    frameEvents.clear();
    for (const nlohmann::json& entry : entries) {
        if (!entry.is_object() || !entry.contains(kFrameKey) || !entry.at(kFrameKey).is_number_integer()) {
            throw plat::ui::TemplateError("\"frameEvents\": every entry needs an integer \"frame\"");
        }
        frameEvents.push_back(FrameEvent{entry.at(kFrameKey).get<int>(), {}});
    }
}

void SpriteAnimtionEvents::CopyProperties(const SpriteAnimtionEvents& source,
                                          const plat::ui::CopyContext& /*context*/) {
    frameEvents.clear();
    for (const FrameEvent& entry : source.frameEvents) {
        frameEvents.push_back(FrameEvent{entry.frame, {}});
    }
}

} // namespace bingo
