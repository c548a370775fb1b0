/*
 * Answers questions about table names from two compile-time lists, one of row classes and one of
 * enumerations. Each lookup expands its list into a comparison per type against kTableTypeName, so
 * there is no table to fill at start-up and no shared state. A type becomes known to these lookups
 * by being added to its list, and the concepts on the helpers reject one without a table name when
 * compiling.
 */
#include "data/config/TableTypeRegistry.h"

#include "data/config/CardCollectConfig.h"
#include "data/config/DaubsInfoConfig.h"
#include "data/config/GameLevelConfig.h"
#include "data/config/PlayerLevelUpData.h"
#include "data/config/RankConfig.h"
#include "data/config/SendGiftRewards.h"
#include "data/config/SpinWheelReward.h"
#include "data/config/SpinWheelRewards.h"
#include "data/config/TableTypeName.h"
#include "data/config/TaskConfig.h"

namespace bingo {
namespace {

// Carries types only; an empty object of it is passed so that the helpers can deduce the pack.
template <class... T>
struct TypeList {};

using RowClasses =
    TypeList<GameLevelConfig, PlayerLevelUpData, TaskConfig, DaubsInfoConfig, SpinWheelRewards,
             SpinWheelReward, CardCollectConfig, RankConfig, SendGiftRewards, ToolsItem, RangeToolsItem>;
using Enums = TypeList<ItemType, GameState, GameTaskType, GameTaskState, SpinWheelRewardType>;

template <TableRow... T>
bool NamesOne(TypeList<T...> /*rows*/, std::string_view name) {
    return ((kTableTypeName<T> == name) || ...);
}

template <TableEnum... E>
bool NamesOneEnum(TypeList<E...> /*enums*/, std::string_view name) {
    return ((kTableTypeName<E> == name) || ...);
}

// Tries each enumeration in turn and sets the number only where both names match, so an unknown
// enumeration and an unknown value both leave it empty.
template <TableEnum... E>
std::optional<std::int32_t> NumberOf(TypeList<E...> /*enums*/, std::string_view enumName,
                                     std::string_view valueName) {
    std::optional<std::int32_t> number;
    const auto tryEnum = [&]<class Enum>() {
        if (kTableTypeName<Enum> == enumName) {
            if (const auto value = EnumFromName<Enum>(valueName)) {
                number = EnumNumber(*value);
            }
        }
    };
    (tryEnum.template operator()<E>(), ...);
    return number;
}

} // namespace

// TableRowReader asks this only once a nested field has not fitted its member: a known class is
// logged as a type error, an unknown one as a missing value.
bool TableTypeRegistry::IsRowClass(std::string_view name) {
    return NamesOne(RowClasses{}, name);
}

// An enum array naming an enumeration outside the list is not read at all.
bool TableTypeRegistry::IsEnum(std::string_view name) {
    return NamesOneEnum(Enums{}, name);
}

std::optional<std::int32_t> TableTypeRegistry::EnumNumber(std::string_view enumName,
                                                          std::string_view valueName) {
    return NumberOf(Enums{}, enumName, valueName);
}

} // namespace bingo
