/*
 * Changes an account's two stored JSON documents by decoding both into objects, altering members
 * there and writing both texts back. StoreInto runs once the whole change has succeeded, so a
 * refusal halfway leaves the account untouched. A synced value is tested by reading it as the
 * client's own document type, while granted amounts are added with a range check against the type
 * of the client's member.
 */
#include "server/PlayerDocuments.h"

#include "data/common/ToolsItem.h"
#include "data/player/KXPlayer.h"
#include "data/player/PlayerData.h"
#include "server/CheckedSum.h"
#include "toolkit/base/EnumNames.h"
#include "toolkit/base/FieldJson.h"
#include "toolkit/base/JsonError.h"
#include "toolkit/base/JsonReader.h"
#include "toolkit/base/JsonWriter.h"
#include "toolkit/base/MiniJsonExtensions.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <concepts>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace bingo::server {

namespace {

enum class Document { Profile, Progress };

// One value taken from a sync's data object into a document member.
struct SyncedKey {
    std::string_view syncKey;
    Document document;
};

// The sync types whose data is a JSON object; each key goes to the member named as the key with a lower-case
// first letter ("CoinCount" -> "coinCount").
constexpr std::array kWealthKeys{
    SyncedKey{"CoinCount", Document::Profile},        SyncedKey{"DiamonCount", Document::Profile},
    SyncedKey{"KeyCount", Document::Progress},        SyncedKey{"Power", Document::Progress},
    SyncedKey{"PlayerLevel", Document::Profile},      SyncedKey{"Exper", Document::Profile},
    SyncedKey{"PlayerBuyRemoveAd", Document::Profile}};
constexpr std::array kRankKeys{
    SyncedKey{"AllBingoCount", Document::Progress},     SyncedKey{"AllPlayCardCount", Document::Progress},
    SyncedKey{"AllRounderTimes", Document::Progress},   SyncedKey{"SmallLevelOpen", Document::Progress},
    SyncedKey{"SmallLevelRewards", Document::Progress}, SyncedKey{"PlayerBreakEggSave", Document::Progress},
    SyncedKey{"UnlockCardCount", Document::Progress},   SyncedKey{"AllFinishPlazzCount", Document::Progress},
    SyncedKey{"NowLevelPlayTimes", Document::Progress}};
constexpr std::array kPrivacyKeys{SyncedKey{"PublicInfo", Document::Profile},
                                  SyncedKey{"AllowAddFriends", Document::Profile}};

// The sync types of message 10.
enum SyncType : std::int32_t {
    kWealth = 1,
    kPower = 2,
    kName = 3,
    kHeadPic = 4,
    kCardCollect = 5,
    kByRounder = 6,
    kPlazz = 7,
    kPrivateInfo = 8,
    kTask = 9,
    kOwnedDaubs = 10
};

// Whether the client reads the object as its document: every member it holds of the member's kind, every
// number within the member's range.
template <class ClientDocument>
bool Reads(const JsonObject& object) {
    // The read value is dropped; what counts is whether reading throws.
    try {
        static_cast<void>(FieldJson::Read<ClientDocument>(object));
        return true;
    } catch (const JsonError&) {
        return false;
    }
}

template <class ClientDocument>
bool TextReads(const std::string& text) {
    // An empty text passes because Decoded also takes it as an empty object. Other text that does
    // not decode fails here, although Decoded would start from an empty object for it too.
    if (text.empty()) {
        return true;
    }
    const std::optional<JsonObject> object = MiniJsonExtensions::DecodeJson(text);
    return object && Reads<ClientDocument>(*object);
}

// Both documents decoded; an empty or unreadable stored text counts as an empty object.
struct Decoded {
    JsonObject profile;
    JsonObject progress;

    explicit Decoded(const StoredAccount& account)
        : profile(MiniJsonExtensions::DecodeJson(account.playerData).value_or(JsonObject{}))
        , progress(MiniJsonExtensions::DecodeJson(account.kxPlayer).value_or(JsonObject{})) {}

    JsonObject& Of(Document document) { return document == Document::Profile ? profile : progress; }

