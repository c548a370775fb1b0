// The `bingo` program itself, started as a player would: a real window under a virtual X server, and the
// same frames drawn offscreen.
#include "platform/io/FileSystem.h"
#include "platform/io/Texture.h"
#include "tests/support/TemporaryDirectory.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

namespace bingo::test {
namespace {

namespace fs = std::filesystem;

// Runs the program with the arguments (a quoted command line); true when it exited with 0.
bool RunBingo(const std::string& prefix, const std::string& arguments) {
    const std::string command = prefix + " '" BINGO_PROGRAM "' " + arguments + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

std::shared_ptr<plat::Texture> ReadPicture(const fs::path& file) {
    const auto bytes = plat::FileSystem::ReadAllBytes(file);
    return bytes ? plat::Texture::Decode(*bytes, file.filename().string()) : nullptr;
}

int ChannelDistance(const plat::Texture& a, int ax, int ay, const plat::Texture& b, int bx, int by) {
    const auto pa =
        a.pixels().subspan(static_cast<std::size_t>((ay * a.width() + ax) * plat::Texture::kBytesPerPixel));
    const auto pb =
        b.pixels().subspan(static_cast<std::size_t>((by * b.width() + bx) * plat::Texture::kBytesPerPixel));
    int distance = 0;
    for (int channel = 0; channel < 3; ++channel) {
        distance = std::max(distance, std::abs(int{pa[channel]} - int{pb[channel]}));
    }
    return distance;
}

// The share of a's pixels that no pixel of b within one pixel matches within the tolerance: two drivers
// may place an edge or a glyph half a pixel apart, which this forgives, but not a missing shape.
double UnmatchedShare(const plat::Texture& a, const plat::Texture& b, int tolerance) {
    int unmatched = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            bool matched = false;
            for (int by = std::max(0, y - 1); by <= std::min(b.height() - 1, y + 1) && !matched; ++by) {
                for (int bx = std::max(0, x - 1); bx <= std::min(b.width() - 1, x + 1) && !matched; ++bx) {
                    matched = ChannelDistance(a, x, y, b, bx, by) <= tolerance;
                }
            }
            unmatched += matched ? 0 : 1;
        }
    }
    return static_cast<double>(unmatched) / (static_cast<double>(a.width()) * a.height());
}

// The share of pixels unlike the top-left one (the clear colour of an empty frame).
double InkShare(const plat::Texture& picture) {
    int ink = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            ink += ChannelDistance(picture, x, y, picture, 0, 0) > 0 ? 1 : 0;
        }
    }
    return static_cast<double>(ink) / (static_cast<double>(picture.width()) * picture.height());
}

TEST(WindowScreenshotTest, TheWindowsSixtiethFrameIsTheOffscreenDrawingOfIt) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "xvfb-run is not installed (scripts/deps.sh installs it)";
    }
    constexpr int kTolerance = 24;
    constexpr double kMaxUnmatched = 0.002;
    constexpr double kMinInk = 0.05;
    const plat::test::TemporaryDirectory folder;
    const fs::path window = folder.Path() / "window.png";
    const fs::path offscreen = folder.Path() / "offscreen.png";
    // The same counted frames on the manual clock, the quit prompt open, no server needed, no sound played.
    const std::string common = "--frames 60 --open-screen QuitUI --data-root '" + folder.Path().string();

    // Leak checks of a sanitizer build are off in the runs: the X and GL libraries keep allocations to the
    // end of the process, and so does the program's world (its screens' listeners hold their screens).
    const std::string quiet = "env -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0";
    ASSERT_TRUE(RunBingo(quiet + " xvfb-run -a -s '-screen 0 1280x1024x24'",
                         common + "/window' --screenshot '" + window.string() + "'"));
    ASSERT_TRUE(
        RunBingo(quiet, "--headless " + common + "/offscreen' --screenshot '" + offscreen.string() + "'"));

    const auto shown = ReadPicture(window);
    const auto drawn = ReadPicture(offscreen);
    ASSERT_NE(shown, nullptr);
    ASSERT_NE(drawn, nullptr);
    ASSERT_EQ(shown->width(), 1134);
    ASSERT_EQ(shown->height(), 750);
    ASSERT_EQ(drawn->width(), shown->width());
    ASSERT_EQ(drawn->height(), shown->height());
    EXPECT_GT(InkShare(*shown), kMinInk) << "the window's frame is blank";
    EXPECT_LT(UnmatchedShare(*shown, *drawn, kTolerance), kMaxUnmatched);
    EXPECT_LT(UnmatchedShare(*drawn, *shown, kTolerance), kMaxUnmatched);
}

} // namespace
} // namespace bingo::test
