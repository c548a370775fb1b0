#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector2.h"
#include "platform/ui/Property.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIEvent.h"

#include <optional>
#include <tuple>
#include <utility>

namespace plat::ui {

// A scroll view: a content rectangle moved inside a viewport. The normalized position tells where the
// content is, per axis from 0 (left or bottom edge of the content at the viewport's) to 1 (right or top
// edge); a content no larger than the viewport reads 0, or 1 when it sits past the viewport's start. The
// value-changed listeners get the normalized position when it is set and, once per frame, when the
// content was moved by other code. Properties: "content" and "viewport" (paths; no viewport means this
// node's own rectangle), "horizontal" (true), "vertical" (true).
class ScrollRect final : public Component {
public:
    [[nodiscard]] const Ref<RectTransform>& content() const noexcept { return content_; }
    void SetContent(Ref<RectTransform> content);
    [[nodiscard]] const Ref<RectTransform>& viewport() const noexcept { return viewport_; }
    void SetViewport(Ref<RectTransform> viewport) { viewport_ = std::move(viewport); }
    [[nodiscard]] bool horizontal() const noexcept { return horizontal_; }
    void SetHorizontal(bool horizontal) noexcept { horizontal_ = horizontal; }
    [[nodiscard]] bool vertical() const noexcept { return vertical_; }
    void SetVertical(bool vertical) noexcept { vertical_ = vertical; }

    // Zero without a content.
    [[nodiscard]] Vector2 normalizedPosition() const;
    // Moves the content; nothing without one.
    void SetNormalizedPosition(Vector2 position);
    [[nodiscard]] float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float position);
    [[nodiscard]] float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float position);

    [[nodiscard]] UIEvent<Vector2>& onValueChanged() noexcept { return onValueChanged_; }

    static constexpr auto Properties() {
        return std::tuple{Property("content", &ScrollRect::content_, &ScrollRect::SetContent),
                          Property("viewport", &ScrollRect::viewport_),
                          Property("horizontal", &ScrollRect::horizontal_),
                          Property("vertical", &ScrollRect::vertical_)};
    }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    struct Bounds {
        Vector2 min;
        Vector2 max;
    };

    [[nodiscard]] Ref<RectTransform> ViewRect() const;
    // The content's rectangle in the viewport's space.
    [[nodiscard]] Bounds ContentBounds() const;
    [[nodiscard]] static float NormalizedAlong(float viewMin, float viewSize, float contentMin,
                                               float contentSize);
    void MoveContentAlong(int axis, float position);

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    bool horizontal_ = true;
    bool vertical_ = true;
    std::optional<Vector3> reportedContentPosition_;
    UIEvent<Vector2> onValueChanged_;
};

} // namespace plat::ui
