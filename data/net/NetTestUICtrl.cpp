/*
 * Drives a screen for trying out the server connection by hand: connect, send one message by id,
 * and see what comes back. Awake mirrors the inputs and hooks the screen into NetworkManager, then
 * Start fills the inputs from the saved values. A click checks its number first, then saves the
 * inputs, then calls NetworkManager. Incoming texts return through ReceiveForwarder, which
 * OnDestroy unhooks.
 */
#include "data/net/NetTestUICtrl.h"

#include "data/net/NetworkManager.h"
#include "framework/AppConst.h"
#include "framework/SingleSysObj.h"
#include "framework/Util.h"
#include "platform/core/Delegate.h"
#include "platform/io/PreferenceStore.h"
#include "platform/ui/Text.h"
#include "toolkit/base/JsonError.h"
#include "toolkit/base/MiniJsonExtensions.h"
#include "toolkit/base/ParseNumber.h"

#include <limits>
#include <utility>

namespace bingo {
namespace {

// The saved inputs as a plain singleton, so that a fresh game state reads them anew.
class SavedInputs : public SingleSysObj<SavedInputs> {
public:
    // The inputs keep their defaults when nothing is stored, when decoding yields none, or when it
    // throws a JsonError, so a damaged preference does not stop the screen from opening.
    void Init() override {
        const std::string text =
            plat::PreferenceStore::Shared().GetString(NetTestUICtrl::SaveClass::kPreferenceKey);
        if (text.empty()) {
            return;
        }
        try {
            if (auto stored = MiniJsonExtensions::NewDecodeJosn<NetTestUICtrl::SaveClass>(text)) {
                inputs = std::move(*stored);
            }
        } catch (const JsonError& error) {
            Util::LogException(error);
        }
    }

    // Handed out by reference through SaveClass::i(), so a change is seen at once by later readers
    // but reaches the preferences only with Save.
    NetTestUICtrl::SaveClass inputs;
};

// The game-server client's receive-all callback while a test screen has it: it is found again by its type
// and screen.
struct ReceiveForwarder {
    plat::Ref<NetTestUICtrl> screen;

    void operator()(int id, const std::string& text) const { screen->OnReceiveStringData(id, text); }
};

} // namespace

NetTestUICtrl::SaveClass& NetTestUICtrl::SaveClass::i() {
    return SavedInputs::instance().inputs;
}

void NetTestUICtrl::SaveClass::Save() const {
    plat::PreferenceStore::Shared().SetString(kPreferenceKey, MiniJsonExtensions::NewToJson(*this));
}

void NetTestUICtrl::Awake() {
    FindObjs();
    InitUIEvent();
    for (const auto& input : {_iP, _prot, _protocol, _sendContent, _responeContent}) {
        ShowTextOf(input);
    }
    // There is one callback, so this replaces any earlier one: the screen that woke last gets the
    // texts.
    NetworkManager::instance().onReceiveStringData = ReceiveForwarder{
        plat::Ref<NetTestUICtrl>(std::static_pointer_cast<NetTestUICtrl>(shared_from_this()))};
}

void NetTestUICtrl::Start() {
    const SaveClass& saved = SaveClass::i();
    _iP->SetText(saved.ip.ValueOr(""));
    _prot->SetText(std::to_string(saved.port));
    _protocol->SetText(std::to_string(saved.protocal));
    _sendContent->SetText(saved.send);
}

void NetTestUICtrl::OnDestroy() {
    // Without a manager there is no callback to remove, and instance() is not asked for one during
    // teardown.
    if (!NetworkManager::exists()) {
        return;
    }
    NetworkManager::StringObserver& observer = NetworkManager::instance().onReceiveStringData;
    const ReceiveForwarder* forwarder = observer.target<ReceiveForwarder>();
    // The target is null when the callback is empty or of another type. The identity test matters
    // when a newer screen has taken over: destroying the older one must not remove the newer one's
    // callback.
    if (forwarder != nullptr && forwarder->screen.identity() == this) {
        observer = nullptr;
    }
}

void NetTestUICtrl::OnConnectClick() {
    const std::string ip = _iP->text();
    // Port 0 is refused although it fits 16 bits. A refusal returns before anything is saved, so
    // the last good address stays.
    const std::optional<std::int32_t> port =
        ReadDecimal("Port", _prot->text(), 1, std::numeric_limits<std::uint16_t>::max());
    if (!port) {
        return;
    }
    SaveClass& saved = SaveClass::i();
    saved.ip = ip;
    saved.port = *port;
    saved.Save();
    // Set before SendConnect, which is passed only the callback and no address.
    AppConst::ServerIp = ip;
    AppConst::ServerPort = *port;
    NetworkManager::instance().SendConnect(
        NetworkManager::ConnectFinish::Bind<&NetTestUICtrl::OnConnectFinish>(*this));
}

void NetTestUICtrl::OnBreakClick() {
    NetworkManager::Close();
    _statues->SetText("");
}

void NetTestUICtrl::OnSendClick() {
    // Allows the whole 32-bit range, negative ids included, so ids that NetMessage does not list
    // can be tried too.
    const std::optional<std::int32_t> id =
        ReadDecimal("Message id", _protocol->text(), std::numeric_limits<std::int32_t>::min(),
                    std::numeric_limits<std::int32_t>::max());
    if (!id) {
        return;
    }
    SaveClass& saved = SaveClass::i();
    saved.protocal = *id;
    saved.send = _sendContent->text();
    saved.Save();
    NetworkManager::instance().SendStringMessage(*id, saved.send);
}

// Each text replaces the one before, so only the latest stays on screen.
void NetTestUICtrl::OnReceiveStringData(int id, const std::string& text) {
    _responeContent->SetText("Protocal:" + std::to_string(id) + " Content--->" + text);
}

void NetTestUICtrl::OnConnectFinish(bool ok) {
    if (ok) {
        _statues->SetText(std::string(kConnectedText));
    }
}

std::optional<std::int32_t> NetTestUICtrl::ReadDecimal(std::string_view what, const std::string& text,
                                                       std::int32_t min, std::int32_t max) {
    const std::optional<std::int32_t> number = ParseNumber<std::int32_t>(text);
    // Both ends are allowed: for a port, "65535" passes while "0" and "65536" are refused. The
    // emptiness test must come first, as the others read the number.
    if (!number || *number < min || *number > max) {
        _statues->SetText(std::string(what) + " \"" + text + "\" is not a whole number from " +
                          std::to_string(min) + " to " + std::to_string(max));
        return std::nullopt;
    }
    return number;
}

void NetTestUICtrl::ShowTextOf(const plat::Ref<plat::ui::InputField>& input) {
    // An input without a child node of this name simply gets no mirror.
    const plat::Ref<plat::Node> labelNode = input->node()->Find("Text");
    if (!labelNode) {
        return;
    }
    const plat::Ref<plat::ui::Text> label = labelNode->GetComponent<plat::ui::Text>();
    // Copied once by hand, because the listener hears only later changes.
    label->SetText(input->text());
    // The label is captured by value, since the local variable is gone by the time the listener
    // runs.
    input->onValueChanged().AddListener(
        plat::Delegate<void(const std::string&)>([label](const std::string& text) { label->SetText(text); }));
}

} // namespace bingo
