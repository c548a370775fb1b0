#include "tools/roundsim/ChainPlayer.h"

#include "framework/UIManager.h"
#include "platform/ui/Button.h"
#include "tools/roundsim/ChainRecorder.h"
#include "tools/roundsim/PointerTap.h"
#include "tools/roundsim/RoundSimError.h"

#include <array>
#include <string_view>
#include <utility>

namespace bingo::tools {
namespace {

// Frame times are sums of binary fractions; this only absorbs the rounding of the reaction's addition.
constexpr double kTimeSlack = 1e-9;

// The chain's screens by template name and the path of their Continue button.
constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kContinueButtons{{
    {ChainRecorder::kSummaryScreen, "Content/ContinueButton"},
    {"PlayerLevelUpUI", "Content/Buttons/ContinueButton"},
    {"MapRewardUI", "Content/Buttons/ContinueButton"},
    {"SmallLevelUI", "Content/Buttons/ContinueButton"},
}};
constexpr std::string_view kBoxButton = "Content/LevelAndBox/BoxReward";

} // namespace

void ChainPlayer::Act(double now, ChainRecorder& recorder) {
    const plat::Ref<plat::Node> root = UIManager::UIRoot();
    if (!root) {
        return;
    }
    for (int child = 0; child < root->childCount(); ++child) {
        const plat::Ref<plat::Node> screen = root->GetChild(child);
        for (const auto& [name, path] : kContinueButtons) {
            if (screen->name() != name) {
                continue;
            }
            if (settings_.openBox && name == ChainRecorder::kSummaryScreen) {
                ActOn(screen->Find(kBoxButton), "Box", screen->name(), now, recorder);
            }
            ActOn(screen->Find(path), "Continue", screen->name(), now, recorder);
        }
    }
}

void ChainPlayer::ActOn(const plat::Ref<plat::Node>& button, const char* buttonName,
                        const std::string& screen, double now, ChainRecorder& recorder) {
    const plat::Ref<plat::ui::Button> widget =
        button ? button->GetComponent<plat::ui::Button>() : plat::Ref<plat::ui::Button>();
    // A button under another screen's popup (the album cards' one) shows once the popup has gone.
    if (!widget || !widget->AcceptsPlayerInput() || !PointerTap::Reaches(button)) {
        return;
    }
    const auto seen = buttons_.try_emplace(button.shared(), Seen{now, false}).first;
    if (seen->second.tapped || now + kTimeSlack < seen->second.shownAt + settings_.reaction) {
        return;
    }
    seen->second.tapped = true;
    recorder.OnPress(buttonName, screen);
    int clicks = 0;
    const plat::ui::UIEvent<>::Listener counter([&clicks] { ++clicks; });
    widget->onClick().AddListener(counter);
    PointerTap::At(button);
    // A button destroyed by its click has dropped its listeners already.
    if (widget) {
        widget->onClick().RemoveListener(counter);
    }
    if (clicks == 0) {
        throw RoundSimError(std::string("the tap on ") + buttonName + " of " + screen +
                            " did not reach it; on top there: \"" + PointerTap::TopmostAt(button) + "\"");
    }
    recorder.Watch();
}

} // namespace bingo::tools
