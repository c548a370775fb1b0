// The game-server client's receive path and its text compression. Received reads are cut into frames and
// their bodies parsed in place (FrameAssembler, MessageBody::ParseView), held against a plain memcpy of the
// same stream; the client's socket (SocketClient over a link fed by hand) then hands every message to its
// queue with one allocation, counted. The gzip of a reply-sized text is held against one plain zlib call.

#include "bench/support/BenchGoals.h"
#include "data/net/FrameAssembler.h"
#include "data/net/MessageBody.h"
#include "data/net/NetFrame.h"
#include "data/net/NetMessage.h"
#include "data/net/NetQueueItem.h"
#include "data/net/ServerLink.h"
#include "data/net/SocketClient.h"
#include "data/net/SteadyNetClock.h"
#include "data/net/StringPayload.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include <benchmark/benchmark.h>
#include <zlib.h>

namespace {

// Every operator new of this thread, so that a benchmark can count the allocations of its work.
thread_local std::size_t allocations = 0;

} // namespace

// None of them inlined, so that the compiler never sees malloc meet operator delete nor operator new meet
// free.
[[gnu::noinline]] void* operator new(std::size_t bytes) {
    ++allocations;
    if (void* memory = std::malloc(bytes == 0 ? 1 : bytes)) {
        return memory;
    }
    throw std::bad_alloc();
}

[[gnu::noinline]] void operator delete(void* memory) noexcept {
    std::free(memory);
}

[[gnu::noinline]] void operator delete(void* memory, std::size_t /*bytes*/) noexcept {
    std::free(memory);
}

namespace bingo {
namespace {

// A stream of about this many bytes is received per iteration.
constexpr std::size_t kStreamBytes = 64 * 1024;
// The most one socket read delivers (the platform's read chunk), and one TCP segment.
constexpr std::int64_t kSocketReadBytes = 8192;
constexpr std::int64_t kSegmentBytes = 1460;
// A called number, a short reply, a JSON reply of hundreds of bytes.
constexpr std::int64_t kCalledNumberBody = 24;
constexpr std::int64_t kShortBody = 64;
constexpr std::int64_t kReplyBody = 512;
// A plain string payload holds a flag byte and a 16-bit count before its text.
constexpr std::size_t kStringPayloadHead = 3;
constexpr std::size_t kReplyTextBytes = 1536;

// Whole frames of string messages whose bodies are bodyBytes long, about kStreamBytes in all.
std::vector<std::uint8_t> StreamOf(std::size_t bodyBytes) {
    const std::size_t textBytes = bodyBytes - MessageBody::kIdBytes - kStringPayloadHead;
    const MessageBody body{static_cast<std::uint16_t>(NetMessage::SeverCallNumber),
                           StringPayload::Encode(std::string(textBytes, 'n')).value().payload};
    const std::vector<std::uint8_t> frame = NetFrame::Encode(body.ToBytes()).value();
    std::vector<std::uint8_t> stream;
    while (stream.size() + frame.size() <= kStreamBytes) {
        stream.insert(stream.end(), frame.begin(), frame.end());
    }
    return stream;
}

// A connected link whose received bytes are handed in by the benchmark.
class FedLink final : public ServerLink {
public:
    explicit FedLink(plat::net::TcpCallbacks callbacks) : callbacks_(std::move(callbacks)) {}

    void Connect(const std::string& /*host*/, std::uint16_t /*port*/,
                 const plat::net::TcpOptions& /*options*/) override {
        connected_ = true;
        callbacks_.onConnected();
    }
    [[nodiscard]] bool Write(std::span<const std::uint8_t> /*bytes*/) override { return connected_; }
    void Close() override { connected_ = false; }
    [[nodiscard]] bool IsConnected() const override { return connected_; }

