// The player documents as the account store and the server hand them over: a text that decodes as a
// document encodes to a text that decodes to the same document, and encodes to the same text again.
#include "data/player/AccountJsonDocument.h"
#include "data/player/GameTaskRecord.h"
#include "data/player/KXCardCollectData.h"
#include "data/player/KXOther.h"
#include "data/player/KXPlayer.h"
#include "data/player/PlayerData.h"
#include "fuzz/FuzzHarness.h"
#include "toolkit/base/JsonError.h"
#include "toolkit/base/MiniJsonExtensions.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using bingo::JsonError;
using bingo::MiniJsonExtensions;
using bingo::fuzz::Expect;
using bingo::fuzz::Fail;

// A document of the account store.
template <class T>
struct StoredDocument {
    static std::optional<T> Decode(std::string_view text) {
        const auto decoded = bingo::AccountJsonDocument::Decode<T>(text);
        return decoded ? std::optional<T>(*decoded) : std::nullopt;
    }
    static std::string Encode(const T& document) { return bingo::AccountJsonDocument::Encode(document); }
};

// The task records, kept as one JSON list inside the progress document.
struct TaskList {
    static std::optional<std::vector<bingo::GameTaskRecord>> Decode(std::string_view text) {
        return MiniJsonExtensions::NewDecodeJosn<std::vector<bingo::GameTaskRecord>>(text);
    }
    static std::string Encode(const std::vector<bingo::GameTaskRecord>& records) {
        return MiniJsonExtensions::NewToJson(records);
    }
};

template <class Document>
void CheckRoundTrip(std::string_view text) {
    decltype(Document::Decode(text)) decoded;
    try {
        decoded = Document::Decode(text);
    } catch (const JsonError&) {
        return;
    }
    if (!decoded) {
        return;
    }
    const std::string encoded = Document::Encode(*decoded);
    decltype(Document::Decode(text)) again;
    try {
        again = Document::Decode(encoded);
    } catch (const JsonError& error) {
        Fail(std::string("an encoded document does not decode: ") + error.what() + " in " + encoded);
    }
    Expect(again == decoded, "a document changed on its way through its text");
    Expect(Document::Encode(*again) == encoded, "a document decoded from its text encodes to another text");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = bingo::fuzz::AsText({data, size});
    CheckRoundTrip<StoredDocument<bingo::PlayerData>>(text);
    CheckRoundTrip<StoredDocument<bingo::KXPlayer>>(text);
    CheckRoundTrip<StoredDocument<bingo::KXOther>>(text);
    CheckRoundTrip<StoredDocument<bingo::KXCardCollectData>>(text);
    CheckRoundTrip<TaskList>(text);
    return 0;
}
