#pragma once

#include "platform/core/Component.h"
#include "platform/core/Node.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"

#include <functional>
#include <optional>

namespace bingo {

// The quit prompt, the model of the game's screens. Its template "QuitUI" carries it; it finds its nodes
// itself (Content, Content/Yes, Content/No). Yes or No plays the close animation and, kCloseSeconds later,
// closes the prompt and answers the caller; a second tap meanwhile does nothing. Main thread only.
class QuitUICtrl : public plat::Component {
public:
    using Callback = std::function<void(bool)>;

    static constexpr const char* kTypeName = "QuitUICtrl";
    static constexpr double kCloseSeconds = 0.5;

    // Opens the prompt; callback gets true for Yes and false for No once the prompt has closed. Opened
    // again while it closes, the prompt stays open and asks anew: the earlier answer is dropped.
    static void OpenUI(const Callback& callback);
    // Saves the player's documents, the account file and the preferences, then ends the app directly: what
    // a Yes to quitting does.
    static void SaveAndQuit();

protected:
    void Start() override;

private:
    void Ask(const Callback& caller);
    void OnYesClick();
    void OnNoClick();
    void Answer(bool isYes);
    void CloseAndAnswer();

    plat::Ref<plat::Node> _content;
    plat::Ref<plat::ui::Button> _yesButton;
    plat::Ref<plat::ui::Button> _noButton;
    Callback callback;
    // Set by the first tap.
    std::optional<bool> answer_;
};

} // namespace bingo
