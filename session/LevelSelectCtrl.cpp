/*
 * Builds the room carousel and keeps its arrows in step with the scroll position. InitUI copies
 * the room rows, measures the card template and hands both to the recycling list, which calls
 * OnUpdateLevelItems for a view and the row it is to show. No current index is stored:
 * GetNowLevelIndex works it out from the content's x, and the arrows, their clicks and the start
 * jump count in card widths. The content moves left as the list advances, so target positions are
 * negative multiples of _itemWidth.
 */
#include "session/LevelSelectCtrl.h"

#include "data/player/KXDataManager.h"
#include "data/player/PlayerData.h"
#include "framework/ProjectConstValue.h"
#include "framework/Util.h"
#include "platform/anim/Tweens.h"
#include "platform/core/Color.h"
#include "platform/ui/Image.h"
#include "round/KXCommonFunction.h"
#include "session/LevelItemPrefabCtrl.h"
#include "toolkit/base/SomeExtend.h"

#include <algorithm>
#include <cmath>

namespace bingo {

void LevelSelectCtrl::Awake() {
    FindObjs();
    InitUIEvent();
    _dynamicScorllRect = _levelList->node()->GetComponent<DynamicScrollRect>();
}

void LevelSelectCtrl::Start() {
    InitUI();
}

void LevelSelectCtrl::OnDestroy() {
    onSelectLevel = nullptr;
}

void LevelSelectCtrl::InitUI() {
    // Without a table the list is built with 0 rows; GetMaxOpenLevel then gives 1 and the jump
    // does nothing.
    if (const auto rows = KXDataManager::GetAllLevelConfig()) {
        _allLevelConfigs = *rows;
    }
    _levelItemRect = _levelItemPrefab->GetComponent<plat::ui::RectTransform>();
    // Measured and hidden before the list builds: the list takes the template's place as its first view.
    _itemWidth = _levelItemRect->rect().width;
    _levelItemPrefab->SetActive(false);
    _dynamicScorllRect->Init(
        static_cast<int>(_allLevelConfigs.size()),
        DynamicScrollRect::UpdateDataIndex::Bind<&LevelSelectCtrl::OnUpdateLevelItems>(*this),
        _levelItemRect);
    UpdatePrefAndNextButton();
    JumpNowOpenPos();
}

void LevelSelectCtrl::OnUpdateLevelItems(const plat::Ref<plat::Node>& item, int index) {
    const GameLevelConfig& row = _allLevelConfigs.at(static_cast<std::size_t>(index));
    item->GetComponent<LevelItemPrefabCtrl>()->Init(row);
    auto& onClick = item->GetComponent<plat::ui::Button>()->onClick();
    // Views are reused for other rows, so the former row's listener must go first, or one tap
    // would report both rooms.
    onClick.RemoveAllListeners();
    // The row is captured by value, so the listener does not depend on the vector's storage.
    onClick.AddListener(plat::Delegate<void()>([this, row] { OnSelectLevelItem(row); }));
}

void LevelSelectCtrl::OnSelectLevelItem(const GameLevelConfig& config) {
    KXCommonFunction::PlayClickSound();
    SomeExtend::MyInvoke(onSelectLevel, config);
}

int LevelSelectCtrl::GetNowLevelIndex() {
    if (_itemWidth <= 0.0F) {
        if (!zeroWidthLogged_) {
            zeroWidthLogged_ = true;
            Util::LogError(
                "LevelSelectCtrl: the card template has no width; the carousel stays at its start");
        }
        return 0;
    }
    const float x = _levelListContent->GetComponent<plat::ui::RectTransform>()->anchoredPosition().x;
    // With cards 300 wide, x = -640 gives 2.13 and so index 2; x = -750 gives 2.5, which lround
    // takes up to 3.
    return static_cast<int>(std::lround(std::abs(x / _itemWidth)));
}

int LevelSelectCtrl::GetMaxOpenLevel() const {
    const int playerLevel = PlayerData::i()->playerLevel;
    // The count ends at the first locked row. With unlock levels 1, 5 and 10, a player at level 7
    // gets index 2 for the first locked row, so 2 open rooms; end() stands for all open.
    const auto locked = std::ranges::find_if(_allLevelConfigs, [playerLevel](const GameLevelConfig& row) {
        return row.unLockLevel > playerLevel;
    });
    return std::max(1, static_cast<int>(locked - _allLevelConfigs.begin()));
}

int LevelSelectCtrl::LastStartIndex() const {
    // Ten rows give 7, which shows indexes 7, 8 and 9; three rows or fewer give 0, so there is
    // nowhere to step.
    return std::max(0, static_cast<int>(_allLevelConfigs.size()) - kCardsInView);
}

void LevelSelectCtrl::UpdatePrefAndNextButton() {
    const int index = GetNowLevelIndex();
    ShowAndHiddenButton(_pref, index > 0);
    ShowAndHiddenButton(_next, index < LastStartIndex());
}

// The asked state is the node's active flag together with interactable: a fading-out arrow is already
// hidden, takes no taps, and may be shown again before its fade ends.
void LevelSelectCtrl::ShowAndHiddenButton(const plat::Ref<plat::ui::Button>& button, bool isShow) {
    if (!button) {
        return;
    }
    const plat::Ref<plat::Node> arrow = button->node();
    // Scrolling asks for the same state again and again; without this return each call would
    // restart the fade.
    if ((arrow->activeSelf() && button->interactable()) == isShow) {
        return;
    }
    const auto image = arrow->GetComponent<plat::ui::Image>();
    // Taps are switched at once, not at the end of the fade.
    button->SetInteractable(isShow);
    if (isShow) {
        arrow->SetActive(true);
    }
    if (!image) {
        arrow->SetActive(isShow);
        return;
    }
    // An opposite fade may still be running, and its completion would set the arrow to the
    // outdated state.
    plat::anim::Tweens::Kill(image);
    plat::anim::Tweens::Color(image, isShow ? plat::Color::white() : ProjectConstValue::transparency,
                              kFadeSeconds)
        ->OnComplete([arrow, isShow] { arrow->SetActive(isShow); })
        .SetLink(arrow);
}

void LevelSelectCtrl::JumpNowOpenPos() {
    // With 10 rows and 5 open, first is min(3, 7) = 3, so the fifth room stands second; with all
    // 10 open it is min(8, 7) = 7 and the tenth stands third. With one open room, open - 2 would
    // be negative, hence the early return.
    const int open = GetMaxOpenLevel();
    if (open <= 1) {
        return;
    }
    // The highest open room second of the three in view, as far as the list reaches.
    const int first = std::min(open - 2, LastStartIndex());
    const auto content = _levelListContent->GetComponent<plat::ui::RectTransform>();
    content->SetAnchoredPosition({-_itemWidth * static_cast<float>(first), content->anchoredPosition().y});
}

void LevelSelectCtrl::MoveContentTo(float x) {
    const auto content = _levelListContent->GetComponent<plat::ui::RectTransform>();
    // Two slides at once would both write the content's x.
    plat::anim::Tweens::Kill(content);
    plat::anim::Tweens::AnchorPosX(content, x, kMoveSeconds)->SetLink(node());
}

void LevelSelectCtrl::OnPrefClick() {
    // The index comes from the position at the moment of the tap. From x = -600 with cards 300
    // wide the target is -300; a second tap at x = -550 still rounds to index 2 and aims at -300
    // again.
    const int index = GetNowLevelIndex();
    if (index > 0) {
        MoveContentTo(-static_cast<float>(index - 1) * _itemWidth);
    }
}

void LevelSelectCtrl::OnNextClick() {
    const int index = GetNowLevelIndex();
    if (index < LastStartIndex()) {
        MoveContentTo(-static_cast<float>(index + 1) * _itemWidth);
    }
}

void LevelSelectCtrl::OnLevelListValueChanged(plat::Vector2 /*value*/) {
    UpdatePrefAndNextButton();
}

} // namespace bingo
