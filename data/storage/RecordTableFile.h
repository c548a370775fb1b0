#pragma once

#include "data/common/ByteBuffer.h"
#include "data/storage/IGameDataBase.h"
#include "framework/Util.h"
#include "platform/core/WallClock.h"

#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace bingo {

// A record type of the tables: a line that can be made empty and then read.
template <class T>
concept GameDataRecord = std::derived_from<T, IGameDataBase> && std::default_initializable<T>;

// A record type whose table starts with a head: it declares the static operations ReadHead and WriteHead.
template <class T>
concept RecordWithHead = requires(ByteBuffer& buffer) {
    T::ReadHead(buffer);
    T::WriteHead(buffer);
};

// A table's records in table order, shared with whoever holds them.
template <class T>
using RecordList = std::vector<std::shared_ptr<T>>;
template <class T>
using RecordListPtr = std::shared_ptr<RecordList<T>>;

// The byte form of a record table: the head, for a record type with one, then every record's line with
// nothing between lines and nothing at the end.
template <GameDataRecord T>
class RecordTableFile {
public:
    struct ReadResult {
        RecordList<T> records;
        // What is wrong with the bytes; none for a sound table.
        std::optional<std::string> damage;
    };

    RecordTableFile() = delete;

    // Every record made and read in turn (made first, so a record stamps and numbers itself as it is read;
    // a record type constructible from ticks is stamped with one reading of the clock for the whole table).
    // A damaged table (the data ends inside a line, a line holds no record) gives the records before the
    // damaged line.
    [[nodiscard]] static ReadResult Read(std::shared_ptr<const std::vector<std::uint8_t>> bytes) {
        ReadResult result;
        const std::int64_t now = plat::WallClock::NowTicks();
        ByteBuffer buffer(std::move(bytes));
        std::int32_t lineStart = 0;
        try {
            if constexpr (RecordWithHead<T>) {
                T::ReadHead(buffer);
            }
            while (buffer.readPos() < buffer.dataLength()) {
                lineStart = buffer.readPos();
                std::shared_ptr<T> record;
                if constexpr (std::constructible_from<T, std::int64_t>) {
                    record = std::make_shared<T>(now);
                } else {
                    record = std::make_shared<T>();
                }
                record->ReadLine(buffer);
                result.records.push_back(std::move(record));
            }
        } catch (const std::runtime_error& error) {
            result.damage = "the line at byte " + std::to_string(lineStart) + " is damaged: " + error.what();
        }
        return result;
    }

    // A record that has no byte form (see EncodeLine) is left out, with an error log.
    [[nodiscard]] static std::vector<std::uint8_t> Write(const RecordList<T>& records) {
        std::vector<std::uint8_t> bytes;
        if constexpr (RecordWithHead<T>) {
            ByteBuffer head;
            T::WriteHead(head);
            bytes = head.ToBytes();
        }
        for (const auto& record : records) {
            if (!record) {
                continue;
            }
            if (const auto line = EncodeLine(*record)) {
                bytes.insert(bytes.end(), line->begin(), line->end());
            } else {
                Util::LogError("Record files: a record with a value that has no byte form was left out");
            }
        }
        return bytes;
    }

    // The record's line; none when a value has no byte form (a text over ByteBuffer::kMaxRunBytes, a
    // number beyond its stored width).
    [[nodiscard]] static std::optional<std::vector<std::uint8_t>> EncodeLine(const T& record) {
        ByteBuffer line;
        if (!record.WriteLine(line)) {
            return std::nullopt;
        }
        return line.ToBytes();
    }
};

} // namespace bingo
