#pragma once

#include "platform/core/Ref.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

namespace plat::ui {

// An editable text. Its value-changed listeners get the text on every change, its end-edit listeners the
// final text when editing ends. A press on it gives it the focus: one field at a time takes the typed text
// (plat::ui::Input::typedText) while it accepts player input; Enter, a press elsewhere or another field
// taking the focus ends the edit. Properties: those of Selectable, "text" (""), "characterLimit" (0: none).
class InputField final : public Selectable, public IPointerDownHandler {
public:
    using TextEvent = UIEvent<const std::string&>;

    [[nodiscard]] const std::string& text() const noexcept { return text_; }
    // Cut to the character limit (whole UTF-8 characters); value-changed runs when the text changed.
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);
    [[nodiscard]] int characterLimit() const noexcept { return characterLimit_; }
    void SetCharacterLimit(int limit);

    // The end of an edit: the end-edit listeners get the current text.
    void EndEdit();

    // The field that takes typed text; empty when none has the focus.
    [[nodiscard]] static Ref<InputField> focused();
    [[nodiscard]] bool isFocused() const;
    // Takes the focus from the focused field, whose edit ends; nothing when it does not accept input.
    void Focus();
    // Gives up the focus and ends the edit; nothing when it has no focus.
    void Unfocus();

    // Applies the typed text to the text: a backspace removes the last character (a whole UTF-8
    // sequence); Enter gives up the focus, which ends the edit, and what follows it is not taken.
    void Type(std::string_view typed);

    void OnPointerDown(PointerEventData& eventData) override;

    [[nodiscard]] TextEvent& onValueChanged() noexcept { return onValueChanged_; }
    [[nodiscard]] TextEvent& onEndEdit() noexcept { return onEndEdit_; }

    // The text comes after the limit, which cuts it.
    static constexpr auto Properties() {
        return std::tuple_cat(
            Selectable::Properties(),
            std::tuple{Property("characterLimit", &InputField::characterLimit_),
                       Property("text", &InputField::text_, &InputField::SetTextWithoutNotify)});
    }

protected:
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Set(std::string text, bool notify);
    [[nodiscard]] std::string Limited(std::string text) const;

    std::string text_;
    int characterLimit_ = 0;
    // The frame of the last press on this field: that press is not one elsewhere.
    std::int64_t pressFrame_ = -1;
    TextEvent onValueChanged_;
    TextEvent onEndEdit_;
};

} // namespace plat::ui
