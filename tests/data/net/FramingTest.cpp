/*
 * Checks the wire format from the inside out and then the reassembly of frames from a TCP stream.
 * A frame is a two-byte little-endian length followed by a body, and a body is a two-byte
 * little-endian id followed by a payload. The helpers build expected bytes with the same encoders
 * the tests cover, so the literal byte lists are what tie the format down. The assembler tests cut
 * one known stream in different places and compare the bodies that come out, then check that
 * nothing stays buffered.
 */
#include "data/net/FrameAssembler.h"
#include "data/net/MessageBody.h"
#include "data/net/NetFrame.h"
#include "data/net/StringPayload.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <gmock/gmock.h>

namespace bingo::test {
namespace {

using Bytes = std::vector<std::uint8_t>;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr int kHeartBet = 5;

// The id is narrowed to 16 bits, and value() throws std::bad_optional_access if the text cannot be
// encoded, which fails the test instead of passing on wrong bytes.
Bytes Body(int id, std::string_view text) {
    return MessageBody{static_cast<std::uint16_t>(id), StringPayload::Encode(text).value().payload}.ToBytes();
}

Bytes FrameOf(const Bytes& body) {
    return NetFrame::Encode(body).value();
}

Bytes Concat(const std::vector<Bytes>& parts) {
    Bytes all;
    for (const Bytes& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// Whether part lies within whole's bytes.
bool LiesIn(std::span<const std::uint8_t> part, std::span<const std::uint8_t> whole) {
    // std::less_equal gives a total order over pointers even into unrelated arrays, where the
    // built-in <= has an unspecified result. LiesIn needs that when the part lies in another
    // buffer.
    const std::less_equal<const std::uint8_t*> notAfter;
    return notAfter(whole.data(), part.data()) &&
           notAfter(part.data() + part.size(), whole.data() + whole.size());
}

TEST(NetFrameTest, HeartbeatRequestIsTheSevenBytesOfTheProtocol) {
    // The length 5 comes first and does not count its own two bytes: two for the id and three for
    // the payload that an empty text encodes to.
    EXPECT_THAT(FrameOf(Body(kHeartBet, "")), ElementsAre(0x05, 0x00, 0x05, 0x00, 0x00, 0x00, 0x00));
}

TEST(NetFrameTest, BodyLengthIsLimitedToSixteenBits) {
    // The largest body is 65535 bytes, so both length bytes are 0xFF. One byte more no longer fits
    // the length field and must be refused, not wrapped to 0.
    const Bytes largest(NetFrame::kMaxBodyBytes, 0xAB);
    const std::optional<Bytes> frame = NetFrame::Encode(largest);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->size(), NetFrame::kMaxBodyBytes + NetFrame::kLengthBytes);
    EXPECT_EQ((*frame)[0], 0xFF);
    EXPECT_EQ((*frame)[1], 0xFF);

    EXPECT_FALSE(NetFrame::Encode(Bytes(NetFrame::kMaxBodyBytes + 1, 0xAB)));
}

TEST(MessageBodyTest, IdIsLittleEndianAndNeedsTwoBytes) {
    const std::optional<MessageBody> body = MessageBody::Parse(Bytes{0x34, 0x12, 0x07});
    ASSERT_TRUE(body);
    // 0x34 comes first and is the low byte: 0x34 + 0x12 * 256 = 0x1234.
    EXPECT_EQ(body->id, 0x1234);
    EXPECT_THAT(body->payload, ElementsAre(0x07));
    EXPECT_EQ(body->ToBytes(), (Bytes{0x34, 0x12, 0x07}));

    EXPECT_FALSE(MessageBody::Parse(Bytes{}));
    EXPECT_FALSE(MessageBody::Parse(Bytes{0x05}));
}

TEST(MessageBodyTest, ViewReadsTheIdAndLeavesThePayloadInTheBody) {
    const Bytes body{0x34, 0x12, 0x07, 0x08};
    const std::optional<MessageBody::View> view = MessageBody::ParseView(body);
    ASSERT_TRUE(view);
    EXPECT_EQ(view->id, 0x1234);
    // Comparing addresses, not contents, proves that the view points into the body just after the
    // id and copies nothing. The body must therefore outlive the view.
    EXPECT_EQ(view->payload.data(), body.data() + MessageBody::kIdBytes);
    EXPECT_THAT(view->payload, ElementsAre(0x07, 0x08));

    EXPECT_FALSE(MessageBody::ParseView(Bytes{}));
    EXPECT_FALSE(MessageBody::ParseView(Bytes{0x05}));
}

class FrameAssemblerTest : public ::testing::Test {
protected:
    // Three frames, the last with a length above 255 so that both bytes of the length matter.
    FrameAssemblerTest()
        : bodies_{Body(kHeartBet, ""), Body(36, R"({"Code":7,"Msg":12})"), Body(30, std::string(300, 'x'))}
        , stream_(Concat({FrameOf(bodies_[0]), FrameOf(bodies_[1]), FrameOf(bodies_[2])})) {}

    // Declared before stream_, whose initializer reads it; members are initialized in declaration
    // order.
    std::vector<Bytes> bodies_;
    Bytes stream_;
};

TEST_F(FrameAssemblerTest, StreamSplitAtEveryByteGivesTheSameFrames) {
    // The bound is inclusive, so the first and last rounds pass an empty span as one of the two
    // halves, and an empty read must change nothing.
    for (std::size_t split = 0; split <= stream_.size(); ++split) {
        SCOPED_TRACE("split at " + std::to_string(split));
        FrameAssembler assembler;
        const std::span<const std::uint8_t> all(stream_);
        std::vector<Bytes> received = assembler.Append(all.first(split));
        for (Bytes& body : assembler.Append(all.subspan(split))) {
            received.push_back(std::move(body));
        }
        EXPECT_EQ(received, bodies_);
        EXPECT_EQ(assembler.BufferedBytes(), 0u);
    }
}

TEST_F(FrameAssemblerTest, FrameFedOneByteAtATimeIsDeliveredOnceAfterItsLastByte) {
    FrameAssembler assembler;
    const Bytes frame = FrameOf(bodies_[1]);
    // Stops before the last byte, so every Append in the loop still has an incomplete frame and
    // must return nothing.
    for (std::size_t index = 0; index + 1 < frame.size(); ++index) {
        EXPECT_THAT(assembler.Append(std::span(&frame[index], 1)), IsEmpty());
    }
    EXPECT_THAT(assembler.Append(std::span(&frame.back(), 1)), ElementsAre(bodies_[1]));
}

TEST_F(FrameAssemblerTest, ManyFramesInOneReadComeInOrder) {
    FrameAssembler assembler;
    const Bytes heartbeats = Concat({FrameOf(bodies_[0]), FrameOf(bodies_[0])});
    EXPECT_THAT(heartbeats, ElementsAre(5, 0, 5, 0, 0, 0, 0, 5, 0, 5, 0, 0, 0, 0));
    EXPECT_THAT(assembler.Append(heartbeats), ElementsAre(bodies_[0], bodies_[0]));
    // The same assembler goes on with a new stream, which works only if the two heartbeats before
    // it were consumed to the last byte.
    EXPECT_EQ(assembler.Append(stream_), bodies_);
}

TEST_F(FrameAssemblerTest, ReadsOfEverySizeLendTheSameBodies) {
    for (std::size_t readBytes = 1; readBytes <= stream_.size(); ++readBytes) {
        SCOPED_TRACE("reads of " + std::to_string(readBytes));
        FrameAssembler assembler;
        std::vector<Bytes> lent;
        for (std::span<const std::uint8_t> rest(stream_); !rest.empty();) {
            const std::span<const std::uint8_t> read = rest.first(std::min(readBytes, rest.size()));
            // This overload hands out spans instead of vectors. The bytes are copied inside the
            // callback because the comparison comes after later reads.
            assembler.Append(read, [&lent](std::span<const std::uint8_t> body) {
                lent.emplace_back(body.begin(), body.end());
            });
            rest = rest.subspan(read.size());
        }
        EXPECT_EQ(lent, bodies_);
        EXPECT_EQ(assembler.BufferedBytes(), 0u);
    }
}

TEST_F(FrameAssemblerTest, WholeFramesAreLentFromTheReadAndOnlyTheCutOneIsKept) {
    FrameAssembler assembler;
    const Bytes cutFrame = FrameOf(bodies_[2]);
    constexpr std::size_t kCutAt = 10;
    // Three whole frames followed by the first 10 bytes of a fourth: its two length bytes and 8
    // bytes of its body.
    const Bytes read = Concat({stream_, Bytes(cutFrame.begin(), cutFrame.begin() + kCutAt)});
    std::vector<bool> lentFromRead;
    assembler.Append(read,
                     [&](std::span<const std::uint8_t> body) { lentFromRead.push_back(LiesIn(body, read)); });
    // Three entries, all true: the whole frames are passed on as spans of the read itself, and the
    // cut fourth frame causes no call.
    EXPECT_THAT(lentFromRead, ElementsAre(true, true, true));
    EXPECT_EQ(assembler.BufferedBytes(), kCutAt);

    // Here the body has to be joined from the 10 kept bytes and this read.
    EXPECT_THAT(assembler.Append(std::span(cutFrame).subspan(kCutAt)), ElementsAre(bodies_[2]));
    EXPECT_EQ(assembler.BufferedBytes(), 0u);
}

TEST(FrameAssemblerEdgeTest, LengthAloneWaitsForItsBody) {
    FrameAssembler assembler;
    // The length announces 10 bytes, which is exactly the size of the body below: two id bytes and
    // eight more. Until they come, the two length bytes count as buffered.
    EXPECT_THAT(assembler.Append(Bytes{0x0A, 0x00}), IsEmpty());
    EXPECT_EQ(assembler.BufferedBytes(), 2u);
    const Bytes body{0x24, 0x00, 0, 1, 2, 3, 4, 5, 6, 7};
    EXPECT_THAT(assembler.Append(body), ElementsAre(body));
    EXPECT_EQ(assembler.BufferedBytes(), 0u);
}

TEST(FrameAssemblerEdgeTest, EmptyFrameDoesNotDesynchroniseTheStream) {
    FrameAssembler assembler;
    const Bytes heartbeat = Body(kHeartBet, "");
    // A length of zero yields an empty body and uses up just its two bytes, so the heartbeat after
    // it is still read from its own first byte. MessageBody::Parse would refuse such a body, but
    // the assembler does not judge contents.
    EXPECT_THAT(assembler.Append(Concat({Bytes{0x00, 0x00}, FrameOf(heartbeat)})),
                ElementsAre(Bytes{}, heartbeat));
}

} // namespace
} // namespace bingo::test
