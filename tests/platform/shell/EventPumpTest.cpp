/*
 * Pushes SDL events into the queue and checks what they become in the engine: clicks, drags, keys,
 * typed text, touches and application state. Events wait until Frame, which lets the shell pump
 * them, runs one engine frame and then draws. A test that aims at a node therefore runs a frame
 * first, because PixelOf looks up where the last one drew it. Window pixels count down from the
 * top, while screen positions count up from the bottom.
 */
#include "platform/core/Application.h"
#include "platform/device/Keyboard.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Input.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRaycaster.h"
#include "tests/platform/shell/ShellFixture.h"

#include <string>
#include <vector>

namespace plat::test {
namespace {

using ui::Input;

// The canvas is fitted by width: 800 / 1134 pixels per unit.
constexpr float kScale = 800.0F / 1134.0F;
// Slack for values that pass through float arithmetic. Pixel centres are given a whole pixel
// instead, as PixelOf works in integers.
constexpr float kTolerance = 1e-3F;

// Keeps one entry per call, so a test can tell a single delivery from a repeated one as well as
// check the amount.
class WheelRecorder final : public Component, public ui::IScrollHandler {
public:
    void OnScroll(ui::PointerEventData& eventData) override { deltas.push_back(eventData.scrollDelta); }
    std::vector<Vector2> deltas;
};

// Records each notification in order, so a repeated one would show as an extra entry.
class FocusRecorder final : public Component {
public:
    std::vector<bool> changes;

protected:
    void OnApplicationFocus(bool hasFocus) override { changes.push_back(hasFocus); }
};

using EventPumpTest = ShellFixture;

TEST_F(EventPumpTest, AMouseClickOnADrawnButtonRunsItsListener) {
    const Ref<Node> node = MakeBox("Ok", root, {300.0F, 200.0F}, {120.0F, 60.0F});
    int clicks = 0;
    node->AddComponent<ui::Button>()->onClick().AddListener([&clicks] { ++clicks; });
    Frame();
    const SDL_Point pixel = PixelOf(node);
    // The canvas centre lies at the window centre, 400, 300. An offset of 300 units right is about
    // 211.6 pixels and 200 units up about 141.1, so the button's centre is near 611.6, 158.9.
    ASSERT_NEAR(static_cast<float>(pixel.x), 400.0F + 300.0F * kScale, 1.0F);
    ASSERT_NEAR(static_cast<float>(pixel.y), 300.0F - 200.0F * kScale, 1.0F);

    // The mirrored row is near 440, while the button covers only about 42 pixels around row 159,
    // so a pump that forgot to flip y would click it here.
    ClickAt({pixel.x, kWindow.height - 1 - pixel.y});
    EXPECT_EQ(clicks, 0) << "window rows run down, the screen's y runs up";
    ClickAt(pixel);
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventPumpTest, ADragMovesAScrollView) {
    const Ref<Node> view = MakeBox("List", root, {}, {300.0F, 300.0F});
    const Ref<Node> content = world.CreateNode("Content", view);
    // The content spans the view's width, hangs from its top edge and is 900 tall in a view of
    // 300. That leaves 600 units to scroll, so the drag of about 142 units stays clear of the end.
    content->AddComponent<ui::RectTransform>()->Apply(
        {{0.0F, 1.0F}, {1.0F, 1.0F}, {0.5F, 1.0F}, {0.0F, 900.0F}, {}});
    const Ref<ui::ScrollRect> scroll = view->AddComponent<ui::ScrollRect>();
    scroll->SetContent(content->GetComponent<ui::RectTransform>());
    scroll->SetHorizontal(false);
    Frame();
    const SDL_Point start = PixelOf(view);
    constexpr int kRise = 100;

    PushMouse(SDL_MOUSEMOTION, start);
    PushMouse(SDL_MOUSEBUTTONDOWN, start);
    Frame();
    // Rises 25 pixels per step, with a frame after each so that every move arrives on its own. The
    // final check expects the full 100 pixels, so no part of the drag may be lost at its start.
    for (int step = 1; step <= 4; ++step) {
        PushMouse(SDL_MOUSEMOTION, {start.x, start.y - kRise * step / 4});
        Frame();
    }
    PushMouse(SDL_MOUSEBUTTONUP, {start.x, start.y - kRise});
    Frame();

    // Dragged up by 100 pixels: the content follows by as many canvas units as that is.
    EXPECT_NEAR(content->GetComponent<ui::RectTransform>()->anchoredPosition().y, kRise / kScale, 0.01F);
}

TEST_F(EventPumpTest, TheWheelReachesTheScrollHandlerUnderThePointer) {
    const Ref<Node> grid = MakeBox("Grid", root, {-200.0F, 0.0F}, {200.0F, 200.0F});
    const Ref<WheelRecorder> recorder = grid->AddComponent<WheelRecorder>();
    Frame();
    struct Case {
        const char* description;
        Uint32 direction;
        float expected;
    };
    for (const Case& c :
         {Case{"normal", SDL_MOUSEWHEEL_NORMAL, 2.0F}, Case{"flipped", SDL_MOUSEWHEEL_FLIPPED, -2.0F}}) {
        SCOPED_TRACE(c.description);
        // Both cases share the recorder, so the first one's entry must go before the count is
        // checked again.
        recorder->deltas.clear();
        // The pointer has to be over the grid before the wheel event, which carries no position
        // here; both are handled in the same frame, in this order.
        PushMouse(SDL_MOUSEMOTION, PixelOf(grid));
        SDL_Event wheel{};
        wheel.type = SDL_MOUSEWHEEL;
        // The amounts are the same in both cases and only the direction differs, so a flipped
        // wheel must have its sign turned round by the engine.
        wheel.wheel.direction = c.direction;
        wheel.wheel.y = 2;
        wheel.wheel.preciseY = 2.0F;
        Push(wheel);
        Frame();
        EXPECT_NEAR(Input::scrollDelta().y, c.expected, kTolerance);
        ASSERT_EQ(recorder->deltas.size(), 1u);
        EXPECT_NEAR(recorder->deltas[0].y, c.expected, kTolerance);
        Frame();
        EXPECT_EQ(Input::scrollDelta().y, 0.0F) << "a wheel step lasts one frame";
    }
}

TEST_F(EventPumpTest, EscapeAndTheBackKeyAreTheBackKey) {
    for (const SDL_Keycode key : {SDLK_ESCAPE, SDLK_AC_BACK}) {
        SCOPED_TRACE(SDL_GetKeyName(key));
        PushKey(SDL_KEYDOWN, key);
        Frame();
        EXPECT_TRUE(Keyboard::GetKeyDown(KeyCode::Escape));
        // The third argument marks this as a repeat from a key that is still held: it must not
        // count as a new press, yet the key stays down.
        PushKey(SDL_KEYDOWN, key, true);
        Frame();
        EXPECT_FALSE(Keyboard::GetKeyDown(KeyCode::Escape)) << "a held key's repeats are no new presses";
        EXPECT_TRUE(Keyboard::GetKey(KeyCode::Escape));
        // The release also leaves the key up for the next pass, where the other key code must
        // register as a fresh press.
        PushKey(SDL_KEYUP, key);
        Frame();
        EXPECT_TRUE(Keyboard::GetKeyUp(KeyCode::Escape));
        EXPECT_FALSE(Keyboard::GetKey(KeyCode::Escape));
    }
}

TEST_F(EventPumpTest, TypedTextLandsInTheFocusedInputField) {
    const Ref<Node> node = MakeBox("Name", root, {0.0F, -150.0F}, {300.0F, 50.0F});
    const Ref<ui::InputField> field = node->AddComponent<ui::InputField>();
    std::vector<std::string> ended;
    field->onEndEdit().AddListener([&ended](const std::string& text) { ended.push_back(text); });
    Frame();
    EXPECT_EQ(SDL_IsTextInputActive(), SDL_FALSE) << "no field has the focus";

    ClickAt(PixelOf(node));
    // One more frame gives the shell the chance to see the new focus and switch SDL's text input
    // on.
    Frame();
    ASSERT_TRUE(field->isFocused());
    EXPECT_EQ(SDL_IsTextInputActive(), SDL_TRUE);

    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    SDL_strlcpy(text.text.text, "h\xC3\xA9llo", sizeof(text.text.text));
    Push(text);
    // Text and keys must be applied in the order they were queued. "héllo" loses two characters,
    // one to the press and one to its repeat, which leaves "hél", and "lo!" makes it "héllo!".
    // Taking all the text first would give "héllol". The é is two bytes but one character, and a
    // repeat does count for editing.
    PushKey(SDL_KEYDOWN, SDLK_BACKSPACE);
    PushKey(SDL_KEYDOWN, SDLK_BACKSPACE, true);
    SDL_strlcpy(text.text.text, "lo!", sizeof(text.text.text));
    Push(text);
    Frame();
    EXPECT_EQ(field->text(), "h\xC3\xA9llo!");

    // Return ends the edit: the listener hears the final text once and the field gives up the
    // focus.
    PushKey(SDL_KEYDOWN, SDLK_RETURN);
    Frame();
    EXPECT_EQ(ended, (std::vector<std::string>{"h\xC3\xA9llo!"}));
    EXPECT_FALSE(field->isFocused());
    Frame();
    EXPECT_EQ(SDL_IsTextInputActive(), SDL_FALSE) << "text input ends with the edit";
}

TEST_F(EventPumpTest, FocusLossAndRegainReachTheApplication) {
    const Ref<FocusRecorder> recorder = world.CreateNode("Listener")->AddComponent<FocusRecorder>();
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    // The second report, in the same frame, changes nothing and must not reach the listeners.
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    Frame();
    EXPECT_FALSE(Application::isFocused());
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    Frame();
    EXPECT_TRUE(Application::isFocused());
    EXPECT_EQ(recorder->changes, (std::vector<bool>{false, true})) << "a repeated report is no change";
}

TEST_F(EventPumpTest, MinimisingPausesAndRestoringResumes) {
    std::vector<LifecycleEvent> heard;
    const HookId listener =
        Application::AddLifecycleListener([&heard](LifecycleEvent event) { heard.push_back(event); });
    // The window is not minimised yet, so this first restore must go unheard; only the one that
    // follows the minimise resumes.
    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    Frame();
    // The listener writes to a local vector, so it has to be removed before the test returns.
    Application::RemoveLifecycleListener(listener);
    EXPECT_EQ(heard, (std::vector<LifecycleEvent>{LifecycleEvent::Paused, LifecycleEvent::Resumed}))
        << "a restore after un-maximising resumes nothing";
}

TEST_F(EventPumpTest, ClosingTheWindowQuits) {
    for (const bool viaWindow : {false, true}) {
        SCOPED_TRACE(viaWindow ? "window close" : "quit event");
        // Clears the quit request of the first pass; otherwise the second would succeed whatever
        // the close event did.
        Application::Reset();
        if (viaWindow) {
            PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
        } else {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            Push(quit);
        }
        Frame();
        EXPECT_TRUE(Application::isQuitRequested());
    }
}

TEST_F(EventPumpTest, AResizeSetsTheScreenSizeThePointerMapsBy) {
    // 567 is half the design width of 1134, which makes the scale exactly 0.5.
    SDL_SetWindowSize(shell->window().sdlWindow(), 567, 750);
    const Ref<Node> node = MakeBox("Ok", root, {0.0F, 200.0F}, {100.0F, 100.0F});
    int clicks = 0;
    node->AddComponent<ui::Button>()->onClick().AddListener([&clicks] { ++clicks; });
    // The box must be drawn at the new size before PixelOf can find where it is now.
    Frame();
    EXPECT_EQ(Input::screenSize().x, 567.0F);
    EXPECT_EQ(Input::screenSize().y, 750.0F);

    // Half the width: half a unit per pixel, 200 units above the centre are 100 pixels above it.
    const SDL_Point pixel = PixelOf(node);
    EXPECT_NEAR(static_cast<float>(pixel.y), 375.0F - 100.0F, 1.0F);
    ClickAt(pixel);
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventPumpTest, FingersAreTouchesInScreenPixels) {
    const auto finger = [](Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.fingerId = id;
        event.tfinger.x = x;
        event.tfinger.y = y;
        return event;
    };
    // SDL gives finger positions as fractions of the window, from its top left. 0.25, 0.25 becomes
    // x = 0.25 * 800 = 200 and y = (1 - 0.25) * 600 = 450. The ids 71 and 93 are renumbered 0 and
    // 1, in the order the fingers came down.
    Push(finger(SDL_FINGERDOWN, 71, 0.25F, 0.25F));
    Push(finger(SDL_FINGERDOWN, 93, 0.75F, 0.5F));
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_NEAR(Input::GetTouch(0).position.x, 200.0F, kTolerance);
    EXPECT_NEAR(Input::GetTouch(0).position.y, 450.0F, kTolerance);
    EXPECT_EQ(Input::GetTouch(1).phase, ui::TouchPhase::Began);

    // Only the second finger reports anything in this frame; the first is still held and so turns
    // from Began to Stationary.
    Push(finger(SDL_FINGERMOTION, 93, 1.0F, 0.5F));
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, ui::TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(1).phase, ui::TouchPhase::Moved);
    EXPECT_NEAR(Input::GetTouch(1).position.x, 800.0F, kTolerance);

    Push(finger(SDL_FINGERUP, 71, 0.25F, 0.25F));
    Push(finger(SDL_FINGERUP, 93, 1.0F, 0.5F));
    Frame();
    // A lifted finger is still listed for the frame that reports its end, so code that reads
    // touches can see the Ended phase.
    EXPECT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, ui::TouchPhase::Ended);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0) << "lifted fingers are gone a frame later";
}

} // namespace
} // namespace plat::test
