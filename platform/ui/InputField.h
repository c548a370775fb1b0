#pragma once

#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

#include <string>
#include <tuple>

namespace plat::ui {

// An editable text. Its value-changed listeners get the text on every change, its end-edit listeners the
// final text when editing ends. Properties: those of Selectable, "text" (""), "characterLimit" (0: none).
class InputField final : public Selectable {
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
    void OnDestroy() override;

private:
    void Set(std::string text, bool notify);
    [[nodiscard]] std::string Limited(std::string text) const;

    std::string text_;
    int characterLimit_ = 0;
    TextEvent onValueChanged_;
    TextEvent onEndEdit_;
};

} // namespace plat::ui
