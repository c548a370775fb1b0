#pragma once

#include "platform/core/Component.h"
#include "platform/core/Node.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <functional>
#include <string>

namespace bingo {

// The coin reward box of the template "RewardMessageBox": it shows the count, grants the coins
// kGrantSeconds after it starts (whether or not it is closed by then) and, once confirmed, closes and calls
// back. It finds its widgets itself: "Content" (with the open clip), and below it "RewardItem/count",
// "RewardItem/icon", "TipText" and the confirm button "Sure", hidden until ShowSureButton. Main thread only.
class RewardMessageBox : public plat::Component {
public:
    using Callback = std::function<void()>;

    static constexpr const char* kTypeName = "RewardMessageBox";
    static constexpr double kGrantSeconds = 0.5;
    static constexpr double kCloseSeconds = 0.5;

    // Shows the box granting count coins; callbck runs when the player has closed it. A count of 0 or less
    // does nothing.
    static void ShowAndSendReward(int count, plat::Vector3 targetPos, const Callback& callbck,
                                  const std::string& tipString = "", bool isGetReward = true);

    // Shows the confirm button and plays its clip forward.
    void ShowSureButton();
    // The confirm button's action: plays the panel's clip backward and, kCloseSeconds later, calls back and
    // closes the box. Again while closing it does nothing.
    void CloseUI();

    Callback callback;
    int count = 0;
    // Stored, not shown.
    std::string tipString;
    bool isGetReward = true;

protected:
    void Awake() override;
    void Start() override;

private:
    void CallBackAndClose();

    plat::Ref<plat::Node> _content;
    plat::Ref<plat::ui::Text> _rewardCount;
    plat::Ref<plat::ui::Image> _rewardIcon;
    plat::Ref<plat::ui::Text> _tipText;
    plat::Ref<plat::ui::Button> _sureButton;
    plat::Vector3 _targetPos{};
    bool closing_ = false;
};

} // namespace bingo
