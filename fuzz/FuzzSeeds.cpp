// fuzz_seeds <folder>: writes small seed inputs for every harness, one folder each, made with the game's own
// writers so that they follow the formats as they change. The packaged assets are further seeds (see
// scripts/fuzz.sh).
#include "data/common/ByteBuffer.h"
#include "data/common/ItemType.h"
#include "data/net/MessageBody.h"
#include "data/net/NetFrame.h"
#include "data/net/StringPayload.h"
#include "data/player/AccountJsonDocument.h"
#include "data/player/GameTaskRecord.h"
#include "data/player/KXCardCollectData.h"
#include "data/player/KXOther.h"
#include "data/player/KXPlayer.h"
#include "data/player/PlayerData.h"
#include "data/storage/AccountDataFile.h"
#include "data/storage/PlayerEventRcord.h"
#include "data/storage/PlazzRecord.h"
#include "data/storage/RecordTableFile.h"
#include "data/storage/RounderRecord.h"
#include "data/storage/SendGiftRecord.h"
#include "platform/core/Console.h"
#include "platform/io/PreferenceStore.h"
#include "toolkit/base/MiniJsonExtensions.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace bingo::fuzz {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// A text long enough to be sent gzipped.
constexpr std::size_t kLongTextRepeats = 120;

class SeedFolder {
public:
    // Missing parent folders are created as well, and a folder that already exists is no error, so
    // a second run writes over the seeds of the first.
    SeedFolder(const fs::path& root, std::string_view harness) : folder_(root / harness) {
        fs::create_directories(folder_);
    }

