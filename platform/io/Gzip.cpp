#include "platform/io/Gzip.h"

#include <algorithm>
#include <limits>

#include <zlib.h>

namespace plat {
namespace {

// 15 bits of window plus 16: the gzip wrapper instead of the zlib one.
constexpr int kGzipWindowBits = 15 + 16;
constexpr int kMemoryLevel = 8;
constexpr std::size_t kOutputChunkBytes = 64 * 1024;
// zlib counts the bytes of one call in an unsigned int.
constexpr std::size_t kMaxCallBytes = std::numeric_limits<uInt>::max();

enum class Direction { Compress, Decompress };

// One zlib stream, ended when it goes out of scope.
class ZStream {
public:
    explicit ZStream(Direction direction) : direction_(direction) {
        ready_ = direction == Direction::Compress
                     ? deflateInit2(&stream_, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindowBits,
                                    kMemoryLevel, Z_DEFAULT_STRATEGY) == Z_OK
                     : inflateInit2(&stream_, kGzipWindowBits) == Z_OK;
    }
    ZStream(const ZStream&) = delete;
    ZStream& operator=(const ZStream&) = delete;
    ~ZStream() {
        if (!ready_) {
            return;
        }
        if (direction_ == Direction::Compress) {
            deflateEnd(&stream_);
        } else {
            inflateEnd(&stream_);
        }
    }

    [[nodiscard]] bool IsReady() const { return ready_; }
    [[nodiscard]] z_stream& Get() { return stream_; }

    // Hands zlib the next part of the input when it has used up the last one.
    void FeedFrom(std::span<const std::uint8_t>& input) {
        if (stream_.avail_in != 0 || input.empty()) {
            return;
        }
        const std::size_t count = std::min(input.size(), kMaxCallBytes);
        stream_.next_in = input.data();
        stream_.avail_in = static_cast<uInt>(count);
        input = input.subspan(count);
    }

    // Points zlib at the free room after the produced bytes, growing the output by a chunk (not beyond
    // limit).
    void ReserveOutput(std::vector<std::uint8_t>& output, std::size_t produced, std::size_t limit) {
        if (produced == output.size()) {
            output.resize(std::min(limit, output.size() + kOutputChunkBytes));
        }
        const std::size_t room = std::min(output.size() - produced, kMaxCallBytes);
        stream_.next_out = output.data() + produced;
        stream_.avail_out = static_cast<uInt>(room);
    }

private:
    Direction direction_;
    bool ready_ = false;
    z_stream stream_{};
};

} // namespace

std::optional<std::vector<std::uint8_t>> Gzip::Compress(std::span<const std::uint8_t> data) {
    ZStream stream{Direction::Compress};
    if (!stream.IsReady()) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> output;
    std::size_t produced = 0;
    int result = Z_OK;
    while (result != Z_STREAM_END) {
        stream.FeedFrom(data);
        const int flush = data.empty() && stream.Get().avail_in == 0 ? Z_FINISH : Z_NO_FLUSH;
        stream.ReserveOutput(output, produced, std::numeric_limits<std::size_t>::max());
        std::uint8_t* const start = stream.Get().next_out;
        result = deflate(&stream.Get(), flush);
        produced += static_cast<std::size_t>(stream.Get().next_out - start);
        if (result == Z_STREAM_ERROR) {
            return std::nullopt;
        }
    }
    output.resize(produced);
    return output;
}

std::optional<std::vector<std::uint8_t>> Gzip::Decompress(std::span<const std::uint8_t> gzipData,
                                                          std::size_t maxBytes) {
    ZStream stream{Direction::Decompress};
    if (!stream.IsReady()) {
        return std::nullopt;
    }
    // One byte of room past the cap tells an output of exactly maxBytes from a larger one.
    const std::size_t limit = maxBytes == std::numeric_limits<std::size_t>::max() ? maxBytes : maxBytes + 1;
    std::vector<std::uint8_t> output;
    std::size_t produced = 0;
    while (true) {
        stream.FeedFrom(gzipData);
        stream.ReserveOutput(output, produced, limit);
        std::uint8_t* const start = stream.Get().next_out;
        const int result = inflate(&stream.Get(), Z_NO_FLUSH);
        produced += static_cast<std::size_t>(stream.Get().next_out - start);
        if (produced > maxBytes) {
            return std::nullopt;
        }
        if (result == Z_STREAM_END) {
            if (gzipData.empty() && stream.Get().avail_in == 0) {
                break;
            }
            // Another member follows.
            if (inflateReset(&stream.Get()) != Z_OK) {
                return std::nullopt;
            }
            continue;
        }
        // Z_BUF_ERROR here means no progress: the input ended inside a member.
        if (result != Z_OK) {
            return std::nullopt;
        }
    }
    output.resize(produced);
    return output;
}

} // namespace plat
