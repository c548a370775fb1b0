/*
 * Runs the board that shows which numbers have been called. Start clones a hidden template into
 * one cell per number, so a cell's child index equals its number, and later lookups depend on
 * that. A call from the bus is marked after a short delay, while ResetPanel marks a whole list at
 * once; both go through MarkCalled, which lights the cell and updates the title. Whether the board
 * is visible follows the shared view setting in KXSwapValue.
 */
#include "round/CallNumberPanelCtrl.h"

#include "data/player/KXSwapValue.h"
#include "framework/MessageManger.h"
#include "framework/ProjectCommonFunction.h"
#include "framework/ProjectMessage.h"
#include "framework/SchudleManger.h"
#include "platform/core/Delegate.h"
#include "platform/core/Vector3.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "round/KXCommonFunction.h"

#include <algorithm>
#include <string>

namespace bingo {
namespace {

// The label of a number cell.
constexpr std::string_view kCellTextPath = "Text";

using Handler = MessageManger::Handler;

bool IsBoardNumber(int number) {
    return number >= CallNumberPanelCtrl::kFirstNumber && number <= CallNumberPanelCtrl::kLastNumber;
}

// Gives a null reference when the cell has no label child or that child has no text component, so
// callers test the result.
plat::Ref<plat::ui::Text> CellText(const plat::Ref<plat::Node>& cell) {
    const auto label = cell->Find(kCellTextPath);
    return label ? label->GetComponent<plat::ui::Text>() : plat::Ref<plat::ui::Text>();
}

} // namespace

// The board is held weakly, so this does not keep it alive. A board that is destroyed but still
// referenced elsewhere also counts as none.
plat::Ref<CallNumberPanelCtrl> CallNumberPanelCtrl::instance() {
    const auto board = instance_.lock();
    return board && !board->IsDestroyed() ? plat::Ref<CallNumberPanelCtrl>(board)
                                          : plat::Ref<CallNumberPanelCtrl>();
}

bool CallNumberPanelCtrl::isActive() const {
    return node()->activeSelf();
}

void CallNumberPanelCtrl::SetIsActive(bool isActive) {
    node()->SetActive(isActive);
}

void CallNumberPanelCtrl::Awake() {
    instance_ = std::static_pointer_cast<CallNumberPanelCtrl>(shared_from_this());
    FindObjs();
    InitUIEvent();
    _textUnSelectColor = ProjectCommonFunction::HexStringToColor(kUnSelectColor);
}

void CallNumberPanelCtrl::Start() {
    CreateNumbers();
    InitTitleNumber();
    auto& bus = MessageManger::instance();
    bus.AddEvent(ProjectMessage::OnCallNumber, Handler::Bind<&CallNumberPanelCtrl::OnCallNumber>(*this));
    bus.AddEvent(ProjectMessage::GameInRightShowTypeChange,
                 Handler::Bind<&CallNumberPanelCtrl::OnGameInRightShowTypeChange>(*this));
    // Runs the handler once by hand, because the view may have been chosen before this board
    // subscribed. The handler reads the setting and not the message, so an empty one will do.
    OnGameInRightShowTypeChange(ProjectMessage::GameInRightShowTypeChange, {});
}

void CallNumberPanelCtrl::OnDestroy() {
    auto& bus = MessageManger::instance();
    bus.RemoveEvent(ProjectMessage::OnCallNumber, Handler::Bind<&CallNumberPanelCtrl::OnCallNumber>(*this));
    bus.RemoveEvent(ProjectMessage::GameInRightShowTypeChange,
                    Handler::Bind<&CallNumberPanelCtrl::OnGameInRightShowTypeChange>(*this));
}

// Does not hide the board itself; that is left to OnGameInRightShowTypeChange.
void CallNumberPanelCtrl::OnCloseClick() {
    KXCommonFunction::ChangeGameInRightShowType();
}

// Lays the cells out column by column, downwards from the template's position. If
// kNumbersPerColumn is 15, number 17 (i = 16) lands in column 1, row 1. The template has to be the
// container's only child at this point, or child indexes and numbers no longer match.
void CallNumberPanelCtrl::CreateNumbers() {
    if (!_numbersContaner || _numbersContaner->childCount() == 0) {
        return;
    }
    const plat::Ref<plat::Node> prefab = _numbersContaner->GetChild(0);
    prefab->SetActive(false);
    const auto rect = prefab->GetComponent<plat::ui::RectTransform>();
    // Without a RectTransform the size is zero and all cells lie on the template's position.
    const plat::Vector2 size = rect ? rect->rect().size() : plat::Vector2{};
    const plat::Vector3 origin = prefab->localPosition();
    for (int i = 0; i < kLastNumber; ++i) {
        const int column = i / kNumbersPerColumn;
        const int row = i % kNumbersPerColumn;
        const plat::Vector3 position{origin.x + size.x * static_cast<float>(column),
                                     origin.y - size.y * static_cast<float>(row), origin.z};
        const auto cell = ProjectCommonFunction::CreateLocalObj(prefab, _numbersContaner, position, true);
        if (const auto label = CellText(cell)) {
            label->SetText(std::to_string(i + 1));
        }
    }
}

void CallNumberPanelCtrl::OnCallNumber(int /*id*/, const std::any& message) {
    const int* number = std::any_cast<int>(&message);
    if (number == nullptr) {
        return;
    }
    // Owned by the board: a board destroyed meanwhile marks nothing.
    SchudleManger::instance().Schudle(
        [board = plat::RefOf(*this), called = *number] { board->MarkCalled(called); }, kMarkDelaySeconds,
        plat::Ref<plat::Object>(node()));
}

// Numbers outside the board change neither a cell nor the title.
void CallNumberPanelCtrl::MarkCalled(int number) {
    if (!IsBoardNumber(number)) {
        return;
    }
    ChangePanelTextColor(number, true);
    UpdateTitle(number);
}

void CallNumberPanelCtrl::OnGameInRightShowTypeChange(int /*id*/, const std::any& /*message*/) {
    SetIsActive(KXSwapValue::gameInRightShowType == KXSwapValue::kCalledNumbersView);
}

// Switches one cell between called and not called. Label and ball image are handled separately, so
// a cell that lacks the image still gets its text colour.
void CallNumberPanelCtrl::ChangePanelTextColor(int number, bool isSelect) {
    // Child 0 is the hidden template.
    if (!_numbersContaner || !IsBoardNumber(number) || number >= _numbersContaner->childCount()) {
        return;
    }
    const plat::Ref<plat::Node> cell = _numbersContaner->GetChild(number);
    const auto label = CellText(cell);
    const auto ball = cell->GetComponent<plat::ui::Image>();
    if (label) {
        label->SetColor(isSelect ? plat::Color::white() : _textUnSelectColor);
    }
    if (!ball) {
        return;
    }
    ball->SetEnabled(isSelect);
    // Subtracting 1 keeps the last number of a column in that column: with 15 per column, 15 gives
    // 14 / 15 = 0 and 16 gives 1.
    const int column = (number - 1) / kNumbersPerColumn;
    // A called ball takes the sprite of its column's background. Clearing a cell leaves the sprite
    // in place, because the image is disabled then and gets its sprite again on the next call.
    if (isSelect && _numberCallBacks && column < _numberCallBacks->childCount()) {
        if (const auto background = _numberCallBacks->GetChild(column)->GetComponent<plat::ui::Image>()) {
            ball->SetSprite(background->sprite());
        }
    }
}

void CallNumberPanelCtrl::UpdateTitle(int number) {
    if (!isUpdateTitle || number < 0 || !_titleTexts || _titleTexts->childCount() == 0) {
        return;
    }
    // The remainder picks the title text, so newer numbers overwrite older ones with the same
    // remainder. With five texts, 62 goes to child 2 and a later 7 replaces it there. Negative
    // numbers were turned away above because their remainder could be negative.
    const auto title =
        _titleTexts->GetChild(number % _titleTexts->childCount())->GetComponent<plat::ui::Text>();
    if (title) {
        title->SetText(std::to_string(number));
    }
}

void CallNumberPanelCtrl::InitTitleNumber() {
    if (!isUpdateTitle || !_titleTexts) {
        return;
    }
    // The shorter of the two sets the limit, so surplus title texts keep what they show and
    // surplus letters are unused.
    const int letters = std::min(_titleTexts->childCount(), static_cast<int>(_titleDefalut.size()));
    for (int k = 0; k < letters; ++k) {
        if (const auto title = _titleTexts->GetChild(k)->GetComponent<plat::ui::Text>()) {
            title->SetText(std::string(1, _titleDefalut[static_cast<std::size_t>(k)]));
        }
    }
}

// Returns all cells to the uncalled look and puts the default letters back over any numbers in the
// title.
void CallNumberPanelCtrl::ClearnSelectSate() {
    for (int number = kFirstNumber; number <= kLastNumber; ++number) {
        ChangePanelTextColor(number, false);
    }
    InitTitleNumber();
}

// Clears first because MarkCalled only adds marks. The list is applied in order and without the
// delay, so for each title text the latest matching number is the one left showing.
void CallNumberPanelCtrl::ResetPanel(std::span<const int> aleryCallNubmers) {
    ClearnSelectSate();
    for (const int number : aleryCallNubmers) {
        MarkCalled(number);
    }
}

// The value is passed on unchanged: true makes the close button respond to clicks, false stops it.
void CallNumberPanelCtrl::enableClose(bool isDisable) {
    if (_close) {
        _close->SetInteractable(isDisable);
    }
}

} // namespace bingo
