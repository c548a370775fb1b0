#pragma once

#include "data/common/ByteBuffer.h"
#include "toolkit/base/EnumNames.h"
#include "toolkit/base/Field.h"

#include <cstdint>
#include <string>
#include <utility>

namespace bingo {

// The byte form of a record whose stored layout is its field list: the described fields in declaration
// order, a 32-bit integer as an int, a bool and an enumeration as one byte, a text as a ByteBuffer string.
// Reading is strict where ByteBuffer is lenient: a text whose count runs past the end of the data is a cut
// record, not a shorter text.
class FieldBinary {
public:
    FieldBinary() = delete;

    // False when a value has no byte form (a text over ByteBuffer::kMaxRunBytes, an enumeration beyond
    // one byte); what was written before it stays in the buffer, so write into a buffer of the record's own.
    template <DescribedRecord T>
    [[nodiscard]] static bool Write(const T& record, ByteBuffer& buffer);
    // Throws ByteBuffer::EndOfDataError when the data ends inside the record.
    template <DescribedRecord T>
    static void Read(T& record, ByteBuffer& buffer);

    // The text whole: its count, then that many bytes decoded as ByteBuffer decodes them. Throws
    // ByteBuffer::EndOfDataError when fewer bytes are left than the count says.
    [[nodiscard]] static std::string ReadWholeString(ByteBuffer& buffer);

private:
    template <class Member>
    [[nodiscard]] static bool WriteValue(const Member& value, ByteBuffer& buffer);
    template <class Member>
    static void ReadValue(Member& value, ByteBuffer& buffer);
};

template <DescribedRecord T>
bool FieldBinary::Write(const T& record, ByteBuffer& buffer) {
    bool written = true;
    ForEachField<T>(
        [&](const auto& field) { written = written && WriteValue(record.*field.member, buffer); });
    return written;
}

template <DescribedRecord T>
void FieldBinary::Read(T& record, ByteBuffer& buffer) {
    ForEachField<T>([&](const auto& field) { ReadValue(record.*field.member, buffer); });
}

template <class Member>
bool FieldBinary::WriteValue(const Member& value, ByteBuffer& buffer) {
    constexpr FieldKind kind = FieldKindOf<Member>;
    if constexpr (kind == FieldKind::Int32) {
        buffer.WriteInt(value);
        return true;
    } else if constexpr (kind == FieldKind::Bool) {
        buffer.WriteByte(value ? 1 : 0);
        return true;
    } else if constexpr (kind == FieldKind::Enum) {
        const auto number = EnumNumber(value);
        if (!std::in_range<std::uint8_t>(number)) {
            return false;
        }
        buffer.WriteByte(static_cast<std::uint8_t>(number));
        return true;
    } else if constexpr (kind == FieldKind::String) {
        return buffer.WriteString(value);
    } else {
        static_assert(kind == FieldKind::Int32,
                      "a stored field is an int32, a bool, an enumeration or a text");
    }
}

template <class Member>
void FieldBinary::ReadValue(Member& value, ByteBuffer& buffer) {
    constexpr FieldKind kind = FieldKindOf<Member>;
    if constexpr (kind == FieldKind::Int32) {
        value = buffer.ReadInt();
    } else if constexpr (kind == FieldKind::Bool) {
        value = buffer.ReadByte() == 1;
    } else if constexpr (kind == FieldKind::Enum) {
        value = static_cast<Member>(buffer.ReadByte());
    } else if constexpr (kind == FieldKind::String) {
        value = ReadWholeString(buffer);
    } else {
        static_assert(kind == FieldKind::Int32,
                      "a stored field is an int32, a bool, an enumeration or a text");
    }
}

} // namespace bingo
