#pragma once

#include "data/storage/RecordBase.h"
#include "toolkit/base/Field.h"

#include <cstdint>
#include <string_view>
#include <tuple>

namespace bingo {

// The points of a round played offline (table "RounderRecord"). Line after the time: point as an int.
class RounderRecord : public RecordBase {
public:
    static constexpr std::string_view dataBaseName = "RounderRecord";

    using RecordBase::RecordBase;

    std::int32_t point = 0;

    static constexpr auto Fields() { return std::tuple{Field("point", &RounderRecord::point)}; }

    void ReadLine(ByteBuffer& buffer) override;
    [[nodiscard]] bool WriteLine(ByteBuffer& buffer) const override;

    // Adds a round's points stamped now, with save.
    static void Insert(std::int32_t point);
    // The sum of the points of the last 24 hours (a record older than that counts nothing); 0 for an empty
    // or missing table. With isDelete an existing table is deleted afterwards.
    static std::int64_t GetPointOfflinePoint(bool isDelete);
};

} // namespace bingo
