/*
 * Handles the choice of cards, bet and options in the room, moving the money as soon as a choice
 * is made. Start restores the saved bet and options and builds the card items. OnCardSelect
 * charges the gems and sets _playerIsSelecedCard; from then on a change of bet or option is
 * charged or refunded at once, and SavePlayerCost records the new total for a possible refund.
 * StartGame passes the card count on, while the call-number and top-part methods only update the
 * display.
 */
#include "session/GameReadingCenterCtrl.h"

#include "data/common/ItemType.h"
#include "data/config/GameLevelConfig.h"
#include "data/config/KXConfig.h"
#include "data/config/KXConst.h"
#include "data/net/NetMessage.h"
#include "data/net/NetworkManager.h"
#include "data/player/KXDataManager.h"
#include "data/player/KXOther.h"
#include "data/player/KXSwapValue.h"
#include "data/player/PlayerData.h"
#include "data/player/PlayerDataManager.h"
#include "data/storage/CanSaveEventManager.h"
#include "framework/GuardedCall.h"
#include "framework/TipUIManagerCtrl.h"
#include "framework/Util.h"
#include "platform/anim/Tweens.h"
#include "platform/core/Delegate.h"
#include "platform/ui/CanvasGroup.h"
#include "round/CallNumberManager.h"
#include "round/ThingChecker.h"
#include "services/GameChargeUICtrl.h"
#include "session/SessionHooks.h"
#include "toolkit/base/JsonValue.h"
#include "toolkit/base/MiniJsonExtensions.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <string>

