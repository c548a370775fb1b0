#pragma once

#include "platform/core/HeadlessDriver.h"
#include "platform/core/Node.h"
#include "platform/core/Ref.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/io/Sprite.h"
#include "platform/io/Texture.h"
#include "platform/testing/ConsoleCapture.h"
#include "platform/ui/Image.h"
#include "platform/ui/Input.h"
#include "tests/support/HeadlessGame.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace bingo::test {

// The headless game, on frames of any length.
class AnimationFixture : public HeadlessGame {
protected:
    void RunFrames(int count, double frameTime) { driver.RunFrames(count, frameTime); }

    // count distinct pictures; picture i is (i + 1) pixels wide and 2 high.
    static std::vector<plat::Ref<plat::Sprite>> MakeSprites(int count) {
        std::vector<plat::Ref<plat::Sprite>> sprites;
        for (int index = 0; index < count; ++index) {
            const int width = index + 1;
            constexpr int kHeight = 2;
            constexpr std::size_t kChannels = 4;
            std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width * kHeight) * kChannels, 0xFF);
            auto texture = std::make_shared<plat::Texture>("frame" + std::to_string(index), width, kHeight,
                                                           std::move(pixels));
            sprites.emplace_back(plat::Sprite::FromTexture(std::move(texture)));
        }
        return sprites;
    }

    // The index of the image's picture among sprites; -1 for none of them.
    static int FrameOf(const plat::ui::Image& image, const std::vector<plat::Ref<plat::Sprite>>& sprites) {
        const auto found = std::ranges::find(sprites, image.sprite());
        return found == sprites.end() ? -1 : static_cast<int>(found - sprites.begin());
    }

    // True when an error or an exception was logged.
    [[nodiscard]] bool LoggedProblems() const {
        return console.Count(plat::LogType::Error) + console.Count(plat::LogType::Exception) > 0;
    }

    plat::World& world = plat::World::Instance();
    plat::HeadlessDriver& driver = driver_;
    plat::ConsoleCapture& console = console_;
};

} // namespace bingo::test
