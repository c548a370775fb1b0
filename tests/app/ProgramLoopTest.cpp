/*
 * Runs the program loop inside the test process with parsed command lines and checks what is left
 * afterwards: exit code, frame count, console lines, saved preferences and picture files. Every
 * command line gives a frame count, which lets Run return by itself. The fixture puts the data
 * root in a temporary folder and captures the console. World, input and preferences are shared by
 * the whole process, so tests that run the loop repeatedly clear what the previous run left.
 */
#include "app/ProgramLoop.h"

#include "app/ProgramOptions.h"
#include "platform/core/Application.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/io/AppPaths.h"
#include "platform/io/FileSystem.h"
#include "platform/io/PreferenceStore.h"
#include "platform/io/Texture.h"
#include "platform/testing/ConsoleCapture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Input.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TemporaryDirectory.h"

#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace bingo::test {
namespace {

constexpr plat::Color kRed{1.0F, 0.0F, 0.0F, 1.0F};

class ProgramLoopTest : public ::testing::Test {
protected:
    // The data root is set first, so that the preference store made after the reset belongs to the
    // temporary folder and not to the user's own data.
    ProgramLoopTest() {
        plat::AppPaths::SetDataRoot(root_.Path());
        plat::PreferenceStore::ResetShared();
    }
    // The body runs before the members are destroyed, so the world is torn down while the
    // temporary folder and the console capture still exist.
    ~ProgramLoopTest() override {
        plat::World::Instance().Reset();
        plat::ui::Input::Reset();
        plat::AppPaths::Reset();
    }

    // Fails the calling test when the arguments are refused. The text in *error is read only on
    // failure, because the streamed part of an expectation is skipped when it holds.
    static ProgramOptions Parsed(std::vector<std::string_view> arguments) {
        ProgramOptions options;
        const auto error = ProgramOptions::Parse(arguments, options);
        EXPECT_FALSE(error) << *error;
        return options;
    }

    // Compares only the start of each line, so anything that follows the notice does not matter.
    [[nodiscard]] std::size_t NoticeCount() const {
        std::size_t count = 0;
        for (const auto& entry : console_.entries()) {
            count += entry.text.starts_with(ProgramLoop::kNoWindowNotice) ? 1 : 0;
        }
        return count;
    }

    // A red image filling the canvas, which any drawing of the frame shows.
    static void ShowRedScreen() {
        const plat::Ref<plat::Node> canvas = plat::ui::Canvas::CreateSceneCanvas();
        const plat::Ref<plat::Node> node = plat::World::Instance().CreateNode("Red", canvas);
        node->AddComponent<plat::ui::RectTransform>()->Apply(
            {{0.0F, 0.0F}, {1.0F, 1.0F}, {0.5F, 0.5F}, {0.0F, 0.0F}, {}});
        node->AddComponent<plat::ui::Image>()->SetColor(kRed);
    }

    // The picture in the file, which must be there and decode.
    static std::shared_ptr<plat::Texture> ReadPicture(const std::string& file) {
        const auto bytes = plat::FileSystem::ReadAllBytes(file);
        EXPECT_TRUE(bytes.has_value()) << file;
        // A missing file gives null as well as a failed expectation, so callers must check before
        // they use the picture.
        return bytes ? plat::Texture::Decode(*bytes, file) : nullptr;
    }

    // The limits leave room for JPEG, which is lossy and need not give back exactly 1, 0, 0. At
    // 320 by 200 the pixel read is (160, 100).
    static void ExpectRedCentre(const plat::Texture& picture) {
        const plat::Color centre = picture.GetPixel(picture.width() / 2, picture.height() / 2);
        EXPECT_GT(centre.r, 0.9F);
        EXPECT_LT(centre.g, 0.1F);
        EXPECT_LT(centre.b, 0.1F);
    }

