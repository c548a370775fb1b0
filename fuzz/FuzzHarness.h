#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

// What every harness shares. Each harness defines LLVMFuzzerTestOneInput; the process setup shared by all
// of them (the console's echo to stderr turned off: decoders log every damaged input, and a harness checks
// results, not log lines) is the LLVMFuzzerInitialize of this library.
namespace bingo::fuzz {

// A check beyond surviving the input. A broken expectation is printed and aborts the process, which
// libFuzzer records as a crash, with the input that caused it.
[[noreturn]] void Fail(std::string_view what);

inline void Expect(bool holds, std::string_view what) {
    if (!holds) {
        Fail(what);
    }
}

[[nodiscard]] inline std::string_view AsText(std::span<const std::uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

[[nodiscard]] inline std::span<const std::uint8_t> AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

} // namespace bingo::fuzz
