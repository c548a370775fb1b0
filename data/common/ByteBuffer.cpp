/*
 * Writes values into a growing byte vector or reads them back from a shared one, the mode being
 * fixed at construction until Close. Each write turns its value into bytes and hands them to Put,
 * the one place that stores them. Reads use Take for fixed widths and counts, which must be
 * complete, and TakeUpTo for run contents, which may be short; both advance position_. No type
 * marks are stored, so reads must follow the order and widths of the writes.
 */
#include "data/common/ByteBuffer.h"

#include "data/common/Utf8Text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <utility>

namespace bingo {
namespace {

// The fixed size of a text's or a byte run's count.
using RunCount = std::uint16_t;

std::span<const std::uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

} // namespace

ByteBuffer::ByteBuffer() = default;

ByteBuffer::ByteBuffer(std::shared_ptr<const std::vector<std::uint8_t>> data) {
    // The length is taken before the move, which leaves data null. A null pointer skips the block,
    // so the default Writer mode stays.
    if (data) {
        mode_ = Mode::Reader;
        length_ = static_cast<std::int32_t>(data->size());
        source_ = std::move(data);
    }
}

// The new shared pointer is never null, so even an empty vector gives a reader.
ByteBuffer::ByteBuffer(std::vector<std::uint8_t> data)
    : ByteBuffer(std::make_shared<const std::vector<std::uint8_t>>(std::move(data))) {}

void ByteBuffer::WriteByte(std::uint8_t value) {
    PutLittleEndian(value);
}

void ByteBuffer::WriteShort(std::uint16_t value) {
    PutLittleEndian(value);
}

void ByteBuffer::WriteInt(std::int32_t value) {
    PutLittleEndian(static_cast<std::uint32_t>(value));
}

void ByteBuffer::WriteUInt(std::uint32_t value) {
    PutLittleEndian(value);
}

void ByteBuffer::WriteLong(std::int64_t value) {
    PutLittleEndian(static_cast<std::uint64_t>(value));
}

void ByteBuffer::WriteFloat(float value) {
    PutBigEndian(std::bit_cast<std::uint32_t>(value));
}

void ByteBuffer::WriteDouble(double value) {
    PutBigEndian(std::bit_cast<std::uint64_t>(value));
}

bool ByteBuffer::WriteString(std::string_view utf8) {
    return PutRun(AsBytes(utf8));
}

bool ByteBuffer::WriteBytes(std::span<const std::uint8_t> bytes) {
    return PutRun(bytes);
}

std::uint8_t ByteBuffer::ReadByte() {
    return TakeLittleEndian<std::uint8_t>();
}

std::uint16_t ByteBuffer::ReadShort() {
    return TakeLittleEndian<std::uint16_t>();
}

std::int32_t ByteBuffer::ReadInt() {
    return static_cast<std::int32_t>(TakeLittleEndian<std::uint32_t>());
}

std::int64_t ByteBuffer::ReadLong() {
    return static_cast<std::int64_t>(TakeLittleEndian<std::uint64_t>());
}

float ByteBuffer::ReadFloat() {
    return std::bit_cast<float>(TakeBigEndian<std::uint32_t>());
}

double ByteBuffer::ReadDouble() {
    return std::bit_cast<double>(TakeBigEndian<std::uint64_t>());
}

std::string ByteBuffer::ReadString() {
    const RunCount count = TakeLittleEndian<RunCount>();
    // Only the count must be complete: with a count of 10 and 6 bytes left, 6 are decoded and
    // nothing is thrown.
    return Utf8Text::Decode(TakeUpTo(count));
}

std::vector<std::uint8_t> ByteBuffer::ReadBytes() {
    const RunCount count = TakeLittleEndian<RunCount>();
    const auto bytes = TakeUpTo(count);
    return {bytes.begin(), bytes.end()};
}

std::vector<std::uint8_t> ByteBuffer::ReadAllBytes() {
    constexpr std::int32_t kExcludedBytes = 4;
    // Checked before the length, because a writer has length 0 and would otherwise report
    // out_of_range instead of the wrong mode.
    RequireReader();
    if (length_ < kExcludedBytes) {
        throw std::out_of_range("ByteBuffer::ReadAllBytes on fewer than 4 bytes");
    }
    // The request comes from the whole length, not from what remains: of 10 bytes it asks for 6,
    // which from position 0 leaves the last 4 unread, and from position 6 yields just 4.
    const auto bytes = TakeUpTo(static_cast<std::size_t>(length_ - kExcludedBytes));
    return {bytes.begin(), bytes.end()};
}

std::int32_t ByteBuffer::readPos() const {
    if (mode_ == Mode::Closed) {
        throw std::logic_error("ByteBuffer used after Close");
    }
    return static_cast<std::int32_t>(position_);
}

std::int32_t ByteBuffer::dataLength() const {
    return length_;
}

void ByteBuffer::Reset() {
    if (mode_ == Mode::Closed) {
        throw std::logic_error("ByteBuffer used after Close");
    }
    position_ = 0;
}

std::vector<std::uint8_t> ByteBuffer::ToBytes() const {
    RequireWriter();
    return written_;
}

void ByteBuffer::Reserve(std::size_t totalBytes) {
    RequireWriter();
    written_.reserve(totalBytes);
}

std::vector<std::uint8_t> ByteBuffer::TakeBytes() {
    RequireWriter();
    // Put compares the position with the size of written_, so both must return to 0 together for
    // the next write to append.
    position_ = 0;
    return std::exchange(written_, {});
}

void ByteBuffer::Flush() {
    RequireWriter();
}

void ByteBuffer::Close() {
    mode_ = Mode::Closed;
    // Drops only this buffer's share; the bytes live on while the caller still holds the pointer.
    source_.reset();
    written_ = {};
    position_ = 0;
}

void ByteBuffer::RequireWriter() const {
    if (mode_ != Mode::Writer) {
        throw std::logic_error(mode_ == Mode::Closed ? "ByteBuffer used after Close"
                                                     : "ByteBuffer: writer operation on a reader buffer");
    }
}

void ByteBuffer::RequireReader() const {
    if (mode_ != Mode::Reader) {
        throw std::logic_error(mode_ == Mode::Closed ? "ByteBuffer used after Close"
                                                     : "ByteBuffer: reader operation on a writer buffer");
    }
}

void ByteBuffer::Put(std::span<const std::uint8_t> bytes) {
    RequireWriter();
    if (position_ == written_.size()) {
        // Appending: each byte is written once.
        written_.insert(written_.end(), bytes.begin(), bytes.end());
        position_ = written_.size();
        return;
    }
    // Reached after Reset, when the position lies before the end. With 10 bytes stored and
    // position 8, a 4-byte write grows the vector to 12; a write that ends earlier keeps the old
    // bytes behind it.
    const std::size_t end = position_ + bytes.size();
    if (end > written_.size()) {
        written_.resize(end);
    }
    std::ranges::copy(bytes, written_.begin() + static_cast<std::ptrdiff_t>(position_));
    position_ = end;
}

bool ByteBuffer::PutRun(std::span<const std::uint8_t> bytes) {
    RequireWriter();
    // Checked before the count goes out, so a refused run leaves the stream untouched.
    if (bytes.size() > kMaxRunBytes) {
        // The low 16 bits of the count would be written and the rest read as whatever follows.
        return false;
    }
    PutLittleEndian(static_cast<RunCount>(bytes.size()));
    Put(bytes);
    return true;
}

template <typename Unsigned>
void ByteBuffer::PutLittleEndian(Unsigned value) {
    std::array<std::uint8_t, sizeof(Unsigned)> bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Shifting the value instead of copying its memory gives the same order on every host:
        // 0x1234 becomes 34 12.
        bytes[i] = static_cast<std::uint8_t>(value >> (i * CHAR_BIT));
    }
    Put(bytes);
}

