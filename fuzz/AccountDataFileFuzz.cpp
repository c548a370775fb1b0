// The account file: whatever the bytes, the items read are written to a file that reads back whole, with
// every item that fits, and writes the same bytes again.
#include "data/storage/AccountDataFile.h"
#include "fuzz/FuzzHarness.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

using bingo::AccountDataFile;
using bingo::fuzz::Expect;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const AccountDataFile::ReadResult read =
        AccountDataFile::Read(std::make_shared<const std::vector<std::uint8_t>>(data, data + size));
    // A text decoded with replacement characters may outgrow its count.
    const auto fitting = std::ranges::count_if(
        read.items, [](const auto& entry) { return AccountDataFile::Fits(entry.first, entry.second.data); });

    const std::vector<std::uint8_t> written = AccountDataFile::Write(read.items);
    const AccountDataFile::ReadResult again =
        AccountDataFile::Read(std::make_shared<const std::vector<std::uint8_t>>(written));
    Expect(!again.damage, "a written account file reads as damaged");
    Expect(std::cmp_equal(again.items.size(), fitting), "an item that fits was not kept");
    Expect(AccountDataFile::Write(again.items) == written, "the file changed when written again");
    return 0;
}
