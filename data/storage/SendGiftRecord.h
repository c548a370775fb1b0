#pragma once

#include "data/common/ItemType.h"
#include "data/storage/RecordBase.h"
#include "data/storage/RecordTableFile.h"
#include "toolkit/base/Field.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

namespace bingo {

// A gift the player sent (table "SendGiftRecrod", the one table with a head: the last record id, an int).
// Line after the time: gameId as a text, type as a byte, count as an int, data as a text. Record ids are
// given out as records are made (read or added) and identify records within one run only.
class SendGiftRecord : public RecordBase {
public:
    static constexpr std::string_view dataBaseName = "SendGiftRecrod";
    // Past this id numbering starts again from 0.
    static constexpr std::int32_t kMaxRecordId = 2'147'483'645;

    // The last id given out.
    static inline std::int32_t _nowIndex = 0;

    // Not stored: numbered when the record object is made.
    std::int32_t recordId;
    // The receiver.
    std::string gameId;
    ItemType type = ItemType::None;
    std::int32_t count = 0;
    std::string data;

    SendGiftRecord();
    explicit SendGiftRecord(std::int64_t stampTicks);

    static constexpr auto Fields() {
        return std::tuple{Field("gameId", &SendGiftRecord::gameId), Field("type", &SendGiftRecord::type),
                          Field("count", &SendGiftRecord::count), Field("data", &SendGiftRecord::data)};
    }

    void ReadLine(ByteBuffer& buffer) override;
    [[nodiscard]] bool WriteLine(ByteBuffer& buffer) const override;

    // _nowIndex = the first int of the table when it holds more than 3 bytes, else 0.
    static void ReadHead(ByteBuffer& buffer);
    static void WriteHead(ByteBuffer& buffer);

    // Adds a gift stamped now; with isSave the table is rewritten.
    static void Intert(std::string gameId, ItemType type, std::int32_t count, std::string data, bool isSave);
    // Rewrites the table: the head, then every record.
    static void Save();
    [[nodiscard]] static RecordListPtr<SendGiftRecord> GetAllRecords();
    // The gifts of one item kind.
    [[nodiscard]] static RecordListPtr<SendGiftRecord> GetRecord(ItemType type);
    static void DeleteRecordById(std::int32_t recordId, bool isSave);
    // Deletes, with save, the gifts older than day days; with isSave the table is saved once more.
    static void Delete(int day, bool isSave);
    // Drops the table's list and deletes its file.
    static void Clearn();
};

} // namespace bingo