    // Sets the member when the client reads the value there; false, leaving the member, otherwise.
    bool Set(Document document, std::string member, JsonValue value) {
        // The value is tested in an object of its own, so a stored member that the client could
        // not read does not make a good new value fail. The member name and value are copied here
        // because both are moved into the document below.
        const JsonObject alone{{member, value}};
        if (document == Document::Profile ? !Reads<PlayerData>(alone) : !Reads<KXPlayer>(alone)) {
            return false;
        }
        Of(document).Set(std::move(member), std::move(value));
        return true;
    }

    // Both texts are rewritten even when one document changed, so a text that was empty comes out
    // as an empty JSON object.
    void StoreInto(StoredAccount& account) const {
        account.playerData = JsonWriter::Write(profile, JsonWriter::Style::Compact);
        account.kxPlayer = JsonWriter::Write(progress, JsonWriter::Style::Compact);
    }
};

std::string MemberName(std::string_view syncKey) {
    std::string name(syncKey);
    if (!name.empty()) {
        // std::tolower is undefined for negative values, which a plain char may hold, hence the
        // cast.
        name.front() = static_cast<char>(std::tolower(static_cast<unsigned char>(name.front())));
    }
    return name;
}

// Copies the listed keys that the data holds. A listed key that is absent is skipped, so a partial
// sync changes just what it carries, and keys outside the list are ignored. The walk stops at the
// first refused value; values set before it stay in `documents`, which the caller must then throw
// away.
bool ApplyObject(Decoded& documents, std::string_view syncData, std::span<const SyncedKey> keys) {
    const std::optional<JsonObject> data = MiniJsonExtensions::DecodeJson(syncData);
    return data && std::ranges::all_of(keys, [&](const SyncedKey& key) {
               const JsonValue* value = data->Find(key.syncKey);
               return value == nullptr || documents.Set(key.document, MemberName(key.syncKey), *value);
           });
}

// The fallback also stands in for a member of another kind: a text "5" gives the fallback, just as
// a missing member does.
std::int64_t IntegerOr(const JsonObject& object, std::string_view key, std::int64_t fallback) {
    const JsonValue* value = object.Find(key);
    const std::int64_t* number = value != nullptr ? value->If<std::int64_t>() : nullptr;
    return number != nullptr ? *number : fallback;
}

// Adds the amount to a count held as a Member on the client; false, leaving it, when the sum would not fit.
template <std::signed_integral Member>
bool AddTo(JsonObject& object, std::string_view key, Member amount, Member absentValue = 0) {
    const std::int64_t stored = IntegerOr(object, key, absentValue);
    // The stored number is 64 bits wide and may exceed Member, so its range is checked before the
    // cast, which would otherwise change the value. With a 32-bit Member, a stored 2147483647 plus
    // 1 is refused, and so is a stored 3000000000 whatever the amount.
    const std::optional<Member> sum =
        std::in_range<Member>(stored) ? CheckedSum(static_cast<Member>(stored), amount) : std::nullopt;
    if (!sum) {
        return false;
    }
    // Widened back to 64 bits, the type that IntegerOr looks for on the next read.
    object.Set(std::string(key), std::int64_t{*sum});
    return true;
}

// Power-up counts are a JSON object from item name to count, kept as text inside the progress document.
bool AddPowers(JsonObject& progress, std::string_view detail) {
    const std::optional<JsonValue> parsed = JsonReader::Parse(detail, JsonReader::TrailingText::Refuse);
    const JsonArray* items = parsed ? parsed->If<JsonArray>() : nullptr;
    if (items == nullptr) {
        return false;
    }
    const JsonValue* stored = progress.Find("power");
    const std::string* storedText = stored != nullptr ? stored->If<std::string>() : nullptr;
    // The counts are worked on in a separate object, so returning false from the loop leaves the
    // progress document as it was. A missing or undecodable text starts from no items.
    JsonObject powers =
        MiniJsonExtensions::DecodeJson(storedText != nullptr ? *storedText : "").value_or(JsonObject{});
    for (const JsonValue& item : *items) {
        ToolsItem tool;
        try {
            tool = FieldJson::Read<ToolsItem>(item);
        } catch (const JsonError&) {
            return false; // an entry that is no item stack
        }
        // An entry with a count below 1 or a null type is skipped, while a sum that does not fit
        // refuses the whole reward. The same item may occur twice: a stored count of 2 with
        // entries of 3 and 1 ends at 6.
        if (tool.count > 0 && !tool.type.IsNull() &&
            !AddTo<decltype(ToolsItem::count)>(powers, tool.type.Value(), tool.count)) {
            return false;
        }
    }
    progress.Set("power", JsonWriter::Write(powers, JsonWriter::Style::Compact));
    return true;
}

} // namespace

