#pragma once

#include "platform/core/Color.h"
#include "platform/io/Texture.h"
#include "tests/support/FrameworkFixture.h"
#include "tests/support/HttpTestServer.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace bingo::test {

// The framework fixture with a web server on the loopback address.
class WebFixture : public FrameworkFixture {
protected:
    // Frames until done() holds, letting real time pass for the transfers; false after a long while.
    bool RunFramesUntil(const std::function<bool()>& done) {
        return plat::net::test::RunFramesUntil(done, kFrameSeconds);
    }

    // A small PNG picture of one colour.
    static std::string PngPicture(int width, int height) {
        constexpr std::uint8_t kChannel = 200;
        std::vector<std::uint8_t> pixels(
            static_cast<std::size_t>(width * height * plat::Texture::kBytesPerPixel), kChannel);
        const auto png = plat::Texture("picture", width, height, std::move(pixels)).EncodePng();
        return png ? std::string(png->begin(), png->end()) : std::string();
    }

    plat::net::test::HttpTestServer server_;
};

} // namespace bingo::test
