#pragma once

#include "platform/core/Component.h"
#include "platform/core/Vector2.h"
#include "platform/ui/Rect.h"
#include "platform/ui/TextAnchor.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace plat::ui {

class CopyContext;
class TemplateProperties;

// Places the active children that have a rect transform in a grid of equal cells, in child order. The
// layout is applied once per frame when the children, the settings or the rectangle changed, and at
// once by ApplyLayout. Each placed child is anchored to the container's upper-left corner and sized to
// the cell. Properties: "padding" ([left, right, top, bottom], 0), "cellSize" ([100, 100]), "spacing"
// ([0, 0]), "startCorner" (UpperLeft, UpperRight, LowerLeft, LowerRight), "startAxis" (Horizontal,
// Vertical), "childAlignment" (a TextAnchor name, UpperLeft), "constraint" (Flexible, FixedColumnCount,
// FixedRowCount), "constraintCount" (2).
class GridLayoutGroup final : public Component {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    struct Padding {
        int left = 0;
        int right = 0;
        int top = 0;
        int bottom = 0;
        friend bool operator==(const Padding&, const Padding&) = default;
    };

    struct Settings {
        Padding padding;
        Vector2 cellSize{100.0F, 100.0F};
        Vector2 spacing;
        Corner startCorner = Corner::UpperLeft;
        Axis startAxis = Axis::Horizontal;
        TextAnchor childAlignment = TextAnchor::UpperLeft;
        Constraint constraint = Constraint::Flexible;
        int constraintCount = 2;
        friend bool operator==(const Settings&, const Settings&) = default;
    };

    [[nodiscard]] const Settings& settings() const noexcept { return settings_; }
    void SetSettings(const Settings& settings) { settings_ = settings; }
    void SetCellSize(Vector2 size) { settings_.cellSize = size; }
    void SetSpacing(Vector2 spacing) { settings_.spacing = spacing; }
    void SetChildAlignment(TextAnchor alignment) { settings_.childAlignment = alignment; }
    void SetConstraint(Constraint constraint, int count);

    void ApplyLayout();

    void ReadProperties(const TemplateProperties& properties);
    void CopyProperties(const GridLayoutGroup& source, const CopyContext& context);

protected:
    void Update() override;

private:
    // What the last layout was made from.
    struct Snapshot {
        std::vector<std::uint64_t> children;
        Settings settings;
        Rect rect;
        friend bool operator==(const Snapshot&, const Snapshot&) = default;
    };

    [[nodiscard]] Snapshot TakeSnapshot() const;

    Settings settings_;
    std::optional<Snapshot> laidOut_;
};

} // namespace plat::ui
