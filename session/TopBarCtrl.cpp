#include "session/TopBarCtrl.h"

#include "data/player/KXDataManager.h"
#include "data/player/KXPlayer.h"
#include "data/player/PlayerData.h"
#include "framework/MessageManger.h"
#include "framework/ProjectCommonFunction.h"
#include "framework/ProjectMessage.h"
#include "framework/ResourceManager.h"
#include "framework/SingleInstanceManager.h"
#include "framework/TipUIManagerCtrl.h"
#include "framework/UICommonFunction.h"
#include "framework/UIManager.h"
#include "framework/UITypeDefine.h"
#include "framework/Util.h"
#include "platform/core/Delegate.h"
#include "round/KXCommonFunction.h"
#include "services/GameChargeUICtrl.h"
#include "session/SessionHooks.h"

#include <array>
#include <string>

namespace bingo {
namespace {

constexpr std::array kWalletMessages{
    ProjectMessage::PlayerCoinCountChange, ProjectMessage::PlayerDiamonCountChange,
    ProjectMessage::PlayerKeyCountChange, ProjectMessage::PlayerPowerDataChange,
    ProjectMessage::PlayerHeadPicChange};

std::string Grouped(std::int64_t value) {
    return ProjectCommonFunction::GetMonoyString(value);
}

} // namespace

plat::Ref<TopBarCtrl> TopBarCtrl::instance() {
    return SingleInstanceManager::instance().GetInstance<TopBarCtrl>();
}

plat::Ref<TopBarCtrl> TopBarCtrl::AttachTo(const plat::Ref<plat::Node>& parent) {
    if (!parent) {
        Util::LogError("TopBarCtrl.AttachTo: no place for the bar");
        return {};
    }
    const auto bar = ResourceManager::instance().LoadAsset<plat::Node>(kTemplateAsset);
    if (!bar) {
        Util::LogError("TopBarCtrl.AttachTo: the template " + kTemplateAsset.abName() + " did not load");
        return {};
    }
    bar->SetParent(parent, false);
    return bar->GetComponent<TopBarCtrl>();
}

void TopBarCtrl::HideenPlayerAndSet() {
    if (const auto bar = instance()) {
        bar->_playerHeadPic->SetActive(false);
        bar->_set->node()->SetActive(false);
    }
}

plat::Ref<plat::Node> TopBarCtrl::GetIconByType(ItemType type) const {
    if (type == ItemType::Key) {
        return keyIcon;
    }
    if (type == ItemType::Diamond) {
        return diamonIcon;
    }
    if (type == ItemType::Coin) {
        return coinIcon;
    }
    if (KXCommonFunction::IsPower(type)) {
        return powerIcon;
    }
    return {};
}

void TopBarCtrl::UpdateWealthText() {
    const auto wallet = PlayerData::i();
    _coinCount->SetText(Grouped(wallet->coinCount));
    _diamondCount->SetText(Grouped(wallet->diamonCount));
    _powerCount->SetText(std::to_string(KXDataManager::GetAllToolsCount()));
    _keyCount->SetText(std::to_string(KXPlayer::i()->keyCount));
}

plat::Ref<TopBarCtrl> TopBarCtrl::Self() {
    return plat::Ref<TopBarCtrl>(std::static_pointer_cast<TopBarCtrl>(shared_from_this()));
}

void TopBarCtrl::Awake() {
    FindObjs();
    InitUIEvent();
    diamonIcon = _diamondIcon;
    SingleInstanceManager::instance().AddInstance(Self());
}

void TopBarCtrl::Start() {
    UpdateWealthText();
    const auto handler = MessageManger::Handler::Bind<&TopBarCtrl::OnPlayerDataChange>(*this);
    for (const int id : kWalletMessages) {
        MessageManger::instance().AddEvent(id, handler, plat::Ref<plat::Object>(node()));
    }
    const auto player = PlayerData::i();
    HeadPictureHooks& headPicture = SessionHooks::headPicture();
    headPicture.InitAndLevel(_playerHeadPic, player->gameId, player->headPicPath, player->playerLevel);
    headPicture.ClickHeadPicShowInfo(_playerHeadPic);
}

void TopBarCtrl::OnDestroy() {
    const auto handler = MessageManger::Handler::Bind<&TopBarCtrl::OnPlayerDataChange>(*this);
    for (const int id : kWalletMessages) {
        MessageManger::instance().RemoveEvent(id, handler);
    }
    SingleInstanceManager::instance().DestroyInstance(Self());
    // The bar that is the instance now may have missed changes while a newer bar was showing them.
    if (const auto newest = instance()) {
        newest->UpdateWealthText();
    }
}

void TopBarCtrl::OnPlayerDataChange(int id, const std::any& message) {
    if (instance() != Self()) {
        return;
    }
    switch (id) {
    case ProjectMessage::PlayerCoinCountChange:
        CountChange(_coinCount, message, PlayerData::i()->coinCount);
        break;
    case ProjectMessage::PlayerDiamonCountChange:
        CountChange(_diamondCount, message, PlayerData::i()->diamonCount);
        break;
    case ProjectMessage::PlayerKeyCountChange:
        CountChange(_keyCount, message, KXPlayer::i()->keyCount);
        break;
    case ProjectMessage::PlayerPowerDataChange:
        _powerCount->SetText(std::to_string(KXDataManager::GetAllToolsCount()));
        break;
    case ProjectMessage::PlayerHeadPicChange:
        SessionHooks::headPicture().InitHeadPic(_playerHeadPic, PlayerData::i()->headPicPath);
        break;
    default:
        break;
    }
}

void TopBarCtrl::CountChange(const plat::Ref<plat::ui::Text>& count, const std::any& message,
                             std::int64_t now) {
    const auto* before = std::any_cast<std::int64_t>(&message);
    if (before == nullptr) {
        Util::LogError("TopBarCtrl: a wallet change without the balance before it");
        return;
    }
    const std::int64_t delta = now - *before;
    const std::string tip = delta > 0 ? "+" + Grouped(delta) : Grouped(delta);
    UICommonFunction::LerpNumberText(count, *before, now, kCountSeconds, &Grouped, [count, tip] {
        if (count) {
            TipUIManagerCtrl::instance().ShowFlyText(count->node()->position(), tip, kFlyTextHeight);
        }
    });
}

void TopBarCtrl::OnCoinClick() {
    GameChargeUICtrl::Show(CharegeType::Coin, {});
}

void TopBarCtrl::OnDiamondClick() {
    GameChargeUICtrl::Show(CharegeType::Diamon, {});
}

void TopBarCtrl::OnPowerClick() {
    GameChargeUICtrl::Show(CharegeType::Power, {});
}

void TopBarCtrl::OnKeyClick() {
    GameChargeUICtrl::Show(CharegeType::Key, {});
}

void TopBarCtrl::OnSetClick() {
    UIManager::instance().OpenUI(UITypeDefine::GameSetUI);
}

void TopBarCtrl::OnHomeClick() {}

} // namespace bingo
