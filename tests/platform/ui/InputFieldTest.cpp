/*
 * Tests text entry from the press that focuses a field to the end of the edit. Taps and typed text
 * go through Input and take effect when a frame runs; the character limit is tested by typing into
 * the field directly. One field stands at the centre for every test, and its finished edits are
 * collected, so a test can tell an edit that was reported from focus that was dropped quietly.
 */
#include "platform/ui/InputField.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Input.h"
#include "tests/platform/ui/UiFixture.h"

#include <functional>
#include <string>
#include <vector>

namespace plat::ui::test {
namespace {

// The canvas fills the default screen one to one: a field at the centre, another below i
constexpr Vector2 kCentre{567.0F, 375.0F};
// 200 units under the centre, clear of the first field, which is 60 high.
constexpr Vector2 kBelow{567.0F, 175.0F};
constexpr Vector2 kNowhere{50.0F, 700.0F};

class InputFieldTest : public UiFixture {
protected:
    // The field exists and has been through one frame before a test body starts.
    InputFieldTest() {
        Input::Reset();
        root = Canvas::CreateSceneCanvas()->Find(std::string(Canvas::kUIRootName));
        field = MakeField("Name", {});
        field->onEndEdit().AddListener([this](const std::string& text) { ended.push_back(text); });
        RunFrames(1);
    }
    ~InputFieldTest() override { Input::Reset(); }

    Ref<InputField> MakeField(std::string name, Vector2 position) {
        const Ref<Node> node = MakeRectNode(
            std::move(name), root, {{0.5F, 0.5F}, {0.5F, 0.5F}, {0.5F, 0.5F}, {300.0F, 60.0F}, position});
        node->AddComponent<Image>();
        return node->AddComponent<InputField>();
    }

    // Press and release fall in the same frame, which is enough to move the focus.
    void Tap(Vector2 point) {
        Input::PressPointer(point);
        Input::ReleasePointer(point);
        RunFrames(1);
    }

    void Type(std::string_view text) {
        Input::AddTypedText(text);
        RunFrames(1);
    }

    Ref<Node> root;
    Ref<InputField> field;
    std::vector<std::string> ended;
};

TEST_F(InputFieldTest, APressGivesTheFocusAndTypedTextEditsOnlyTheFocusedField) {
    const Ref<InputField> other = MakeField("Other", {0.0F, -200.0F});
    Type("lost");
    EXPECT_EQ(field->text(), "") << "text typed with no field focused goes nowhere";

    Tap(kCentre);
    ASSERT_EQ(InputField::focused(), field);
    // The backspace removes the second n, giving "An", and "nie" completes the name.
    Type("Ann\bnie");
    EXPECT_EQ(field->text(), "Annie");
    EXPECT_EQ(other->text(), "");

    Tap(kCentre);
    EXPECT_TRUE(field->isFocused()) << "pressing the focused field keeps its focus";
    EXPECT_TRUE(ended.empty());
}

TEST_F(InputFieldTest, TypingKeepsTheLimitAndWholeCharacters) {
    struct Case {
        const char* description;
        int limit;
        const char* before;
        const char* typed;
        const char* after;
    };
    // The limit counts characters, not bytes: with two letters in place, a two-byte character is
    // the third and fits a limit of 3, while the x after it does not. A limit of 0 means none.
    const Case cases[] = {
        {"past the limit", 3, "ab", "cd", "abc"},
        {"a two-byte character at the limit", 3, "ab", "\xC3\xABx", "ab\xC3\xAB"},
        {"a character refused whole", 2, "ab", "\xC3\xAB", "ab"},
        {"backspace removes a whole character", 0, "zo\xC3\xAB", "\b", "zo"},
        {"backspace on nothing", 0, "", "\b\ba", "a"},
        {"a backspace makes room under the limit", 2, "ab", "\bc", "ac"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        // Lifts the previous case's limit while the starting text goes in.
        field->SetCharacterLimit(0);
        field->SetTextWithoutNotify(c.before);
        field->SetCharacterLimit(c.limit);
        field->Type(c.typed);
        EXPECT_EQ(field->text(), c.after);
    }
}

TEST_F(InputFieldTest, TheFocusEnds) {
    struct Case {
        const char* description;
        std::function<void()> act;
        std::size_t endedEdits;
    };
    const Case cases[] = {
        {"on Enter, which takes nothing after it", [this] { Type("Bo\nb"); }, 1},
        {"on a press elsewhere", [this] { Tap(kNowhere); }, 1},
        {"when another field is pressed",
         [this] {
             // Stays in the scene for the later cases, which is harmless because it does not cover
             // the centre.
             MakeField("Other", kBelow - kCentre);
             RunFrames(1);
             Tap(kBelow);
         },
         1},
        {"when it stops taking input",
         [this] {
             field->SetInteractable(false);
             // The field gives up the focus when a frame runs, unlike hiding it, which takes
             // effect at once.
             RunFrames(1);
         },
         1},
        {"quietly when it is hidden", [this] { field->node()->SetActive(false); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        // The cases reuse one field, so whatever an earlier one disabled, hid or typed is undone
        // before the focus is given again.
        field->node()->SetActive(true);
        field->SetInteractable(true);
        field->SetTextWithoutNotify("");
        ended.clear();
        Tap(kCentre);
        ASSERT_TRUE(field->isFocused());

        c.act();

        EXPECT_FALSE(field->isFocused());
        EXPECT_EQ(ended.size(), c.endedEdits);
        // Typing once more shows that input really stops, beyond what the focus flag says.
        Type("x");
        EXPECT_EQ(field->text().find('x'), std::string::npos) << "a field without the focus takes no text";
    }
}

} // namespace
} // namespace plat::ui::test
