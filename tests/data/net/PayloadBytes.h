#pragma once

#include "data/common/ByteBuffer.h"
#include "data/net/StringPayload.h"
#include "platform/io/Gzip.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace bingo::test {

// A gzip string payload around arbitrary bytes, damaged or not.
inline std::vector<std::uint8_t> GzipPayload(const std::vector<std::uint8_t>& gzip) {
    ByteBuffer payload;
    payload.WriteByte(StringPayload::kGzipFlag);
    (void)payload.WriteBytes(gzip);
    return payload.ToBytes();
}

// The gzip payload of a text of this many bytes: small on the wire, too large once expanded.
inline std::vector<std::uint8_t> ExpandingGzipPayload(std::size_t expandedBytes) {
    return GzipPayload(plat::Gzip::Compress(std::vector<std::uint8_t>(expandedBytes, 'a')).value());
}

} // namespace bingo::test
