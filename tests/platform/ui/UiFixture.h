/*
 * Prepares common ground for the UI tests: a headless world, a temporary assets folder that the
 * platform is pointed to, and helpers that write files, build laid-out nodes and run frames. The
 * constructor sets the folder, so a test writes its assets first and loads them afterwards by
 * relative name. Comparisons share one tolerance and frames one length.
 */
#pragma once

#include "platform/core/Color.h"
#include "platform/core/HeadlessDriver.h"
#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/io/AppPaths.h"
#include "platform/io/FileSystem.h"
#include "platform/io/Resources.h"
#include "platform/io/Texture.h"
#include "platform/testing/ConsoleCapture.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/HeadlessWorld.h"
#include "tests/support/TemporaryDirectory.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace plat::ui::test {

// An eighth of a second has an exact binary form, so adding up frame times brings in no rounding
// error.
inline constexpr double kFrame = 0.125;
inline constexpr float kTolerance = 1e-4F;

// The type of actual selects this overload or the one for Rect, which lets callers write expected
// as a bare brace list.
inline void ExpectNear(Vector2 actual, Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance);
    EXPECT_NEAR(actual.y, expected.y, kTolerance);
}

inline void ExpectNear(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance);
    EXPECT_NEAR(actual.y, expected.y, kTolerance);
    EXPECT_NEAR(actual.width, expected.width, kTolerance);
    EXPECT_NEAR(actual.height, expected.height, kTolerance);
}

// A solid-colour picture of that size.
inline std::shared_ptr<Texture> SolidTexture(int width, int height, Color colour) {
    constexpr float kChannelMax = 255.0F;
    std::vector<std::uint8_t> pixels;
    // Four bytes a pixel, in the order red, green, blue, alpha: 32 by 16 gives 2048 bytes.
    for (int index = 0; index < width * height; ++index) {
        for (const float channel : {colour.r, colour.g, colour.b, colour.a}) {
            // Channels must lie within 0 to 1, as a larger product would not fit the byte. The
            // cast drops fractions: 0.5 gives 127.5 and is stored as 127.
            pixels.push_back(static_cast<std::uint8_t>(channel * kChannelMax));
        }
    }
    return std::make_shared<Texture>("solid", width, height, std::move(pixels));
}

// The headless world with a packaged assets folder of its own.
class UiFixture : public plat::test::HeadlessWorld {
protected:
    UiFixture() { AppPaths::SetStreamingAssetsPath(assets.Path()); }

    // ASSERT macros return from the enclosing void function, so a failed write ends this helper
    // but not the test that called it.
    void WriteAsset(const std::string& relativePath, std::string_view content) const {
        const auto file = assets.Path() / relativePath;
        ASSERT_TRUE(FileSystem::CreateDirectories(file.parent_path()).IsOk());
        ASSERT_TRUE(FileSystem::WriteAtomically(file, content).IsOk());
    }

    void WritePicture(const std::string& relativePath, const Texture& picture) const {
        const auto png = picture.EncodePng();
        ASSERT_TRUE(png.has_value());
        WriteAsset(relativePath, std::string(png->begin(), png->end()));
    }

    // A node with a rect transform laid out as given.
    Ref<Node> MakeRectNode(std::string name, const Ref<Node>& parent, const RectLayout& layout) {
        Ref<Node> node = world.CreateNode(std::move(name), parent);
        node->AddComponent<RectTransform>()->Apply(layout);
        return node;
    }

    void RunFrames(int count) { frames.RunFrames(count, kFrame); }

    // Short names for the singleton and for two members of the base class, not objects of their
    // own.
    World& world = World::Instance();
    HeadlessDriver& frames = driver_;
    ConsoleCapture& console = console_;
    plat::test::TemporaryDirectory assets;
};

} // namespace plat::ui::test
