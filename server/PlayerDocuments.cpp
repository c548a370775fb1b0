#include "server/PlayerDocuments.h"

#include "data/common/ToolsItem.h"
#include "data/player/KXPlayer.h"
#include "toolkit/EnumNames.h"
#include "toolkit/FieldJson.h"
#include "toolkit/JsonReader.h"
#include "toolkit/JsonWriter.h"
#include "toolkit/MiniJsonExtensions.h"

#include <array>
#include <cctype>
#include <optional>
#include <span>
#include <string>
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

// Both documents decoded; an empty or unreadable stored text counts as an empty object.
struct Decoded {
    JsonObject profile;
    JsonObject progress;

    explicit Decoded(const StoredAccount& account)
        : profile(MiniJsonExtensions::DecodeJson(account.playerData).value_or(JsonObject{}))
        , progress(MiniJsonExtensions::DecodeJson(account.kxPlayer).value_or(JsonObject{})) {}

    JsonObject& Of(Document document) { return document == Document::Profile ? profile : progress; }

    void StoreInto(StoredAccount& account) const {
        account.playerData = JsonWriter::Write(profile, JsonWriter::Style::Compact);
        account.kxPlayer = JsonWriter::Write(progress, JsonWriter::Style::Compact);
    }
};

std::string MemberName(std::string_view syncKey) {
    std::string name(syncKey);
    if (!name.empty()) {
        name.front() = static_cast<char>(std::tolower(static_cast<unsigned char>(name.front())));
    }
    return name;
}

bool ApplyObject(Decoded& documents, std::string_view syncData, std::span<const SyncedKey> keys) {
    const std::optional<JsonObject> data = MiniJsonExtensions::DecodeJson(syncData);
    if (!data) {
        return false;
    }
    for (const SyncedKey& key : keys) {
        if (const JsonValue* value = data->Find(key.syncKey)) {
            documents.Of(key.document).Set(MemberName(key.syncKey), *value);
        }
    }
    return true;
}

std::int64_t IntegerOr(const JsonObject& object, std::string_view key, std::int64_t fallback) {
    const JsonValue* value = object.Find(key);
    const std::int64_t* number = value != nullptr ? value->If<std::int64_t>() : nullptr;
    return number != nullptr ? *number : fallback;
}

void AddTo(JsonObject& object, std::string_view key, std::int64_t amount, std::int64_t absentValue = 0) {
    object.Set(std::string(key), IntegerOr(object, key, absentValue) + amount);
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
    JsonObject powers =
        MiniJsonExtensions::DecodeJson(storedText != nullptr ? *storedText : "").value_or(JsonObject{});
    for (const JsonValue& item : *items) {
        const auto tool = FieldJson::Read<ToolsItem>(item);
        if (tool.count > 0 && !tool.type.IsNull()) {
            AddTo(powers, tool.type.Value(), tool.count);
        }
    }
    progress.Set("power", JsonWriter::Write(powers, JsonWriter::Style::Compact));
    return true;
}

} // namespace

bool PlayerDocuments::ApplySync(StoredAccount& account, std::int32_t syncType, std::string_view syncData) {
    Decoded documents(account);
    bool applied = true;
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
        documents.progress.Set("power", std::string(syncData));
        break;
    case kName:
        documents.profile.Set("name", std::string(syncData));
        account.name = syncData;
        break;
    case kHeadPic:
        documents.profile.Set("headPicPath", std::string(syncData));
        account.headPic = syncData;
        break;
    case kCardCollect:
        documents.progress.Set("cardCollectData", std::string(syncData));
        break;
    case kPlazz:
        documents.progress.Set("plazzData", std::string(syncData));
        break;
    case kTask:
        documents.progress.Set("taskData", std::string(syncData));
        break;
    case kOwnedDaubs: {
        const std::optional<JsonValue> list = JsonReader::Parse(syncData, JsonReader::TrailingText::Refuse);
        applied = list && list->If<JsonArray>() != nullptr;
        if (applied) {
            documents.progress.Set("aleryHaveDaubs", *list);
        }
        break;
    }
    default:
        applied = false;
    }
    if (applied) {
        documents.StoreInto(account);
    }
    return applied;
}

bool PlayerDocuments::Grant(StoredAccount& account, const ToolsItemDetail& reward) {
    if (reward.count <= 0) {
        return false;
    }
    Decoded documents(account);
    switch (reward.type) {
    case ItemType::Coin:
        AddTo(documents.profile, "coinCount", reward.count);
        break;
    case ItemType::Diamond:
        AddTo(documents.profile, "diamonCount", reward.count);
        break;
    case ItemType::Key:
        AddTo(documents.progress, "keyCount", reward.count, KXPlayer::kDefaultKeyCount);
        break;
    case ItemType::Power:
        if (!AddPowers(documents.progress, reward.detail)) {
            return false;
        }
        break;
    default:
        return false;
    }
    documents.StoreInto(account);
    return true;
}

} // namespace bingo::server
