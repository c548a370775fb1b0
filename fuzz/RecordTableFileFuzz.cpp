// Record tables of every record type: the records read from any bytes are written to a table that reads back
// undamaged, with every record that has a byte form, each writing the same line again.
#include "data/storage/PlayerEventRcord.h"
#include "data/storage/PlazzRecord.h"
#include "data/storage/RecordTableFile.h"
#include "data/storage/RounderRecord.h"
#include "data/storage/SendGiftRecord.h"
#include "fuzz/FuzzHarness.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace {

using bingo::fuzz::Expect;

template <bingo::GameDataRecord T>
void CheckTable(const std::shared_ptr<const std::vector<std::uint8_t>>& bytes) {
    using Table = bingo::RecordTableFile<T>;
    const typename Table::ReadResult read = Table::Read(bytes);
    // A text decoded with replacement characters may outgrow its count.
    std::vector<std::vector<std::uint8_t>> lines;
    for (const auto& record : read.records) {
        if (std::optional<std::vector<std::uint8_t>> line = Table::EncodeLine(*record)) {
            lines.push_back(std::move(*line));
        }
    }

    const typename Table::ReadResult again =
        Table::Read(std::make_shared<const std::vector<std::uint8_t>>(Table::Write(read.records)));
    Expect(!again.damage, "a written table reads as damaged");
    Expect(again.records.size() == lines.size(), "a record with a byte form was not kept");
    for (std::size_t index = 0; index < lines.size(); ++index) {
        Expect(Table::EncodeLine(*again.records[index]) == lines[index], "a record changed its line");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto bytes = std::make_shared<const std::vector<std::uint8_t>>(data, data + size);
    CheckTable<bingo::PlazzRecord>(bytes);
    CheckTable<bingo::RounderRecord>(bytes);
    CheckTable<bingo::SendGiftRecord>(bytes);
    CheckTable<bingo::PlayerEventRcord>(bytes);
    return 0;
}
