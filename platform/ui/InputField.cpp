/*
 * Gives the keyboard focus to one text field at a time and edits its text with what was typed in
 * the frame. A press focuses a field and ends the edit of the one before; Update then passes the
 * typed text to Type until Enter, a later press or the loss of player input takes the focus away.
 * Text changes go through Set, which applies the character limit and stays silent when nothing
 * changed.
 */
#include "platform/ui/InputField.h"

#include "platform/core/Time.h"
#include "platform/ui/Input.h"

#include <cstddef>
#include <memory>
#include <utility>

namespace plat::ui {
namespace {

constexpr unsigned char kUtf8ContinuationMask = 0xC0;
constexpr unsigned char kUtf8ContinuationBits = 0x80;

bool IsContinuationByte(char byte) {
    // In UTF-8 the bytes after a character's first have 10 as their top bits. For the pair C3 A9,
    // A9 masks to 80 and is a continuation, while C3 masks to C0 and starts the character.
    return (static_cast<unsigned char>(byte) & kUtf8ContinuationMask) == kUtf8ContinuationBits;
}

// Weak, so that the focus keeps no field alive.
std::weak_ptr<InputField>& FocusedField() {
    static std::weak_ptr<InputField> field;
    return field;
}

void RemoveLastCharacter(std::string& text) {
    while (!text.empty()) {
        const char removed = text.back();
        text.pop_back();
        // The first byte of a character is its last to be popped, so reaching it means the whole
        // character is gone.
        if (!IsContinuationByte(removed)) {
            return;
        }
    }
}

} // namespace

void InputField::SetText(std::string text) {
    Set(std::move(text), true);
}

void InputField::SetTextWithoutNotify(std::string text) {
    Set(std::move(text), false);
}

void InputField::SetCharacterLimit(int limit) {
    characterLimit_ = limit;
    // Runs the current text through the new limit; listeners hear of it only if something was cut.
    Set(text_, true);
}

void InputField::EndEdit() {
    onEndEdit_.Invoke(text_);
}

Ref<InputField> InputField::focused() {
    Ref<InputField> field(FocusedField().lock());
    return field ? field : Ref<InputField>();
}

bool InputField::isFocused() const {
    // A destroyed field can still be locked while someone holds a reference to it, hence the
    // second test.
    return FocusedField().lock().get() == this && !IsDestroyed();
}

void InputField::Focus() {
    if (isFocused() || !AcceptsPlayerInput()) {
        return;
    }
    if (const Ref<InputField> previous = focused()) {
        // Must happen before the focus moves, since Unfocus does nothing for a field that no
        // longer has it.
        previous->Unfocus();
    }
    FocusedField() = std::static_pointer_cast<InputField>(shared_from_this());
}

void InputField::Unfocus() {
    if (!isFocused()) {
        return;
    }
    // Cleared before the listeners run, so one that focuses another field does not have that
    // undone here.
    FocusedField().reset();
    EndEdit();
}

void InputField::Type(std::string_view typed) {
    if (typed.empty()) {
        return;
    }
    // Works on a copy, so listeners get one change for the whole input rather than one per
    // character.
    std::string edited = text_;
    for (std::size_t index = 0; index < typed.size();) {
        std::size_t end = index + 1;
        while (end < typed.size() && IsContinuationByte(typed[end])) {
            ++end;
        }
        const std::string_view character = typed.substr(index, end - index);
        index = end;
        if (character.front() == Input::kEnter) {
            // Stored before Unfocus so that the end-edit listeners receive the final text.
            // Anything typed after Enter is dropped.
            SetText(std::move(edited));
            Unfocus();
            return;
        }
        if (character.front() == Input::kBackspace) {
            RemoveLastCharacter(edited);
        } else {
            // Character by character, so that a character past the limit is refused whole.
            edited = Limited(edited + std::string(character));
        }
    }
    SetText(std::move(edited));
}

void InputField::OnPointerDown(PointerEventData& /*eventData*/) {
    pressFrame_ = Time::frameCount();
    Focus();
}

void InputField::Update() {
    if (!isFocused()) {
        return;
    }
    if (!AcceptsPlayerInput()) {
        Unfocus();
        return;
    }
    Type(Input::typedText());
    // The press that focused this field carries the current frame number and so does not unfocus
    // it. The focus is checked again because Type may have met Enter.
    if (isFocused() && Input::pointerWentDown() && pressFrame_ != Time::frameCount()) {
        Unfocus();
    }
}

void InputField::OnDisable() {
    // A hidden field gives up the focus without ending an edit its screen is tearing down.
    if (isFocused()) {
        FocusedField().reset();
    }
}

void InputField::Set(std::string text, bool notify) {
    // Limited before the comparison, so text that is cut back to the present value counts as no
    // change.
    text = Limited(std::move(text));
    if (text == text_) {
        return;
    }
    text_ = std::move(text);
    if (notify) {
        onValueChanged_.Invoke(text_);
    }
}

std::string InputField::Limited(std::string text) const {
    // Zero or a negative limit means no limit.
    if (characterLimit_ <= 0) {
        return text;
    }
    int characters = 0;
    for (std::size_t index = 0; index < text.size(); ++index) {
        // Counts first bytes only and cuts at the first one past the limit. With limit 2 and a, a
        // two-byte character and b, the count is 2 when b is reached at index 3, so three bytes
        // remain.
        if (!IsContinuationByte(text[index]) && characters++ == characterLimit_) {
            text.resize(index);
            break;
        }
    }
    return text;
}

void InputField::OnDestroy() {
    // Listeners often hold the screen that holds this widget.
    onValueChanged_.RemoveAllListeners();
    onEndEdit_.RemoveAllListeners();
}

} // namespace plat::ui
