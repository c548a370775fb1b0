// ByteBuffer reads driven by a script: the first byte counts the script's read codes, which follow it; the
// rest is the buffer. Each read gives what the harness finds at the position itself (texts decoded by
// Utf8Text, runs cut short at the end), a read that fails leaves the position, and writing back the values
// read gives the bytes consumed as long as no run was cut short and no text was replaced.
#include "data/common/ByteBuffer.h"
#include "data/common/Utf8Text.h"
#include "fuzz/FuzzHarness.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

namespace {

using bingo::ByteBuffer;
using bingo::fuzz::Expect;

enum class Read : std::uint8_t { Byte, Short, Int, Long, Float, Double, String, Bytes, AllBytes, kCount };

constexpr std::size_t kRunCountBytes = 2;
constexpr std::size_t kAllBytesExcluded = 4;

// The bytes a fixed-width read takes; the count of a run for the others.
std::size_t Width(Read read) {
    switch (read) {
    case Read::Byte:
        return sizeof(std::uint8_t);
    case Read::Short:
        return sizeof(std::uint16_t);
    case Read::Int:
    case Read::Float:
        return sizeof(std::int32_t);
    case Read::Long:
    case Read::Double:
        return sizeof(std::int64_t);
    default:
        return kRunCountBytes;
    }
}

// The run that starts at the offset: its count, then as many of the counted bytes as there are.
struct CountedRun {
    std::size_t count;
    std::span<const std::uint8_t> bytes;
};

CountedRun RunAt(std::span<const std::uint8_t> data, std::size_t offset) {
    const std::size_t count =
        static_cast<std::size_t>(data[offset]) | (static_cast<std::size_t>(data[offset + 1]) << CHAR_BIT);
    const std::size_t start = offset + kRunCountBytes;
    return {count, data.subspan(start, std::min(count, data.size() - start))};
}

class ScriptedReads {
public:
    explicit ScriptedReads(std::span<const std::uint8_t> data)
        : data_(data), reader_(std::vector<std::uint8_t>(data.begin(), data.end())) {}

    void Perform(Read read) {
        const auto before = static_cast<std::size_t>(reader_.readPos());
        try {
            ReadAndWriteBack(read, before);
        } catch (const ByteBuffer::EndOfDataError&) {
            Expect(static_cast<std::size_t>(reader_.readPos()) == before, "a failed read moved the position");
            Expect(data_.size() - before < Width(read), "a read failed with enough bytes left");
        } catch (const std::out_of_range&) {
            Expect(read == Read::AllBytes && data_.size() < kAllBytesExcluded,
                   "only ReadAllBytes of fewer than 4 bytes is out of range");
        }
        if (writerMatches_) {
            Expect(std::ranges::equal(writer_.ToBytes(),
                                      data_.first(static_cast<std::size_t>(reader_.readPos()))),
                   "writing back the values read changes the bytes");
        }
    }

private:
    void ReadAndWriteBack(Read read, std::size_t before) {
        switch (read) {
        case Read::Byte:
            writer_.WriteByte(reader_.ReadByte());
            break;
        case Read::Short:
            writer_.WriteShort(reader_.ReadShort());
            break;
        case Read::Int:
            writer_.WriteInt(reader_.ReadInt());
            break;
        case Read::Long:
            writer_.WriteLong(reader_.ReadLong());
            break;
        case Read::Float:
            writer_.WriteFloat(reader_.ReadFloat());
            break;
        case Read::Double:
            writer_.WriteDouble(reader_.ReadDouble());
            break;
        case Read::String: {
            const std::string text = reader_.ReadString();
            const auto run = RunAt(data_, before);
            Expect(text == bingo::Utf8Text::Decode(run.bytes), "a text is not its bytes decoded");
            ExpectPosition(before + kRunCountBytes + run.bytes.size());
            WriteBackRun(run, bingo::fuzz::AsBytes(text));
            break;
        }
        case Read::Bytes: {
            const std::vector<std::uint8_t> bytes = reader_.ReadBytes();
            const auto run = RunAt(data_, before);
            Expect(std::ranges::equal(bytes, run.bytes), "a byte run is not the bytes counted");
            ExpectPosition(before + kRunCountBytes + run.bytes.size());
            WriteBackRun(run, bytes);
            break;
        }
        case Read::AllBytes: {
            const std::vector<std::uint8_t> bytes = reader_.ReadAllBytes();
            const std::size_t expected = std::min(data_.size() - kAllBytesExcluded, data_.size() - before);
            Expect(std::ranges::equal(bytes, data_.subspan(before, expected)),
                   "ReadAllBytes took other bytes");
            writerMatches_ = false; // a writer has no uncounted bytes
            break;
        }
        case Read::kCount:
            break;
        }
    }

    void ExpectPosition(std::size_t position) const {
        Expect(static_cast<std::size_t>(reader_.readPos()) == position, "a run read moved elsewhere");
    }

    // Only a whole run written as it was read can be written back.
    void WriteBackRun(const CountedRun& run, std::span<const std::uint8_t> value) {
        if (!writerMatches_ || run.bytes.size() != run.count || !std::ranges::equal(value, run.bytes)) {
            writerMatches_ = false;
            return;
        }
        Expect(writer_.WriteBytes(value), "a counted run cannot be written back");
    }

    std::span<const std::uint8_t> data_;
    ByteBuffer reader_;
    ByteBuffer writer_;
    bool writerMatches_ = true; // the writer holds exactly the bytes consumed so far
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> input(data, size);
    if (input.empty()) {
        return 0;
    }
    const std::size_t scriptLength = std::min<std::size_t>(input[0], input.size() - 1);
    const auto script = input.subspan(1, scriptLength);
    ScriptedReads reads(input.subspan(1 + scriptLength));
    for (const std::uint8_t code : script) {
        reads.Perform(static_cast<Read>(code % static_cast<std::uint8_t>(Read::kCount)));
    }
    return 0;
}