    void Receive(std::span<const std::uint8_t> bytes) { callbacks_.onReceived(bytes); }

private:
    plat::net::TcpCallbacks callbacks_;
    bool connected_ = false;
};

// A socket client connected over a FedLink whose sink takes every message and lets it go.
class FedSocket {
public:
    FedSocket()
        : socket_(
              [this](NetQueueItem item) {
                  benchmark::DoNotOptimize(item);
                  messages_ += std::holds_alternative<NetServerFrame>(item) ? 1 : 0;
                  return true;
              },
              SteadyNetClock::Shared(),
              [this](plat::net::TcpCallbacks callbacks) {
                  auto link = std::make_unique<FedLink>(std::move(callbacks));
                  link_ = link.get();
                  return link;
              }) {
        socket_.ConnectServer("127.0.0.1", 1);
    }

    void Receive(std::span<const std::uint8_t> read) { link_->Receive(read); }

    [[nodiscard]] std::size_t Messages() const { return messages_; }

private:
    std::size_t messages_ = 0;
    FedLink* link_ = nullptr; // owned by socket_
    SocketClient socket_;
};

// The baseline of the receive path: the stream copied by one memcpy.
void BM_Memcpy(benchmark::State& state) {
    const std::vector<std::uint8_t> stream = StreamOf(static_cast<std::size_t>(state.range(0)));
    std::vector<std::uint8_t> copy(stream.size());
    for (auto _ : state) {
        std::memcpy(copy.data(), stream.data(), stream.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(stream.size()));
}
BENCHMARK(BM_Memcpy)->Arg(kCalledNumberBody)->Arg(kShortBody)->Arg(kReplyBody);

// Feeds the stream in reads of readBytes.
template <typename Reader>
void ReadInChunks(std::span<const std::uint8_t> stream, std::size_t readBytes, Reader&& read) {
    while (!stream.empty()) {
        const std::size_t count = std::min(readBytes, stream.size());
        read(stream.first(count));
        stream = stream.subspan(count);
    }
}

// Arguments of the receive benchmarks: the body bytes of every frame, the bytes of each read. A first pass
// before the timing lets the kept bytes reach their size, so that the count is that of the steady stream.
template <typename Receiver>
void ReceiveAndCount(benchmark::State& state, Receiver&& receive) {
    const std::vector<std::uint8_t> stream = StreamOf(static_cast<std::size_t>(state.range(0)));
    const auto readBytes = static_cast<std::size_t>(state.range(1));
    std::size_t messages = receive(stream, readBytes);
    const std::size_t allocationsBefore = allocations;
    const std::size_t messagesBefore = messages;
    for (auto _ : state) {
        messages = receive(stream, readBytes);
    }
    const auto received = static_cast<double>(messages - messagesBefore);
    state.counters["allocs_per_message"] = static_cast<double>(allocations - allocationsBefore) / received;
    state.counters["messages"] = benchmark::Counter(received, benchmark::Counter::kIsRate);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(stream.size()));
}

// Append, split, parse: every message's id and payload read in place.
void BM_AssembleAndParse(benchmark::State& state) {
    FrameAssembler assembler;
    std::size_t messages = 0;
    ReceiveAndCount(state, [&](std::span<const std::uint8_t> stream, std::size_t readBytes) {
        ReadInChunks(stream, readBytes, [&](std::span<const std::uint8_t> read) {
            assembler.Append(read, [&](std::span<const std::uint8_t> body) {
                const std::optional<MessageBody::View> message = MessageBody::ParseView(body);
                benchmark::DoNotOptimize(message);
                messages += message ? 1 : 0;
            });
        });
        return messages;
    });
}
BENCHMARK(BM_AssembleAndParse)
    ->ArgsProduct({{kCalledNumberBody, kShortBody, kReplyBody}, {kSegmentBytes, kSocketReadBytes}});

// The same through the client's socket to its queue's sink, each message owning its payload.
void BM_SocketToQueue(benchmark::State& state) {
    FedSocket socket;
    ReceiveAndCount(state, [&socket](std::span<const std::uint8_t> stream, std::size_t readBytes) {
        ReadInChunks(stream, readBytes,
                     [&socket](std::span<const std::uint8_t> read) { socket.Receive(read); });
        return socket.Messages();
    });
}
BENCHMARK(BM_SocketToQueue)
    ->ArgsProduct({{kCalledNumberBody, kShortBody, kReplyBody}, {kSegmentBytes, kSocketReadBytes}});

// A reply-sized JSON text: a list of rooms, each with its players.
std::string ReplyText() {
    std::string text = R"({"Code":0,"Rooms":[)";
    for (int room = 0; text.size() < kReplyTextBytes; ++room) {
        text += (room == 0 ? "" : ",") + std::string(R"({"RoomId":)") + std::to_string(room) +
                R"(,"Level":)" + std::to_string(room % 7 + 1) + R"(,"Players":[)" +
                std::to_string(1000 + room * 37) + "," + std::to_string(2000 + room * 53) +
                R"(],"Name":"Room )" + std::to_string(room) + R"(","Countdown":)" +
                std::to_string(30 - room % 30) + "}";
    }
    return text + "]}";
}

// The string payload of the text as a message carries it: gzipped, being over 1024 code units.
void BM_GzipReplyPayload(benchmark::State& state) {
    const std::string text = ReplyText();
    if (!StringPayload::Encode(text).value().compressedBytes) {
        state.SkipWithError("the reply text is too short to go gzipped");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(StringPayload::Encode(text));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_GzipReplyPayload);

// One plain zlib call: a gzip stream at the default level into room it never outgrows.
void BM_ZlibGzip(benchmark::State& state) {
    constexpr int kGzipWindowBits = 15 + 16;
    constexpr int kMemoryLevel = 8;
    // compressBound counts the 6 bytes of zlib's wrapper; gzip's takes 18.
    constexpr uLong kGzipWrapperBytes = 18;
    const std::string text = ReplyText();
    std::vector<Bytef> output(compressBound(static_cast<uLong>(text.size())) + kGzipWrapperBytes);
    for (auto _ : state) {
        z_stream stream{};
        deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindowBits, kMemoryLevel,
                     Z_DEFAULT_STRATEGY);
        stream.next_in = reinterpret_cast<const Bytef*>(text.data());
        stream.avail_in = static_cast<uInt>(text.size());
        stream.next_out = output.data();
        stream.avail_out = static_cast<uInt>(output.size());
        const int result = deflate(&stream, Z_FINISH);
        deflateEnd(&stream);
        if (result != Z_STREAM_END) {
            state.SkipWithError("deflate did not finish in one call");
            return;
        }
        benchmark::DoNotOptimize(output.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ZlibGzip);

std::string Name(std::string_view benchmark, std::int64_t bodyBytes, std::int64_t readBytes) {
    return std::string(benchmark) + "/" + std::to_string(bodyBytes) + "/" + std::to_string(readBytes);
}

void AddGoals() {
    // Throughput shares: memcpy's time over the receive path's.
    for (const auto& [body, share] : {std::pair{kShortBody, 0.30}, std::pair{kReplyBody, 0.60}}) {
        for (const std::int64_t read : {kSegmentBytes, kSocketReadBytes}) {
            bench::AddRatioGoal("append, split, parse: " + std::to_string(body) + "-byte bodies, " +
                                    std::to_string(read) + "-byte reads, share of memcpy",
                                "BM_Memcpy/" + std::to_string(body), Name("BM_AssembleAndParse", body, read),
                                bench::Bound::AtLeast, share);
        }
    }
    for (const std::int64_t body : {kCalledNumberBody, kShortBody, kReplyBody}) {
        for (const std::int64_t read : {kSegmentBytes, kSocketReadBytes}) {
            bench::AddCounterGoal("socket to queue: allocations per message, " + std::to_string(body) +
                                      "-byte bodies, " + std::to_string(read) + "-byte reads",
                                  Name("BM_SocketToQueue", body, read), "allocs_per_message",
                                  bench::Bound::AtMost, 1.0);
        }
    }
    bench::AddRatioGoal("gzip of a 1.5 KB reply, over one plain zlib call", "BM_GzipReplyPayload",
                        "BM_ZlibGzip", bench::Bound::AtMost, 1.5);
}

} // namespace
} // namespace bingo

int main(int argc, char** argv) {
    bingo::AddGoals();
    return bench::RunWithGoals(argc, argv);
}
