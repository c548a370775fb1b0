#pragma once

#include "data/common/UserPointItem.h"
#include "data/config/RankConfig.h"
#include "data/config/TableDataMannager.h"
#include "data/net/p43_respone.h"
#include "generated/bindings/SummaryUICtrl_Base.h"
#include "platform/core/Node.h"
#include "platform/core/Ref.h"
#include "progress/ProgressHooks.h"
#include "progress/SelfRankInfo.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace bingo {

// The season's near-rank list, the summary's panel "GameFinishRankObj": the rows of a ranking answer around
// the player, the player's own row with its bracket share, and the season's time left from the tournament
// clock. Nothing in this system sends the near-rank request, so the summary never fills or shows it; the
// scroll animation from a previous ranking is not built. Main thread only.
class GameFinishRankUICtrl : public GameFinishRankObjCtrl_Base {
public:
    static constexpr const char* kTypeName = "GameFinishRankUICtrl";
    static constexpr const char* kGameIdKey = "gid";

    // Shows the answer's rows; nothing for no answer or an empty list.
    void InitUI(const std::optional<p43_respone>& rankListData);
    // The time-left text: whole hours, minutes and seconds, each at least two digits ("02 Hours 55:00").
    [[nodiscard]] static std::string TimeLeftText(std::int32_t secondsLeft);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void OnTitleClick() override;

private:
    // The row filler of the recycling list: data row index shown on the row object.
    void OnUpdateIndex(const plat::Ref<plat::Node>& row, int index);
    // The tournament clock's tick, with the season's seconds left, and this panel's listener of it.
    void OnTimeUpdate(std::int32_t secondsLeft);
    [[nodiscard]] SeasonStandingHooks::TimeListener ClockListener();

    p43_respone _rankListData;
    SelfRankInfo _oldRankInfo;
    std::vector<UserPointItem> _scorllRectDataList;
    plat::Ref<plat::Node> _selfListItem;
    TableRows<RankConfig> _rankConfigs;
};

} // namespace bingo
