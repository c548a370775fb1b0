/*
 * Reports a broken expectation on stderr and aborts, and silences the console before libFuzzer
 * runs its first input.
 */
#include "fuzz/FuzzHarness.h"

#include "platform/core/Console.h"

#include <cstdio>
#include <cstdlib>

namespace bingo::fuzz {

void Fail(std::string_view what) {
    // The view need not end in a zero byte, so its length goes along as the precision, which
    // printf takes as an int.
    std::fprintf(stderr, "fuzz expectation failed: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

} // namespace bingo::fuzz

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    plat::Console::SetEcho(false);
    return 0;
}