    void Write(std::string_view name, const Bytes& bytes) const {
        std::ofstream file(folder_ / name, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // A file that could not be opened is caught here too: its stream has already failed, and
        // the write above does nothing.
        if (!file) {
            throw std::runtime_error("cannot write the seed " + (folder_ / name).string());
        }
    }

    // Copies the whole range instead of stopping at a zero byte, which the server document seeds
    // need because zero bytes separate their parts.
    void Write(std::string_view name, std::string_view text) const {
        Write(name, Bytes(text.begin(), text.end()));
    }

    [[nodiscard]] const fs::path& path() const { return folder_; }

private:
    fs::path folder_;
};

// Turns an empty result into an exception that main reports. The value is moved out and returned
// by value, so a caller may take a member straight from the call.
template <class T>
T Expected(std::optional<T> value, std::string_view what) {
    if (!value) {
        throw std::runtime_error("no seed: " + std::string(what));
    }
    return std::move(*value);
}

// Gives "card 0, card 1, " and so on up to card 119: 10 entries of 8 characters, 90 of 9 and 20 of
// 10, 1090 bytes in all.
std::string LongText() {
    std::string text;
    for (std::size_t index = 0; index < kLongTextRepeats; ++index) {
        text += "card " + std::to_string(index) + ", ";
    }
    return text;
}

// Wraps from the inside out: the text becomes a string payload, the payload a message body under
// the id, and the body's bytes a frame. Either encoder may refuse, which ends the run.
Bytes Frame(std::uint16_t id, std::string_view text) {
    const auto payload = Expected(StringPayload::Encode(text), "string payload").payload;
    return Expected(NetFrame::Encode(MessageBody{id, payload}.ToBytes()), "frame");
}

void WriteFrames(const SeedFolder& seeds) {
    const Bytes login = Frame(1, R"({"UniqueId":"seed","Version":1})");
    const Bytes sync = Frame(10, R"({"SyncType":3,"SyncData":"Ann","Version":2})");
    // The frames follow each other with nothing between them, so a reader has to find the second
    // from the first. Dropping the last byte below leaves a whole frame and an unfinished one.
    Bytes both = login;
    both.insert(both.end(), sync.begin(), sync.end());
    seeds.Write("two-frames", both);
    seeds.Write("cut-short", Bytes(both.begin(), both.end() - 1));
    seeds.Write("empty-body", Expected(NetFrame::Encode({}), "empty frame"));
    seeds.Write("gzipped", Frame(2, LongText()));
}

void WriteStringPayloads(const SeedFolder& seeds) {
    const std::vector<std::pair<std::string_view, std::string>> texts{
        {"empty", ""}, {"plain", "hello"}, {"multibyte", "Gr\u00fc\u00dfe \U0001F3B2"}, {"gzip", LongText()}};
    for (const auto& [name, text] : texts) {
        seeds.Write(name, Expected(StringPayload::Encode(text), "string payload").payload);
    }
}

// A read script (its length, the read codes in the harness's order) followed by one value of each kind.
void WriteByteBuffers(const SeedFolder& seeds) {
    // 2 to the power of 40 does not fit in 32 bits, so a read of the wrong width cannot return it.
    constexpr std::int64_t kLong = std::int64_t{1} << 40;
    ByteBuffer values;
    // The order of these eight writes is the order of codes 0 to 7 in the first script below;
    // moving one makes that script read values as another kind.
    values.WriteByte(7);
    values.WriteShort(513);
    values.WriteInt(-2);
    values.WriteLong(kLong);
    values.WriteFloat(0.5F);
    values.WriteDouble(-1.25);
    const Bytes run{1, 2, 3};
    if (!values.WriteString("text") || !values.WriteBytes(run)) {
        throw std::runtime_error("no seed: byte buffer");
    }
    const Bytes body = values.ToBytes();
    for (const auto& [name, script] :
         {std::pair{"each-kind", Bytes{0, 1, 2, 3, 4, 5, 6, 7}}, std::pair{"all-bytes", Bytes{0, 8, 6}}}) {
        // One byte holds the script's length, so a script can have at most 255 codes. The first
        // seed starts 8, 0, 1, 2 and so on to 7, then the values; the second starts 3, 0, 8, 6.
        Bytes seed{static_cast<std::uint8_t>(script.size())};
        seed.insert(seed.end(), script.begin(), script.end());
        seed.insert(seed.end(), body.begin(), body.end());
        seeds.Write(name, seed);
    }
}

void WriteAccountFiles(const SeedFolder& seeds) {
    AccountDataManager::DataCache items;
    const auto add = [&items](std::string key, SerializeDataType type, SerializeValue value) {
        // The key is used twice, for the entry and inside the item, so it is copied and only the
        // value is moved.
        items.emplace(key, AccountDataManager::DataItem{key, type, std::move(value), true, 1});
    };
    // Type and value are passed separately, so each call has to pair them by hand; the spelled-out
    // std::string and std::int64_t settle which type the value is built from.
    add("datakey_1", SerializeDataType::String, std::string(R"({"name":"Ann"})"));
    add("level", SerializeDataType::Long, std::int64_t{12});
    add("volume", SerializeDataType::Double, 0.75);
    add("avatar", SerializeDataType::Bytes, Bytes{0, 255, 7});
    seeds.Write("four-items", AccountDataFile::Write(items));
    seeds.Write("empty", AccountDataFile::Write({}));
}

// T cannot be deduced from a braced list, so callers name the record type.
template <GameDataRecord T>
void WriteTable(const SeedFolder& seeds, std::string_view name, RecordList<T> records) {
    seeds.Write(name, RecordTableFile<T>::Write(records));
}

void WriteRecordTables(const SeedFolder& seeds) {
    auto plazz = std::make_shared<PlazzRecord>();
    plazz->level = 2;
    // Kept equal to the number of flags in the list below.
    plazz->plazzCount = 3;
    plazz->plazzData = {true, false, true};
    WriteTable<PlazzRecord>(seeds, "plazz", {plazz});
    auto rounder = std::make_shared<RounderRecord>();
    rounder->point = 120;
    // The same record is listed twice, which gives a table with two equal rows.
    WriteTable<RounderRecord>(seeds, "rounder", {rounder, rounder});
    auto gift = std::make_shared<SendGiftRecord>();
    gift->gameId = "G-1";
    gift->type = ItemType::Coin;
    gift->count = 500;
    gift->data = "{}";
    WriteTable<SendGiftRecord>(seeds, "gift", {gift});
    auto event = std::make_shared<PlayerEventRcord>();
    event->eventType = PlayerEventRcord::PlayerEvent::LikeFriend;
    event->data = "G-2";
    WriteTable<PlayerEventRcord>(seeds, "event", {event});
}

void WritePlayerDocuments(const SeedFolder& seeds) {
    seeds.Write("profile", AccountJsonDocument::Encode(PlayerData{}));
    seeds.Write("progress", AccountJsonDocument::Encode(KXPlayer{}));
    seeds.Write("other", AccountJsonDocument::Encode(KXOther{}));
    seeds.Write("album", AccountJsonDocument::Encode(KXCardCollectData{{KXCCLevelData{1, {0, 2, 5}}}}));
    // The tasks are a bare JSON list, written with the same call that the player document harness
    // encodes them with, not as an account document.
    seeds.Write("tasks",
                MiniJsonExtensions::NewToJson(std::vector<GameTaskRecord>{
                    GameTaskRecord(1, GameTaskType::Master), GameTaskRecord(2, GameTaskType::Achiever)}));
}

void WritePreferences(const SeedFolder& seeds) {
    const fs::path file = seeds.path() / "typed-values";
    // The store writes the seed itself, into the folder that SeedFolder has already created. On a
    // later run it opens the earlier seed and sets the same keys again.
    plat::PreferenceStore store(file);
    store.SetInt("datakey_100", 1);
    store.SetFloat("volume", 0.5F);
    // JSON has no number for infinity, so this seed covers the form the store uses for such a
    // float.
    store.SetFloat("pitch", std::numeric_limits<float>::infinity());
    store.SetString("name", "Ann");
    if (!store.Save()) {
        throw std::runtime_error("no seed: preferences");
    }
}

// The operation byte, then the texts separated by zero bytes (see ServerDocumentsFuzz.cpp).
void WriteServerDocuments(const SeedFolder& seeds) {
    // Has to equal the constant of the same name in the server documents harness, or grants would
    // be taken for data syncs.
    constexpr std::uint8_t kFirstGrant = 128;
    const std::string profile = AccountJsonDocument::Encode(PlayerData{});
    const std::string progress = AccountJsonDocument::Encode(KXPlayer{});
    const auto seed = [&](std::string_view name, std::uint8_t operation, std::string_view data,
                          std::string_view count = {}) {
        std::string text(1, static_cast<char>(operation));
        // The count-and-character form is needed for the separator: appended as a string literal,
        // a zero byte would end the text at once and add nothing.
        text.append(data).append(1, '\0').append(profile).append(1, '\0').append(progress);
        // Without a count its separator is left out too. The harness then finds an empty fourth
        // part, which a data sync does not use and a grant reads as 1.
        if (!count.empty()) {
            text.append(1, '\0').append(count);
        }
        seeds.Write(name, text);
    };
    // Power is JSON text inside a JSON string. The raw literal keeps the backslashes, and the
    // inner text reads as {"DoubleXp":2}.
    seed("wealth", 1, R"({"CoinCount":7000,"KeyCount":3,"Power":"{\"DoubleXp\":2}"})");
    seed("name", 3, "Ann");
    seed("rank", 6, R"({"AllBingoCount":4,"SmallLevelRewards":[1,2]})");
    seed("daubs", 10, "[1,3]");
    // The sum is cut to one byte, so the item type's value has to stay below 128. The data is
    // empty here, so the separator directly follows the operation byte.
    seed("grant-coins", kFirstGrant + static_cast<std::uint8_t>(ItemType::Coin), "", "250");
    seed("grant-power", kFirstGrant + static_cast<std::uint8_t>(ItemType::Power),
         R"([{"type":"DoubleXp","count":2}])", "1");
}

// Each folder object lives until its writer returns. A failure skips the writers after it and
// leaves the seeds already written on disk.
void WriteAllSeeds(const fs::path& root) {
    WriteFrames(SeedFolder(root, "frame_assembler"));
    WriteStringPayloads(SeedFolder(root, "string_payload"));
    WriteByteBuffers(SeedFolder(root, "byte_buffer"));
    WriteAccountFiles(SeedFolder(root, "account_file"));
    WriteRecordTables(SeedFolder(root, "record_tables"));
    WritePlayerDocuments(SeedFolder(root, "player_documents"));
    WritePreferences(SeedFolder(root, "preference_store"));
    WriteServerDocuments(SeedFolder(root, "server_documents"));
}

} // namespace
} // namespace bingo::fuzz

// Exits with 2 for a wrong call, 1 when a seed could not be made or written, and 0 when all are on
// disk.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: fuzz_seeds <folder>\n";
        return 2;
    }
    plat::Console::SetEcho(false);
    try {
        bingo::fuzz::WriteAllSeeds(argv[1]);
    } catch (const std::exception& error) {
        std::cerr << "fuzz_seeds: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