    plat::test::TemporaryDirectory root_;
    plat::ConsoleCapture console_;
    plat::test::ScopedEnvironment environment_;
};

TEST_F(ProgramLoopTest, WithoutADisplayItSaysSoOnceAndRunsHeadless) {
    // SDL has no driver of this name, so opening a window fails even on a machine with a display.
    environment_.Set("SDL_VIDEODRIVER", "no-such-driver");
    EXPECT_EQ(ProgramLoop::Run(Parsed({"--frames", "2"}), plat::World::Instance()), 0);
    EXPECT_EQ(NoticeCount(), 1u);
    EXPECT_EQ(plat::Time::frameCount(), 2);

    // Without this the notice of the first run would be counted again. Headless by request is no
    // fallback, so the second run must print none.
    console_.Clear();
    EXPECT_EQ(ProgramLoop::Run(Parsed({"--headless", "--frames", "2"}), plat::World::Instance()), 0);
    EXPECT_EQ(NoticeCount(), 0u);
}

// Even when paced by the real clock, the run ends by its frame count, and it leaves a quit request
// behind.
TEST_F(ProgramLoopTest, ARealTimeCountedRunEndsAfterItsFrames) {
    EXPECT_EQ(
        ProgramLoop::Run(Parsed({"--headless", "--realtime", "--frames", "3"}), plat::World::Instance()), 0);
    EXPECT_EQ(plat::Time::frameCount(), 3);
    EXPECT_TRUE(plat::Application::isQuitRequested());
}

TEST_F(ProgramLoopTest, TheEndOfACountedRunSavesThePreferences) {
    plat::PreferenceStore& preferences = plat::PreferenceStore::Shared();
    preferences.SetInt("music", 0);
    preferences.SetString("datakey_51", "login record");

    EXPECT_EQ(ProgramLoop::Run(Parsed({"--headless", "--frames", "3"}), plat::World::Instance()), 0);

    // A second store reads the file afresh, so the values cannot come from the shared store's
    // memory. The fallback for "music" is 1, so the 0 can only have been saved.
    const plat::PreferenceStore restarted{root_.Path() / plat::PreferenceStore::kFileName};
    EXPECT_EQ(restarted.GetInt("music", 1), 0);
    EXPECT_EQ(restarted.GetString("datakey_51"), "login record");
}

TEST_F(ProgramLoopTest, AScreenshotIsTheLastFrameAtTheWindowSizeInTheNamedFormat) {
    struct Case {
        const char* description;
        bool headless;
        const char* name;
        // PNG files begin with the byte 0x89 and JPEG files with 0xFF, which shows the real format
        // whatever the file is called.
        std::uint8_t firstByte;
    };
    // A window on SDL's dummy driver draws as the window build does.
    environment_.Set("SDL_VIDEODRIVER", "dummy");
    environment_.Set("SDL_AUDIODRIVER", "dummy");
    // The upper-case "JPG" also checks that the extension is matched without regard to case.
    for (const Case& c :
         {Case{"offscreen PNG", true, "shot.png", 0x89}, Case{"offscreen JPEG", true, "shot.JPG", 0xFF},
          Case{"window PNG", false, "window.png", 0x89}}) {
        SCOPED_TRACE(c.description);
        // Removes the red screen and whatever else the previous case left, so each picture comes
        // from its own run.
        plat::World::Instance().Reset();
        console_.Clear();
        ShowRedScreen();
        // The argument list holds views into this string, so it must live until the run is over.
        const std::string file = (root_.Path() / c.name).string();
        std::vector<std::string_view> arguments{"--frames", "2", "--window", "320x200", "--screenshot", file};
        if (c.headless) {
            arguments.emplace_back("--headless");
        }

        EXPECT_EQ(ProgramLoop::Run(Parsed(arguments), plat::World::Instance()), 0);

        EXPECT_EQ(NoticeCount(), 0u);
        EXPECT_EQ(plat::ui::Input::screenSize().x, 320.0F) << "the screen the pointer maps on is the drawing";
        const auto bytes = plat::FileSystem::ReadAllBytes(file);
        // Stops here on a missing or empty file, since front() on empty bytes is undefined.
        ASSERT_TRUE(bytes && !bytes->empty());
        EXPECT_EQ(bytes->front(), c.firstByte);
        const auto picture = ReadPicture(file);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->width(), 320);
        EXPECT_EQ(picture->height(), 200);
        ExpectRedCentre(*picture);
    }
}

TEST_F(ProgramLoopTest, AScreenshotThatCannotBeWrittenFailsTheRun) {
    // The parent folder is never created, so the write fails although the frame itself is drawn.
    const std::string file = (root_.Path() / "missing-folder" / "shot.png").string();
    EXPECT_EQ(ProgramLoop::Run(Parsed({"--headless", "--frames", "1", "--screenshot", file}),
                               plat::World::Instance()),
              ProgramLoop::kScreenshotFailed);
    EXPECT_TRUE(console_.Contains(plat::LogType::Error, "could not be written"));
}

} // namespace
} // namespace bingo::test
