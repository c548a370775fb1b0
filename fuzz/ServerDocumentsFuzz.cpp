// The server's changes to the stored player documents. The input is an operation byte and up to four texts
// separated by zero bytes: the data, the stored profile, the stored progress and, for a grant, its count.
// Operations below 128 are data syncs of that type; the others grant the item kind (operation - 128) with
// the data as the reward's detail. The data is well-formed UTF-8, as every text that reaches the server is.
// A change that is refused leaves the account as it was, and a change made to documents that the client
// reads leaves documents that the client reads.
#include "data/common/ItemType.h"
#include "data/common/ToolsItemDetail.h"
#include "data/common/Utf8Text.h"
#include "fuzz/FuzzHarness.h"
#include "server/PlayerDocuments.h"
#include "server/StoredAccount.h"
#include "toolkit/base/ParseNumber.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

using bingo::fuzz::Expect;
using bingo::server::PlayerDocuments;
using bingo::server::StoredAccount;

constexpr std::uint8_t kFirstGrant = 128;

enum Part : std::size_t { kData, kProfile, kProgress, kCount, kPartCount };

std::array<std::string_view, kPartCount> Parts(std::string_view text) {
    std::array<std::string_view, kPartCount> parts{};
    for (std::size_t index = 0; index < parts.size(); ++index) {
        const std::size_t end = index + 1 < parts.size() ? text.find('\0') : std::string_view::npos;
        parts[index] = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    return parts;
}

bool SameAccount(const StoredAccount& a, const StoredAccount& b) {
    return a.name == b.name && a.headPic == b.headPic && a.playerData == b.playerData &&
           a.kxPlayer == b.kxPlayer && a.version == b.version;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::uint8_t operation = data[0];
    const auto parts = Parts(bingo::fuzz::AsText({data + 1, size - 1}));
    const std::string received = bingo::Utf8Text::Decode(bingo::fuzz::AsBytes(parts[kData]));
    StoredAccount account;
    account.playerData = std::string(parts[kProfile]);
    account.kxPlayer = std::string(parts[kProgress]);
    const StoredAccount before = account;
    const bool readableBefore = PlayerDocuments::Readable(account);

    bool changed = false;
    if (operation < kFirstGrant) {
        changed = PlayerDocuments::ApplySync(account, operation, received);
    } else {
        const bingo::ToolsItemDetail reward(static_cast<bingo::ItemType>(operation - kFirstGrant),
                                            bingo::ParseNumber<std::int32_t>(parts[kCount]).value_or(1),
                                            received);
        changed = PlayerDocuments::Grant(account, reward);
    }
    if (!changed) {
        Expect(SameAccount(account, before), "a refused change changed the account");
        return 0;
    }
    Expect(!readableBefore || PlayerDocuments::Readable(account),
           "a change left documents that the client cannot read");
    return 0;
}
