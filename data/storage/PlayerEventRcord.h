#pragma once

#include "data/storage/RecordBase.h"
#include "toolkit/base/EnumNames.h"
#include "toolkit/base/Field.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <tuple>

namespace bingo {

// A timestamped player event (table "PlayerEventRcord"): the friends screens keep the players the user
// liked here. Line after the time: eventType as a byte, data as a text.
class PlayerEventRcord : public RecordBase {
public:
    enum class PlayerEvent : std::int32_t { None = 0, RequestAddFriend = 1, LikeFriend = 2 };

    static constexpr std::string_view dataBaseName = "PlayerEventRcord";

    using RecordBase::RecordBase;

    PlayerEvent eventType = PlayerEvent::None;
    std::string data;

    static constexpr auto Fields() {
        return std::tuple{Field("eventType", &PlayerEventRcord::eventType),
                          Field("data", &PlayerEventRcord::data)};
    }

    void ReadLine(ByteBuffer& buffer) override;
    [[nodiscard]] bool WriteLine(ByteBuffer& buffer) const override;

    // Appends an event stamped now; with isSave its line is added to the file.
    static void InserData(PlayerEvent eventType, std::string data, bool isSave);
    // The events of the kind in table order; none when the table does not exist.
    [[nodiscard]] static RecordListPtr<PlayerEventRcord> GetEventsByType(PlayerEvent eventType);
    // Deletes, with save, the events of the kind (of every kind for None) older than day days.
    static void Delete(int day, PlayerEvent eventType);
    // Rewrites the table from its list.
    static void Save();

private:
    static constexpr auto kPlayerEventNames = std::to_array<EnumEntry<PlayerEvent>>({
        {PlayerEvent::None, "None"},
        {PlayerEvent::RequestAddFriend, "RequestAddFriend"},
        {PlayerEvent::LikeFriend, "LikeFriend"},
    });

    friend constexpr std::span<const EnumEntry<PlayerEvent>> EnumEntries(PlayerEvent) {
        return kPlayerEventNames;
    }
};

} // namespace bingo
