/*
 * Holds one row of the task table together with the description that lets TableRowReader fill it.
 * The reader matches each field element's name against the names in Fields() and sets the member
 * found there.
 */
#pragma once

#include "data/common/GameTaskType.h"
#include "data/common/ToolsItem.h"
#include "toolkit/base/Field.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace bingo {

// One standing task.
struct TaskConfig {
    static constexpr std::string_view kTableName = "TaskConfig";

    std::int32_t index = 0;
    std::string name;
    // Arrives as a single number and is cast to the enumeration.
    GameTaskType type = GameTaskType::Enthusiast;
    std::string description; // {0}: the target; {1}: the target room's name
    std::string timeLimit;   // time-span texts
    std::string resetTime;
    std::int32_t target = 0;
    std::int32_t showColor = 0; // non-zero: the purple variant
    std::vector<ToolsItem> rewardItems;

    // The names must equal those in the table description, since a described field not found here
    // fails the row. The order here is free, because the description sets the reading order. A
    // member that the description leaves out keeps its default.
    static constexpr auto Fields() {
        using R = TaskConfig;
        return std::tuple{Field("index", &R::index),
                          Field("name", &R::name),
                          Field("type", &R::type),
                          Field("description", &R::description),
                          Field("timeLimit", &R::timeLimit),
                          Field("resetTime", &R::resetTime),
                          Field("target", &R::target),
                          Field("showColor", &R::showColor),
                          Field("rewardItems", &R::rewardItems)};
    }
};

} // namespace bingo