// Picks the target members by sync type, tries the change on decoded copies and writes them back
// on success. An unknown type leaves `applied` false and so ends like refused data.
bool PlayerDocuments::ApplySync(StoredAccount& account, std::int32_t syncType, std::string_view syncData) {
    Decoded documents(account);
    // A copy of its own, since the text may be needed twice: as a document member and as the
    // account's name or picture.
    const std::string text(syncData);
    bool applied = false;
    switch (syncType) {
    case kWealth:
        applied = ApplyObject(documents, syncData, kWealthKeys);
        break;
    case kByRounder:
        applied = ApplyObject(documents, syncData, kRankKeys);
        break;
    case kPrivateInfo:
        applied = ApplyObject(documents, syncData, kPrivacyKeys);
        break;
    case kPower:
        // Replaces the whole text of counts that AddPowers adds to; nothing is merged here.
        applied = documents.Set(Document::Progress, "power", text);
        break;
    case kName:
        applied = documents.Set(Document::Profile, "name", text);
        break;
    case kHeadPic:
        applied = documents.Set(Document::Profile, "headPicPath", text);
        break;
    case kCardCollect:
        applied = documents.Set(Document::Progress, "cardCollectData", text);
        break;
    case kPlazz:
        applied = documents.Set(Document::Progress, "plazzData", text);
        break;
    case kTask:
        applied = documents.Set(Document::Progress, "taskData", text);
        break;
    case kOwnedDaubs: {
        // Unlike the text members above, this list is parsed and kept as a JSON array, so it must
        // be one and have nothing behind it.
        const std::optional<JsonValue> list = JsonReader::Parse(syncData, JsonReader::TrailingText::Refuse);
        applied = list && list->If<JsonArray>() != nullptr &&
                  documents.Set(Document::Progress, "aleryHaveDaubs", *list);
        break;
    }
    default:
        break;
    }
    if (!applied) {
        return false;
    }
    documents.StoreInto(account);
    // The account keeps the public profile beside the documents.
    if (syncType == kName) {
        account.name = text;
    } else if (syncType == kHeadPic) {
        account.headPic = text;
    }
    return true;
}

bool PlayerDocuments::Grant(StoredAccount& account, const ToolsItemDetail& reward) {
    // A negative count would take away instead of adding. The check comes before the type is
    // looked at, so a power-up reward also needs a positive count, although its amounts come from
    // `detail`.
    if (reward.count <= 0) {
        return false;
    }
    Decoded documents(account);
    bool added = false;
    switch (reward.type) {
    case ItemType::Coin:
        // decltype ties the range check to the client's member, so the limit follows when that
        // member's type changes.
        added = AddTo<decltype(PlayerData::coinCount)>(documents.profile, "coinCount", reward.count);
        break;
    case ItemType::Diamond:
        added = AddTo<decltype(PlayerData::diamonCount)>(documents.profile, "diamonCount", reward.count);
        break;
    case ItemType::Key:
        // Progress without this member counts as holding kDefaultKeyCount, so a first grant of 2
        // stores that default plus 2, not 2.
        added = AddTo<decltype(KXPlayer::keyCount)>(documents.progress, "keyCount", reward.count,
                                                    KXPlayer::kDefaultKeyCount);
        break;
    case ItemType::Power:
        added = AddPowers(documents.progress, reward.detail);
        break;
    default:
        break;
    }
    if (!added) {
        return false;
    }
    documents.StoreInto(account);
    return true;
}

bool PlayerDocuments::Readable(const StoredAccount& account) {
    return TextReads<PlayerData>(account.playerData) && TextReads<KXPlayer>(account.kxPlayer);
}

} // namespace bingo::server
