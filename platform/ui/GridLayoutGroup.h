#pragma once

#include "platform/core/Component.h"
#include "platform/core/Vector2.h"
#include "platform/ui/Property.h"
#include "platform/ui/Rect.h"
#include "platform/ui/RectOffset.h"
#include "platform/ui/TextAnchor.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace plat::ui {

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

    using Padding = RectOffset;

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

    static constexpr std::array<std::pair<std::string_view, Corner>, 4> kCornerNames{{
        {"UpperLeft", Corner::UpperLeft},
        {"UpperRight", Corner::UpperRight},
        {"LowerLeft", Corner::LowerLeft},
        {"LowerRight", Corner::LowerRight},
    }};
    static constexpr std::array<std::pair<std::string_view, Axis>, 2> kAxisNames{{
        {"Horizontal", Axis::Horizontal},
        {"Vertical", Axis::Vertical},
    }};
    static constexpr std::array<std::pair<std::string_view, Constraint>, 3> kConstraintNames{{
        {"Flexible", Constraint::Flexible},
        {"FixedColumnCount", Constraint::FixedColumnCount},
        {"FixedRowCount", Constraint::FixedRowCount},
    }};

    [[nodiscard]] const Settings& settings() const noexcept { return settings_; }
    void SetSettings(const Settings& settings) { settings_ = settings; }
    void SetCellSize(Vector2 size) { settings_.cellSize = size; }
    void SetSpacing(Vector2 spacing) { settings_.spacing = spacing; }
    void SetChildAlignment(TextAnchor alignment) { settings_.childAlignment = alignment; }
    void SetConstraint(Constraint constraint, int count);

    void ApplyLayout();

    static constexpr auto Properties() {
        return std::tuple{
            Property("padding", &GridLayoutGroup::settings_, &Settings::padding),
            Property("cellSize", &GridLayoutGroup::settings_, &Settings::cellSize),
            Property("spacing", &GridLayoutGroup::settings_, &Settings::spacing),
            Property("startCorner", &GridLayoutGroup::settings_, &Settings::startCorner, kCornerNames),
            Property("startAxis", &GridLayoutGroup::settings_, &Settings::startAxis, kAxisNames),
            Property("childAlignment", &GridLayoutGroup::settings_, &Settings::childAlignment,
                     kTextAnchorNames),
            Property("constraint", &GridLayoutGroup::settings_, &Settings::constraint, kConstraintNames),
            Property("constraintCount", &GridLayoutGroup::settings_, &Settings::constraintCount).AtLeast(1)};
    }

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
