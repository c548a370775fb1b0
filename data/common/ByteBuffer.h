#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace bingo {

// The one binary reader and writer of the game's byte formats: integers little-endian, float and double
// big-endian IEEE-754, texts as an unsigned 16-bit byte count and UTF-8, byte runs as a 16-bit count and the
// bytes. A buffer is a writer (made empty) or a reader (made over existing bytes), never both: writing to a
// reader, reading from a writer, or any use after Close throws std::logic_error.
class ByteBuffer {
public:
    // A read of a fixed-width value, or of the count of a text or byte run, with fewer bytes left than it
    // needs.
    class EndOfDataError : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    // The most bytes a text or byte run holds: its count is 16 bits.
    static constexpr std::size_t kMaxRunBytes = 0xFFFF;

    // A writer over a new empty stream.
    ByteBuffer();
    // A reader over the bytes, shared with the caller and not copied, at position 0; a writer when data is
    // null.
    explicit ByteBuffer(std::shared_ptr<const std::vector<std::uint8_t>> data);
    // A reader that owns the bytes.
    explicit ByteBuffer(std::vector<std::uint8_t> data);

    void WriteByte(std::uint8_t value);
    void WriteShort(std::uint16_t value);
    void WriteInt(std::int32_t value);
    void WriteUInt(std::uint32_t value);
    void WriteLong(std::int64_t value);
    void WriteFloat(float value);
    void WriteDouble(double value);
    // The UTF-8 text preceded by its byte count. A text over kMaxRunBytes bytes cannot be counted: it is
    // refused, nothing is written and the result is false.
    [[nodiscard]] bool WriteString(std::string_view utf8);
    // The bytes preceded by their count; refused like WriteString over kMaxRunBytes bytes.
    [[nodiscard]] bool WriteBytes(std::span<const std::uint8_t> bytes);

    std::uint8_t ReadByte();
    std::uint16_t ReadShort();
    std::int32_t ReadInt();
    std::int64_t ReadLong();
    float ReadFloat();
    double ReadDouble();
    // Reads the count N, then N bytes decoded by Utf8Text (each ill-formed sequence becomes U+FFFD). With
    // fewer than N bytes left it decodes those that are left.
    std::string ReadString();
    // Reads the count N, then N bytes, or those that are left when fewer remain.
    std::vector<std::uint8_t> ReadBytes();
    // dataLength() - 4 bytes from the position, or those that are left when fewer remain.
    // Throws std::out_of_range when dataLength() is below 4.
    std::vector<std::uint8_t> ReadAllBytes();

    // The position: for a reader the bytes consumed, for a writer the bytes written.
    [[nodiscard]] std::int32_t readPos() const;
    // The length of the bytes a reader was made over; 0 for a writer.
    [[nodiscard]] std::int32_t dataLength() const;
    // Moves the position back to 0; a writer then writes over what it wrote.
    void Reset();
    // Every byte written so far, from the first. Writer buffers only.
    [[nodiscard]] std::vector<std::uint8_t> ToBytes() const;
    // Makes room for a writer to hold totalBytes in all, so that writing up to them moves nothing.
    void Reserve(std::size_t totalBytes);
    // Moves every byte written so far out of the writer, which is then empty at position 0.
    [[nodiscard]] std::vector<std::uint8_t> TakeBytes();
    // Writes go straight to memory: nothing is pending. Writer buffers only.
    void Flush();
    // Releases the bytes; the buffer is not used again. Closing twice does nothing.
    void Close();

private:
    enum class Mode { Writer, Reader, Closed };

    void RequireWriter() const;
    void RequireReader() const;
    void Put(std::span<const std::uint8_t> bytes);
    [[nodiscard]] bool PutRun(std::span<const std::uint8_t> bytes);
    template <typename Unsigned>
    void PutLittleEndian(Unsigned value);
    template <typename Unsigned>
    void PutBigEndian(Unsigned value);
    // Exactly count bytes, or EndOfDataError with the position unchanged.
    [[nodiscard]] std::span<const std::uint8_t> Take(std::size_t count);
    // Up to count bytes: those that are left when fewer remain.
    [[nodiscard]] std::span<const std::uint8_t> TakeUpTo(std::size_t count);
    template <typename Unsigned>
    [[nodiscard]] Unsigned TakeLittleEndian();
    template <typename Unsigned>
    [[nodiscard]] Unsigned TakeBigEndian();
    [[nodiscard]] std::size_t Remaining() const;

    Mode mode_ = Mode::Writer;
    std::shared_ptr<const std::vector<std::uint8_t>> source_; // the reader's bytes
    std::vector<std::uint8_t> written_;                       // the writer's bytes
    std::size_t position_ = 0;
    std::int32_t length_ = 0;
};

} // namespace bingo
