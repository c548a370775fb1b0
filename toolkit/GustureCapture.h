#pragma once

#include "platform/core/Component.h"
#include "platform/core/Delegate.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/ui/Property.h"

#include <array>
#include <string_view>
#include <tuple>
#include <utility>

namespace bingo {

enum class GustureDir { Hori = 0, Vert = 1 };

inline constexpr std::array<std::pair<std::string_view, GustureDir>, 2> kGustureDirNames{
    {{"Hori", GustureDir::Hori}, {"Vert", GustureDir::Vert}}};

// A swipe detector: a press on a UI node at or below any swipe component, and its release farther than
// missRate of the screen along dir, calls onGustureEnd with the signed distance in pixels (positive to
// the right or upward). Properties: "dir" ("Hori"), "missRate" (0.05).
class GustureCapture final : public plat::Component {
public:
    static constexpr const char* kTypeName = "GustureCapture";
    static constexpr float kDefaultMissRate = 0.05F;

    GustureDir dir = GustureDir::Hori;
    plat::Delegate<void(float)> onGustureEnd;
    float missRate = kDefaultMissRate;

    [[nodiscard]] bool isWaitPreeUp() const noexcept { return _isWaitPreeUp; }

    static constexpr auto Properties() {
        return std::tuple{plat::ui::Property("dir", &GustureCapture::dir, kGustureDirNames),
                          plat::ui::Property("missRate", &GustureCapture::missRate)};
    }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    [[nodiscard]] static bool PressLandsOnAGestureArea(plat::Vector2 position);
    [[nodiscard]] float Along(plat::Vector2 vector) const;

    plat::Vector3 _preeDowPos;
    bool _isWaitPreeUp = false;
    plat::Vector2 _screenSize;
};

} // namespace bingo