namespace bingo {
namespace {

constexpr float kUnlockShakeDegrees = 60.0F;
constexpr int kUnlockShakeVibrato = 10;
constexpr float kUnlockShakeRandomness = 90.0F;
constexpr float kCenterTopShownY = 0.0F;
constexpr float kCenterTopHiddenY = 50.0F;
// These three are child indices of _tipSelectCardText, so they must follow the order of its
// children.
constexpr int kTipRoomWaits = 0;
constexpr int kTipFewCalled = 1;
constexpr int kTipManyCalled = 2;

[[nodiscard]] std::size_t CalledCount() {
    return CallNumberManager::instance().aleryCallNumbers().size();
}

// The threshold itself counts as many: with a limit of 20, 19 called numbers are few and 20 are
// many.
[[nodiscard]] bool ManyCalled() {
    return CalledCount() >= static_cast<std::size_t>(KXConfig::callNumberCountCanJoin);
}

[[nodiscard]] std::int64_t Coins() {
    return PlayerData::i()->coinCount;
}

[[nodiscard]] std::int32_t HitNumberCount() {
    return KXDataManager::GetToolsCount(ItemType::HitNumber);
}

[[nodiscard]] std::string UpperCase(std::string text) {
    std::ranges::transform(text, text.begin(), [](unsigned char letter) { return std::toupper(letter); });
    return text;
}

void ShowOption(const plat::Ref<plat::ui::Button>& button, bool isOn) {
    button->node()->Find("IsOn")->SetActive(isOn);
}

} // namespace

void GameReadingCenterCtrl::Awake() {
    FindObjs();
    InitUIEvent();
}

// Options the player can no longer pay for are switched off before the buttons are drawn, and the
// bet is clamped before UpdateCostValue uses it as a table index. Without a level config the price
// is 0 and OnCardSelect returns early.
void GameReadingCenterCtrl::Start() {
    _levelConfig = KXDataManager::GetLevelConfig(KXSwapValue::nowRounderPlayLevel);
    if (!_levelConfig) {
        Util::LogError("GameReadingCenterCtrl: no GameLevelConfig row for level " +
                       std::to_string(KXSwapValue::nowRounderPlayLevel) + ": the cards stay locked");
    }
    KXOther& other = *KXOther::i();
    if (other.isAutoDaub && Coins() < kAutoDaubCoins) {
        other.isAutoDaub = false;
    }
    if (other.isHintNumber && HitNumberCount() <= 0) {
        other.isHintNumber = false;
    }
    UpdatePowerCount();
    UpdateOptionButtons();
    // A stored bet outside the range would name no bet; the clamped one is what the round multiplies by.
    _nowRounderBetTime = std::clamp(other.lastRounderBetTimes, kMinBet, kMaxBet);
    other.lastRounderBetTimes = _nowRounderBetTime;
    InitCardItems();
    UpdateCostValue();
    InitMiniGameButtons();
}

// Wires each card item and sets its lock. The config is tested first, so without one no unlock
// animation starts either. An item about to play its animation is still set up as locked;
// FinishUnlock opens it.
void GameReadingCenterCtrl::InitCardItems() {
    const auto self = plat::RefOf(*this);
    for (int index = 0; index < CardItemCount(); ++index) {
        const plat::Ref<plat::Node> item = _selectCardCountList->GetChild(index);
        const auto toggle = item->GetComponent<plat::ui::Toggle>();
        const plat::Ref<plat::Node> selected = item->Find("Selected");
        toggle->onValueChanged().AddListener([self, toggle, selected, index](bool isOn) {
            selected->SetActive(isOn);
            if (isOn) {
                self->OnCardSelect(toggle, index);
            }
        });
        const std::int32_t unlockLevel = KXConfig::cardUnlockLevel.at(static_cast<std::size_t>(index));
        const bool isUnlock = _levelConfig && CheckCardIsUnlock(index, unlockLevel);
        toggle->SetInteractable(isUnlock);
        const plat::Ref<plat::Node> lock = item->Find("Lock");
        lock->SetActive(!isUnlock);
        lock->Find("Text")->GetComponent<plat::ui::Text>()->SetText("Unlock At Level " +
                                                                    std::to_string(unlockLevel));
    }
}

int GameReadingCenterCtrl::CardItemCount() const {
    return std::min(_selectCardCountList->childCount(), static_cast<int>(_indexToCardCounts.size()));
}

// Tells whether the item is open now and, as a side effect, starts its unlock animation, so it
// should be called once per item. A player who has the level but no record yet gets false, because
// the lock must stay visible for the animation. FinishUnlock writes the record, and later visits
// return true.
bool GameReadingCenterCtrl::CheckCardIsUnlock(int index, std::int32_t unlockLevel) {
    if (unlockLevel == 1) {
        return true;
    }
    if (PlayerData::i()->playerLevel < unlockLevel) {
        return false;
    }
    if (ThingChecker::ThingIsDo(UnlockKey(index))) {
        return true;
    }
    PlayUnlockAnimation(index);
    return false;
}

std::string GameReadingCenterCtrl::UnlockKey(int index) {
    return kUnlockKeyPrefix + std::to_string(index);
}

// Waits, shakes the item, fades the lock and calls FinishUnlock, strictly in turn. If the room
// goes away before the end, no record is written and the animation plays again next time.
void GameReadingCenterCtrl::PlayUnlockAnimation(int index) {
    using plat::anim::Tweens;
    const plat::Ref<plat::Node> item = _selectCardCountList->GetChild(index);
    const auto lock = item->Find("Lock")->GetComponent<plat::ui::CanvasGroup>();
    const auto self = plat::RefOf(*this);
    auto sequence = Tweens::CreateSequence();
    sequence->AppendInterval(static_cast<float>(kUnlockWaitSeconds))
        .Append(Tweens::ShakeRotation(item, static_cast<float>(kUnlockShakeSeconds),
                                      plat::Vector3(0.0F, 0.0F, kUnlockShakeDegrees), kUnlockShakeVibrato,
                                      kUnlockShakeRandomness, true))
        .Append(Tweens::Fade(lock, 0.0F, static_cast<float>(kUnlockFadeSeconds)))
        .AppendCallback([self, index] { self->FinishUnlock(index); });
    // Owned by this part: nothing of the animation runs once it is gone.
    sequence->SetLink(self);
}

void GameReadingCenterCtrl::FinishUnlock(int index) {
    const plat::Ref<plat::Node> item = _selectCardCountList->GetChild(index);
    item->Find("Lock")->SetActive(false);
    // A count paid for meanwhile keeps every card item locked for this round.
    item->GetComponent<plat::ui::Toggle>()->SetInteractable(!_playerIsSelecedCard);
    ThingChecker::AddDoting(UnlockKey(index), "", true);
}

// Bet times card count times level cost: bet 3 with 2 cards at cost 5 is 30. The first factor is
// widened so the product is computed in 64 bits. It is 0 until a card count is chosen.
std::int64_t GameReadingCenterCtrl::PriceAt(std::int32_t bet) const {
    const std::int64_t cost = _levelConfig ? _levelConfig->cost : 0;
    return static_cast<std::int64_t>(bet) * _nowRounderCardCount * cost;
}

std::int64_t GameReadingCenterCtrl::Price() const {
    return PriceAt(_nowRounderBetTime);
}

void GameReadingCenterCtrl::UpdateCostValue() {
    _betCount->SetText(std::to_string(Price()));
    // The names start at kMinBet, which uses entry 0, so the table needs one entry for each bet up
    // to kMaxBet.
    const std::string& betName = _betTimeToString.at(static_cast<std::size_t>(_nowRounderBetTime - kMinBet));
    _betAddType->SetText(UpperCase(betName) + " WIN");
    const bool isRaised = _nowRounderBetTime > kMinBet;
    _betTimeIcon->SetActive(isRaised);
    if (isRaised) {
        const std::string payOut = "x " + std::to_string(_nowRounderBetTime);
        _betGemPayOutCount->SetText(payOut);
        _betBoxPayOutCount->SetText(payOut);
    }
}

void GameReadingCenterCtrl::UpdateOptionButtons() {
    const KXOther& other = *KXOther::i();
    ShowOption(_autoDaub, other.isAutoDaub);
    ShowOption(_numberHit, other.isHintNumber);
}

// Sells a card count once. With too few gems the shop opens and the choice is undone; otherwise
// the gems are taken, the card items are locked and the options already switched on are charged
// too.
void GameReadingCenterCtrl::OnCardSelect(const plat::Ref<plat::ui::Toggle>& toggle, int index) {
    if (_playerIsSelecedCard || !_levelConfig) {
        return;
    }
    // Set before Price, which multiplies by it. A refusal puts it back to 0, so later bet changes
    // stay free.
    _nowRounderCardCount = _indexToCardCounts.at(static_cast<std::size_t>(index));
    const std::int64_t price = Price();
    if (PlayerData::i()->diamonCount < price) {
        GameChargeUICtrl::Show(CharegeType::Diamon, {});
        toggle->SetIsOn(false);
        _nowRounderCardCount = 0;
        return;
    }
    PlayerDataManager::ChangeDiamon(-price, true, true);
    for (int item = 0; item < CardItemCount(); ++item) {
        _selectCardCountList->GetChild(item)->GetComponent<plat::ui::Toggle>()->SetInteractable(false);
    }
    _playerIsSelecedCard = true;
    _tipSelectCardText->SetActive(false);
    GuardedCall("GameReadingCenterCtrl.onPlayerSelectCard failed: ", onPlayerSelectCard,
                _nowRounderCardCount);
    UpdateCostValue();
    const KXOther& other = *KXOther::i();
    if (other.isAutoDaub) {
        ChargeAutoDaub();
    }
    if (other.isHintNumber) {
        ChargeHintNumber();
    }
    // Saved last, because the two charges above may still switch an option off and the event must
    // hold what was really paid.
    SavePlayerCost();
}

// Only switching on needs coins. Auto-daub and number hint exclude each other: switching this on
// while the hint is on calls OnNumberHitClick, which switches the hint off and refunds it if cards
// are already bought. The calls end there, because OnNumberHitClick calls back only when the hint
// has just been switched on.
void GameReadingCenterCtrl::OnAutoDaubClick() {
    KXOther& other = *KXOther::i();
    if (!other.isAutoDaub && Coins() < kAutoDaubCoins) {
        GameChargeUICtrl::Show(CharegeType::Coin, {});
        return;
    }
    other.isAutoDaub = !other.isAutoDaub;
    UpdateOptionButtons();
    if (other.isAutoDaub && other.isHintNumber) {
        OnNumberHitClick();
    }
    if (_playerIsSelecedCard) {
        ChargeAutoDaub();
        SavePlayerCost();
    }
}

// Works on the flag as already toggled: on takes kAutoDaubCoins, off pays them back. The balance
// is tested again because OnCardSelect comes here directly, and the coins may have been spent
// since Start.
void GameReadingCenterCtrl::ChargeAutoDaub() {
    KXOther& other = *KXOther::i();
    if (other.isAutoDaub && Coins() < kAutoDaubCoins) {
        other.isAutoDaub = false;
        UpdateOptionButtons();
        return;
    }
    PlayerDataManager::ChangeCoin(other.isAutoDaub ? -kAutoDaubCoins : kAutoDaubCoins, true, true);
}

// Same pattern as OnAutoDaubClick, paid with one HitNumber item. Before cards are bought only the
// flag changes; OnCardSelect takes the item later.
void GameReadingCenterCtrl::OnNumberHitClick() {
    KXOther& other = *KXOther::i();
    if (!other.isHintNumber && HitNumberCount() <= 0) {
        GameChargeUICtrl::Show(CharegeType::Power, {});
        return;
    }
    other.isHintNumber = !other.isHintNumber;
    UpdateOptionButtons();
    if (other.isHintNumber && other.isAutoDaub) {
        OnAutoDaubClick();
    }
    if (_playerIsSelecedCard) {
        ChargeHintNumber();
        SavePlayerCost();
    }
}

void GameReadingCenterCtrl::ChargeHintNumber() {
    KXOther& other = *KXOther::i();
    // None owned: charging would floor at 0 and a later refund would grant one never paid.
    if (other.isHintNumber && HitNumberCount() <= 0) {
        other.isHintNumber = false;
        UpdateOptionButtons();
        return;
    }
    const std::int32_t change = other.isHintNumber ? -1 : 1;
    KXDataManager::ChangeToolsCount(ItemType::HitNumber, change, true);
    TipUIManagerCtrl::instance().ShowFlyText(_numberHit->node()->position(), change < 0 ? "-1" : "+1");
    UpdatePowerCount();
}

void GameReadingCenterCtrl::OnBetAddClick() {
    ChangeBet(_nowRounderBetTime == kMaxBet ? kMinBet : _nowRounderBetTime + 1);
}

// From kMinBet this goes round to kMaxBet, a rise that ChangeBet may refuse for lack of gems.
void GameReadingCenterCtrl::OnBetReduceClick() {
    ChangeBet(_nowRounderBetTime == kMinBet ? kMaxBet : _nowRounderBetTime - 1);
}

// Moves only the difference. With 2 cards at cost 5, going from bet 2 to 3 gives 20 - 30 = -10, so
// 10 gems are needed and taken; going from 3 to 2 gives 10 back.
void GameReadingCenterCtrl::ChangeBet(std::int32_t bet) {
    // Positive refunds, negative charges; 0 while no card count is paid for.
    const std::int64_t change = PriceAt(_nowRounderBetTime) - PriceAt(bet);
    // A rise the balance cannot pay is refused: the shop opens and the bet stays.
    if (change < 0 && PlayerData::i()->diamonCount < -change) {
        GameChargeUICtrl::Show(CharegeType::Diamon, {});
        return;
    }
    _nowRounderBetTime = bet;
    UpdateCostValue();
    KXOther::i()->lastRounderBetTimes = _nowRounderBetTime;
    KXOther::Save(true);
    if (_playerIsSelecedCard) {
        PlayerDataManager::ChangeDiamon(change, true, true);
        SavePlayerCost();
    }
}

// Replaces the earlier cost event instead of adding one, so that only the current price and
// options are on record. The lobby's CheckAndBetBack reads the same keys b, a and h, so a key
// renamed here must be renamed there.
void GameReadingCenterCtrl::SavePlayerCost() {
    CanSaveEventManager& events = CanSaveEventManager::instance();
    events.RemoveEvents(KXConst::cse_PalyerBetCost, false);
    const KXOther& other = *KXOther::i();
    const JsonObject cost{{"b", Price()}, {"a", other.isAutoDaub}, {"h", other.isHintNumber}};
    events.AddEvent(KXConst::cse_PalyerBetCost, MiniJsonExtensions::ToJson(cost), true);
}

void GameReadingCenterCtrl::OnChangeHosuseClick() {
    if (!KXSwapValue::isPlayOnline) {
        return;
    }
    NetworkManager::instance().SendStringMessage(NetMessage::PlayerChangeRoom, "");
    _changeHosuse->SetInteractable(false);
}

void GameReadingCenterCtrl::InitMiniGameButtons() {
    for (int index = 0; index < _miniGameButtons->childCount(); ++index) {
        const auto button = _miniGameButtons->GetChild(index)->GetComponent<plat::ui::Button>();
        button->onClick().AddListener([index] { SessionHooks::doubleGames().Show(index); });
    }
}

void GameReadingCenterCtrl::InitCallNumber() {
    _tooManyTip->SetActive(false);
    _alreadyBallCount->node()->SetActive(true);
    _alreadyBallCount->SetText("0");
    SessionHooks::ballStrip().RestShowBalls();
}

// Once enough numbers are called, the tip takes the place of the count, whose text is still kept
// current while hidden.
void GameReadingCenterCtrl::DoCallNumber(std::int32_t number) {
    const std::size_t called = CalledCount();
    const bool isMany = ManyCalled();
    _tooManyTip->SetActive(isMany);
    _alreadyBallCount->node()->SetActive(!isMany);
    _alreadyBallCount->SetText(std::to_string(called));
    SessionHooks::ballStrip().ShowCallNumber(number);
}

void GameReadingCenterCtrl::ShowHiddenWaitTime(bool isShow) {
    _rounderStartWaitTimePart->SetActive(isShow);
}

// The waiting tip shows when offline or while NowState is 0; otherwise the number of called balls
// decides between the other two.
void GameReadingCenterCtrl::ShowTipSelectCardByType() {
    int shown = kTipRoomWaits;
    if (KXSwapValue::isPlayOnline && KXSwapValue::nowRounderData.NowState != 0) {
        shown = ManyCalled() ? kTipManyCalled : kTipFewCalled;
    }
    for (int index = 0; index < _tipSelectCardText->childCount(); ++index) {
        _tipSelectCardText->GetChild(index)->SetActive(index == shown);
    }
}

// The top part needs online play, a NowState other than 0 and a round that is not
// playerLastRounderTimes. The centre slides to height 0 with it and to 50 without it.
void GameReadingCenterCtrl::UpdateTopPartState() {
    const RounderStateMsgCont& round = KXSwapValue::nowRounderData;
    const bool isShow = KXSwapValue::isPlayOnline && round.NowState != 0 &&
                        round.RounderTimes != KXSwapValue::playerLastRounderTimes;
    _top->SetActive(isShow);
    // Stops a move still running, or two tweens would pull _center to different heights.
    plat::anim::Tweens::Kill(_center);
    plat::anim::Tweens::LocalMoveY(_center, isShow ? kCenterTopShownY : kCenterTopHiddenY,
                                   static_cast<float>(kCenterMoveSeconds))
        ->SetLink(plat::RefOf(*this));
}

void GameReadingCenterCtrl::UpdatePowerCount() {
    _numberHitToolsCount->SetText(std::to_string(HitNumberCount()));
}

// Hands the card count to the round through KXSwapValue, 0 if none was bought, and saves the
// options and bet kept in KXOther.
bool GameReadingCenterCtrl::StartGame() {
    KXSwapValue::nowRounderCardCount = _nowRounderCardCount;
    KXOther::Save(true);
    return true;
}

} // namespace bingo
