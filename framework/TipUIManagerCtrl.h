#pragma once

#include "generated/bindings/TipManagerUICtrl_Base.h"
#include "platform/core/Node.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"
#include "platform/ui/Button.h"

#include <functional>
#include <memory>
#include <string>

namespace bingo {

// The shared overlay under the UI root: the wait spinner, the error tip, the network-lost dialog, flying
// reward icons, flying texts and the tutorial hand pointer. Loaded directly from its template on first
// use, never through the screen manager. Positions are world positions. Main thread only.
//
// State lives as attached data on the overlay's nodes: "wti" (the spinner's hide counter), "ic" (the error
// tip's binder), "cb" (the error tip's callback, from a showing to its first confirm), "isShow" (the dialog
// is meant to be visible), and the dialog's binder in the type-keyed attachment.
class TipUIManagerCtrl : public TipManagerUICtrl_Base {
public:
    using Callback = std::function<void()>;

    static constexpr double kDefaultWaitSeconds = 15.0;
    static constexpr float kDefaultFlyTextHeight = 100.0F;
    static constexpr int kMaxFlyIcons = 7;

    // How the controller binds its nodes when its object is created.
    enum class Binding {
        Template, // the overlay's own template: FindObjs
        Inert,    // no template or no UI root: nothing is bound, every operation does nothing
    };

    TipUIManagerCtrl() = default;
    explicit TipUIManagerCtrl(Binding binding) : binding_(binding) {}

    // The live overlay, made on first use and again once its object has been destroyed. Without its
    // template or without a UI root (logged as an error) an inert overlay stands in.
    [[nodiscard]] static TipUIManagerCtrl& instance();

    // Shows the spinner with tipText; after witeTime seconds without a hide it hides itself and calls
    // outTimeCallback. A hide cancels the time-outs of every earlier show; two shows keep their own.
    void ShowWait(bool isShow, const std::string& tipText = {}, const Callback& outTimeCallback = {},
                  double witeTime = kDefaultWaitSeconds);

    // Shows the error tip; clickSureCallBack runs once the tip has closed. Dropped while a tip is visible
    // (or without an overlay): the answer tells whether it showed. The first click on either button closes
    // it; later clicks of the same showing do nothing.
    bool ShowErrorTip(const std::string& content, const Callback& clickSureCallBack = {});

    // Shows the network-lost dialog; each button closes it, then runs its callback.
    void ShowNetDisconnect(const std::string& tipInfo, const Callback& onClickRetry = {},
                           const Callback& onClickOffline = {}, const Callback& onClickClose = {});
    void HiddenNetdiconnect();

    // Flies up to kMaxFlyIcons copies of prefab from startPos to endPos, each scaled to endScale on the
    // way, then calls callback: icon k leaves at 0.15 k s, the callback runs at 0.15 n + 1 s.
    void FlyAddObj(const plat::Ref<plat::Node>& prefab, plat::Vector3 startPos, plat::Vector3 endPos,
                   int count, float endScale, const Callback& callback = {});
    void FlyAddObj(const plat::Ref<plat::Node>& prefab, plat::Vector3 startPos, plat::Vector3 endPos,
                   int count, const Callback& callback = {});
    void FlyAddObjHaveScale(const plat::Ref<plat::Node>& prefab, plat::Vector3 startPos, plat::Vector3 endPos,
                            int count, float endScale, const Callback& callback = {});

    // A text rising by moveheight and fading out at pos, in a copy of prefab (a text-label template) or
    // of the overlay's own label.
    void ShowFlyText(plat::Vector3 pos, const std::string& text);
    void ShowFlyText(plat::Vector3 pos, const std::string& text, float moveheight);
    void ShowFlyText(plat::Vector3 pos, const std::string& text, const plat::Ref<plat::Node>& prefab);
    void ShowFlyText(plat::Vector3 pos, const std::string& text, float moveheight,
                     const plat::Ref<plat::Node>& prefab);

    void ShowHandTip(plat::Vector3 pos);
    void HiddenTip();

protected:
    void Awake() override;

private:
    using NetDisconnectBinder = std::shared_ptr<NetDisconnect_IC>;

    [[nodiscard]] static plat::Ref<TipUIManagerCtrl> MakeOverlay();
    // Logs why the overlay cannot work and stands in an inert one under uiRoot (or at the scene root).
    [[nodiscard]] static plat::Ref<TipUIManagerCtrl> MakeInertOverlay(const std::string& reason,
                                                                      const plat::Ref<plat::Node>& uiRoot);
    // The confirm action of both error-tip buttons.
    void OnClickSure();
    // One dialog button: closes the dialog, then runs callback, only while the dialog is meant to show.
    void SubscribeDialogButton(const plat::Ref<plat::ui::Button>& button, const Callback& callback);
    static void SpawnFlyIcon(const plat::Ref<plat::Node>& prefab, const plat::Ref<plat::Node>& container,
                             plat::Vector3 startPos, plat::Vector3 endPos, float endScale);
    [[nodiscard]] bool IsDialogMeantToShow() const;

    static inline plat::Ref<TipUIManagerCtrl> _instance;
    Binding binding_ = Binding::Template;
    // Counts the dialog's showings, so that a delayed hide knows whether the dialog was shown since.
    int dialogShowings_ = 0;
};

} // namespace bingo
