/*
 * Fills a recycling ranking list and shows the season's time left. Awake hides the row template,
 * Start loads the bracket table and joins the clock, and OnDestroy leaves it. InitUI copies the
 * answer and the player's standing, then gives the list OnUpdateIndex, which fills a row from
 * those copies whenever it is asked for an index.
 */
#include "progress/GameFinishRankUICtrl.h"

#include "data/player/PlayerData.h"
#include "framework/ProjectCommonFunction.h"
#include "framework/ProjectExtent.h"
#include "framework/UIManager.h"
#include "framework/UITypeDefine.h"
#include "platform/core/Delegate.h"
#include "platform/ui/RectTransform.h"
#include "progress/ProgressHooks.h"
#include "toolkit/AttachDataExtention.h"
#include "toolkit/DynamicScrollRect.h"

#include <cmath>
#include <cstdio>
#include <memory>

namespace bingo {
namespace {

using RulerItem = GameFinishRankObjCtrl_Base::RulerItem_IC;

} // namespace

std::string GameFinishRankUICtrl::TimeLeftText(std::int32_t secondsLeft) {
    char text[48];
    // 10500 seconds give 2 hours, 175 % 60 = 55 minutes and 0 seconds. Hours are not turned into
    // days, so 360000 seconds show 100 hours.
    std::snprintf(text, sizeof text, "%02d Hours %02d:%02d", secondsLeft / 3600, secondsLeft / 60 % 60,
                  secondsLeft % 60);
    return text;
}

void GameFinishRankUICtrl::Awake() {
    FindObjs();
    InitUIEvent();
    _rulerItem->SetActive(false);
}

void GameFinishRankUICtrl::Start() {
    _rankConfigs = TableDataMannager::instance().GetTableRowDatas<RankConfig>();
    ProgressHooks::seasonStanding().AddTimeUpdate(ClockListener());
}

void GameFinishRankUICtrl::OnDestroy() {
    ProgressHooks::seasonStanding().RemoveTimeUpdate(ClockListener());
}

void GameFinishRankUICtrl::InitUI(const std::optional<p43_respone>& rankListData) {
    if (!rankListData || rankListData->RankList.empty()) {
        return;
    }
    _oldRankInfo = ProgressHooks::seasonStanding().sefRankinfo();
    _rankListData = *rankListData;
    // Stored before Init receives the row filler, which reads its entries from this list.
    _scorllRectDataList = _rankListData.RankList;
    _rankListRect->GetComponent<DynamicScrollRect>()->Init(
        static_cast<int>(_scorllRectDataList.size()),
        DynamicScrollRect::UpdateDataIndex::Bind<&GameFinishRankUICtrl::OnUpdateIndex>(*this),
        _rulerItem->GetComponent<plat::ui::RectTransform>());
}

void GameFinishRankUICtrl::OnUpdateIndex(const plat::Ref<plat::Node>& row, int index) {
    const UserPointItem& entry = _scorllRectDataList.at(static_cast<std::size_t>(index));
    const auto binder = ProjectExtent::GetItemCtrl<RulerItem>(
        row, [](const plat::Ref<plat::Node>& root) { return std::make_shared<RulerItem>(root); });
    // An entry without a player is shown with the defaults of UserBaseInfo.
    const UserBaseInfo player = entry.Player.value_or(UserBaseInfo{});
    // Ranks count from 0, so rank 0 is shown as 1.
    binder->rank->SetText("#" + ProjectCommonFunction::GetMonoyString(entry.Rank + 1));
    binder->point->SetText(ProjectCommonFunction::GetMonoyString(entry.Point));
    binder->name->SetText(player.name);
    AttachDataExtention::AddData(row, kGameIdKey, player.gameId);

    const bool isSelf = player.gameId == PlayerData::i()->gameId;
    // Both backgrounds and the share are set either way, because a recycled row would otherwise
    // keep the look of its former entry.
    binder->selfBackground->SetActive(isSelf);
    binder->otherBackground->SetActive(!isSelf);
    const std::int32_t bracket = _oldRankInfo.rankIndex;
    // The last bracket shows no share: with 5 configs, brackets 0 to 3 do. The size is made signed
    // before 1 is taken off, so an empty table gives -1 instead of wrapping.
    const bool hasShare = isSelf && _rankConfigs && bracket >= 0 &&
                          bracket < static_cast<std::int32_t>(_rankConfigs->size()) - 1;
    binder->tourney->node()->SetActive(hasShare);
    if (hasShare) {
        // rankRange is a fraction: 0.05 shows as 5%.
        const float share = (*_rankConfigs)[static_cast<std::size_t>(bracket)].rankRange * 100.0F;
        binder->tourney->SetText(std::to_string(static_cast<int>(std::lround(share))) + "%");
    }
    if (isSelf) {
        _selfListItem = row;
    }
}

void GameFinishRankUICtrl::OnTimeUpdate(std::int32_t secondsLeft) {
    _susPlusTime->SetText(TimeLeftText(secondsLeft));
}

// Start and OnDestroy both build the listener here, so the one removed is bound to the same method
// and object as the one added.
SeasonStandingHooks::TimeListener GameFinishRankUICtrl::ClockListener() {
    return SeasonStandingHooks::TimeListener::Bind<&GameFinishRankUICtrl::OnTimeUpdate>(*this);
}

void GameFinishRankUICtrl::OnTitleClick() {
    UIManager::instance().OpenUI(UITypeDefine::TournamentPrizesUI);
}

} // namespace bingo
