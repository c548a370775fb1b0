#include "platform/ui/InputField.h"

#include <cstddef>
#include <utility>

namespace plat::ui {
namespace {

constexpr unsigned char kUtf8ContinuationMask = 0xC0;
constexpr unsigned char kUtf8ContinuationBits = 0x80;

bool IsContinuationByte(char byte) {
    return (static_cast<unsigned char>(byte) & kUtf8ContinuationMask) == kUtf8ContinuationBits;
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
    Set(text_, true);
}

void InputField::EndEdit() {
    onEndEdit_.Invoke(text_);
}

void InputField::Set(std::string text, bool notify) {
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
    if (characterLimit_ <= 0) {
        return text;
    }
    int characters = 0;
    for (std::size_t index = 0; index < text.size(); ++index) {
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
