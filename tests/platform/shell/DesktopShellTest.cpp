/*
 * Checks the window a new shell opens, the size of a captured frame, and the exception thrown when
 * SDL has no usable video driver.
 */
#include "platform/device/DeviceSettings.h"
#include "platform/ui/Input.h"
#include "tests/platform/shell/ShellFixture.h"

#include <string>

namespace plat::test {
namespace {

using DesktopShellTest = ShellFixture;

TEST_F(DesktopShellTest, TheWindowIsTitledWithTheProductNameAndSizedAsAsked) {
    SDL_Window* window = shell->window().sdlWindow();
    EXPECT_EQ(std::string(SDL_GetWindowTitle(window)), DeviceSettings::ProductName());
    EXPECT_NE(SDL_GetWindowFlags(window) & SDL_WINDOW_RESIZABLE, 0u);
    EXPECT_EQ(shell->window().width(), kWindow.width);
    EXPECT_EQ(shell->window().height(), kWindow.height);
    EXPECT_EQ(ui::Input::screenSize().x, static_cast<float>(kWindow.width)) << "the screen is the window";
    EXPECT_EQ(ui::Input::screenSize().y, static_cast<float>(kWindow.height));
}

TEST_F(DesktopShellTest, ACaptureIsTheLastFrameAtTheWindowsSize) {
    // A frame has to be drawn first, since the capture returns the last one.
    Frame();
    const auto picture = shell->CaptureFrame();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width(), kWindow.width);
    EXPECT_EQ(picture->height(), kWindow.height);
}

// A plain TEST, because ShellFixture would already have opened a shell on the dummy driver.
TEST(DesktopShellWithoutVideoTest, NoVideoDriverIsAnError) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "no-such-driver");
    EXPECT_THROW(DesktopShell{}, std::runtime_error);
    // The hint is process-wide and outlives this test, so the working driver is put back for
    // whatever starts SDL next.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
}

} // namespace
} // namespace plat::test