template <typename Unsigned>
void ByteBuffer::PutBigEndian(Unsigned value) {
    std::array<std::uint8_t, sizeof(Unsigned)> bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // The lowest byte goes to the last place, so 0x12345678 becomes 12 34 56 78.
        bytes[bytes.size() - 1 - i] = static_cast<std::uint8_t>(value >> (i * CHAR_BIT));
    }
    Put(bytes);
}

std::span<const std::uint8_t> ByteBuffer::Take(std::size_t count) {
    RequireReader();
    // Tested before TakeUpTo moves the position, so a failed read consumes nothing.
    if (Remaining() < count) {
        throw EndOfDataError("ByteBuffer: end of data");
    }
    return TakeUpTo(count);
}

std::span<const std::uint8_t> ByteBuffer::TakeUpTo(std::size_t count) {
    RequireReader();
    const std::size_t taken = std::min(count, Remaining());
    // A view into source_, not a copy: callers copy or decode it before the buffer can be closed.
    const std::span<const std::uint8_t> bytes(source_->data() + position_, taken);
    position_ += taken;
    return bytes;
}

template <typename Unsigned>
Unsigned ByteBuffer::TakeLittleEndian() {
    const auto bytes = Take(sizeof(Unsigned));
    Unsigned value = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // The byte is widened before the shift, since a 64-bit value needs shifts up to 56, too
        // far for an int.
        value |= static_cast<Unsigned>(static_cast<Unsigned>(bytes[i]) << (i * CHAR_BIT));
    }
    return value;
}

template <typename Unsigned>
Unsigned ByteBuffer::TakeBigEndian() {
    const auto bytes = Take(sizeof(Unsigned));
    Unsigned value = 0;
    for (const std::uint8_t byte : bytes) {
        value = static_cast<Unsigned>(static_cast<Unsigned>(value << CHAR_BIT) | byte);
    }
    return value;
}

std::size_t ByteBuffer::Remaining() const {
    // Needs a reader, as a writer has no source_. The position never passes the size, so the
    // subtraction cannot wrap.
    return source_->size() - position_;
}

} // namespace bingo
