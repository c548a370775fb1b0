// A received stream cut into frames: the bodies do not depend on how the stream arrives in reads nor on
// whether they are copied or read where they lie, framing them again gives back the bytes they were cut
// from, what is kept is an incomplete frame, and every body reads as a message, copied or in place, whose
// bytes are the body again.
#include "data/net/FrameAssembler.h"
#include "data/net/MessageBody.h"
#include "data/net/NetFrame.h"
#include "fuzz/FuzzHarness.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace {

using bingo::fuzz::Expect;
using Bodies = std::vector<std::vector<std::uint8_t>>;

// Reads of 1 to 7 bytes, so that lengths and bodies are split at every place.
constexpr std::size_t kMaxReadBytes = 7;

// Feeds the stream in reads to append(read).
template <typename AppendRead>
void InReads(std::span<const std::uint8_t> stream, AppendRead&& append) {
    std::size_t offset = 0;
    while (offset < stream.size()) {
        const std::size_t length = std::min(1 + stream[offset] % kMaxReadBytes, stream.size() - offset);
        append(stream.subspan(offset, length));
        append(std::span<const std::uint8_t>());
        offset += length;
    }
}

// The bodies as copies, each read at once.
Bodies CopiedInReads(bingo::FrameAssembler& assembler, std::span<const std::uint8_t> stream) {
    Bodies bodies;
    InReads(stream, [&](std::span<const std::uint8_t> read) {
        for (auto& body : assembler.Append(read)) {
            Expect(!read.empty(), "an empty read completes a frame");
            bodies.push_back(std::move(body));
        }
    });
    return bodies;
}

// The bodies handed over where they lie, copied by the harness during the call.
Bodies InPlaceInReads(bingo::FrameAssembler& assembler, std::span<const std::uint8_t> stream) {
    Bodies bodies;
    InReads(stream, [&](std::span<const std::uint8_t> read) {
        assembler.Append(read, [&](std::span<const std::uint8_t> body) {
            Expect(!read.empty(), "an empty read completes a frame");
            bodies.emplace_back(body.begin(), body.end());
        });
    });
    return bodies;
}

std::size_t LittleEndianShort(std::span<const std::uint8_t> bytes) {
    return static_cast<std::size_t>(bytes[0]) | (static_cast<std::size_t>(bytes[1]) << CHAR_BIT);
}

void CheckMessage(const std::vector<std::uint8_t>& body) {
    const auto message = bingo::MessageBody::Parse(body);
    Expect(message.has_value() == (body.size() >= bingo::MessageBody::kIdBytes),
           "a body reads as a message exactly when it holds an id");
    if (!message) {
        return;
    }
    Expect(message->id == LittleEndianShort(body), "the id is little-endian");
    Expect(message->ToBytes() == body, "a message's bytes are the body it was read from");
    const auto view = bingo::MessageBody::ParseView(body);
    Expect(view && view->id == message->id && std::ranges::equal(view->payload, message->payload),
           "a message read in place differs from its copy");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> stream(data, size);
    bingo::FrameAssembler whole;
    const Bodies bodies = whole.Append(stream);
    bingo::FrameAssembler copied;
    Expect(CopiedInReads(copied, stream) == bodies, "the bodies depend on how the stream was read");
    Expect(copied.BufferedBytes() == whole.BufferedBytes(), "the kept bytes depend on the reads");
    bingo::FrameAssembler inPlace;
    Expect(InPlaceInReads(inPlace, stream) == bodies, "the bodies read in place differ from their copies");
    Expect(inPlace.BufferedBytes() == whole.BufferedBytes(), "the kept bytes depend on how bodies are read");

    std::vector<std::uint8_t> framed;
    for (const auto& body : bodies) {
        const auto frame = bingo::NetFrame::Encode(body);
        Expect(frame.has_value(), "a body cut from a frame can be framed");
        framed.insert(framed.end(), frame->begin(), frame->end());
        CheckMessage(body);
    }
    const std::size_t kept = whole.BufferedBytes();
    Expect(framed.size() + kept == size, "frames and kept bytes add up to the stream");
    Expect(std::ranges::equal(framed, stream.first(framed.size())), "framing the bodies again changes bytes");

    const auto tail = stream.last(kept);
    Expect(tail.size() < bingo::NetFrame::kLengthBytes ||
               bingo::NetFrame::kLengthBytes + LittleEndianShort(tail) > tail.size(),
           "the kept bytes hold a complete frame");
    return 0;
}
