#pragma once

#include "platform/core/Color.h"
#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/io/Texture.h"
#include "platform/testing/ScreenDrawing.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LineDrawing.h"
#include "platform/ui/Template.h"
#include "tests/support/HeadlessWorld.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace plat::render::test {

// Per channel, in steps of 255.
inline constexpr float kChannelTolerance = 2.0F;

inline std::uint8_t Step(float channel) {
    return static_cast<std::uint8_t>(std::lround(channel * 255.0F));
}

inline ::testing::AssertionResult SameColour(Color actual, Color expected) {
    for (const auto& [have, want] : {std::pair{actual.r, expected.r}, std::pair{actual.g, expected.g},
                                     std::pair{actual.b, expected.b}}) {
        if (std::abs(have - want) * 255.0F > kChannelTolerance) {
            return ::testing::AssertionFailure()
                   << "colour (" << int{Step(actual.r)} << ", " << int{Step(actual.g)} << ", "
                   << int{Step(actual.b)} << "), expected (" << int{Step(expected.r)} << ", "
                   << int{Step(expected.g)} << ", " << int{Step(expected.b)} << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

// A picture whose pixel colours come from a function of the pixel (origin top-left).
template <class Paint>
std::shared_ptr<Texture> PaintedTexture(int width, int height, Paint paint) {
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Color colour = paint(x, y);
            for (const float channel : {colour.r, colour.g, colour.b, colour.a}) {
                pixels.push_back(Step(channel));
            }
        }
    }
    return std::make_shared<Texture>("painted", width, height, std::move(pixels));
}

inline constexpr Color kRed{1.0F, 0.0F, 0.0F, 1.0F};
inline constexpr Color kGreen{0.0F, 1.0F, 0.0F, 1.0F};
inline constexpr Color kBlue{0.0F, 0.0F, 1.0F, 1.0F};
inline constexpr Color kYellow{1.0F, 1.0F, 0.0F, 1.0F};
inline constexpr Color kBackground = plat::test::ScreenDrawing::kClearColor;

// The scene's canvas, fixture templates shown under its UIRoot, and the offscreen drawing of the world.
// At the default target size one design unit is one pixel: design point (x, y) from the canvas centre
// is pixel (567 + x, 375 - y).
class RenderFixture : public plat::test::HeadlessWorld {
protected:
    RenderFixture() : canvas(ui::Canvas::CreateSceneCanvas()) {}

    // A full-screen template root holding the children (a JSON list of nodes), copied under UIRoot.
    Ref<Node> Show(std::string_view childrenJson, const Ref<Node>& parent = {}) {
        const std::string json = R"({"name": "Fixture", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1],
            "sizeDelta": [0, 0]}, "children": )" +
                                 std::string(childrenJson) + "}";
        const auto fixture = ui::Template::FromJson(json, "Fixture");
        return fixture->Instantiate(parent ? parent : canvas->Find(ui::Canvas::kUIRootName));
    }

    // A node's pixel at the default size from its design point.
    [[nodiscard]] static Color PixelAtDesign(plat::test::ScreenDrawing& drawing, float x, float y) {
        return drawing.PixelAt(static_cast<int>(std::floor(567.0F + x)),
                               static_cast<int>(std::floor(375.0F - y)));
    }

    Ref<Node> canvas;
    plat::test::ScreenDrawing screen;
};

// An image child JSON: a square of the size with its lower-left corner at (x, y) from the parent's
// lower-left corner, in the colour, with extra image properties (a JSON object's members, or nothing).
inline std::string ImageNode(std::string_view name, float x, float y, float width, float height,
                             std::string_view colour, std::string_view extra = {}) {
    std::string node =
        R"({"name": ")" + std::string(name) +
        R"(", "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [)" +
        std::to_string(width) + ", " + std::to_string(height) + R"(], "anchoredPosition": [)" +
        std::to_string(x) + ", " + std::to_string(y) +
        R"(]}, "components": [{"type": "Image", "properties": {"color": ")" + std::string(colour) + "\"";
    if (!extra.empty()) {
        node += ", " + std::string(extra);
    }
    return node + "}}]}";
}

} // namespace plat::render::test
