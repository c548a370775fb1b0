// Table data read by the packaged description as rows of every row class. When the whole data reads as
// rows, the table packer (the writer of the packaged tables) packs those rows again, and the packed bytes
// read as the same rows: the game's reader and the packer agree on every value they both can spell.
#include "data/common/ByteBuffer.h"
#include "data/common/RangeToolsItem.h"
#include "data/common/ToolsItem.h"
#include "data/config/CardCollectConfig.h"
#include "data/config/DaubsInfoConfig.h"
#include "data/config/GameLevelConfig.h"
#include "data/config/PlayerLevelUpData.h"
#include "data/config/RankConfig.h"
#include "data/config/SendGiftRewards.h"
#include "data/config/SpinWheelReward.h"
#include "data/config/SpinWheelRewards.h"
#include "data/config/TableDescription.h"
#include "data/config/TableRowReader.h"
#include "data/config/TaskConfig.h"
#include "fuzz/FuzzHarness.h"
#include "toolkit/base/FieldJson.h"
#include "toolkit/base/JsonWriter.h"
#include "tools/table_packer/TablePackError.h"
#include "tools/table_packer/TablePacker.h"
#include "tools/table_packer/TableSource.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;
using bingo::JsonValue;
using bingo::TableDescription;
using bingo::fuzz::Expect;
using bingo::fuzz::Fail;
using bingo::tools::TableSource;

// Binary mode keeps the bytes as they are on disk, with no line-end translation, so the parsers
// see the exact content. An unreadable file ends in Fail with its path, never in an empty text.
std::string ReadText(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Fail("cannot read " + path.string());
    }
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The packaged description, and the packaged sources by table name with their rows left out.
struct PackagedTables {
    TableDescription description;
    // Each source keeps everything but its rows, so Pack can copy it and put in rows of its own.
    std::map<std::string, nlohmann::json, std::less<>> sources;
};

PackagedTables LoadPackagedTables(const fs::path& folder) {
    // The description is needed before any row can be read, so a text that does not parse is
    // reported here and not as a failure of some later input.
    std::optional<TableDescription> description = TableDescription::Parse(ReadText(folder / "Config.xml"));
    Expect(description.has_value(), "the packaged description does not parse");
    PackagedTables tables{std::move(*description), {}};
    for (const auto& entry : fs::directory_iterator(folder / "Sources")) {
        nlohmann::json source = nlohmann::json::parse(ReadText(entry.path()));
        source.erase("rows");
        // The name is copied out before the source is moved into the map, since the move empties
        // it. A source without a "table" text makes the JSON library throw. If two sources share a
        // name, emplace keeps the first one met.
        std::string name = source.at("table").get<std::string>();
        tables.sources.emplace(std::move(name), std::move(source));
    }
    return tables;
}

const PackagedTables& Packaged() {
    // Loaded on the first call and kept for the whole run, so the files are read once and not for
    // each input. It is shared by all inputs and must stay unchanged.
    static const PackagedTables tables = LoadPackagedTables(BINGO_FUZZ_TABLE_FOLDER);
    return tables;
}

// The rows of the whole data, read as the game's table reader reads a table; none when a row fails.
template <bingo::TableRow T>
std::optional<std::vector<T>> ReadRows(std::span<const std::uint8_t> data) {
    // Each call copies the data into a buffer of its own, so the read position left by one row
    // class does not carry over to the next.
    bingo::ByteBuffer buffer(std::vector<std::uint8_t>(data.begin(), data.end()));
    bingo::TableRowReader reader(buffer, Packaged().description);
    std::vector<T> rows;
    // Rows are numbered from 1. Empty data never enters the loop and gives an empty list, which
    // differs from the none of a failed row.
    for (std::int32_t row = 1; buffer.readPos() < buffer.dataLength(); ++row) {
        const std::int32_t start = buffer.readPos();
        std::optional<T> value = reader.ReadRow<T>(bingo::kTableTypeName<T>, row);
        // A row that takes no bytes would leave the position where it was, and the loop would add
        // rows without end. It therefore counts as a failure, like a row that does not read.
        if (!value || buffer.readPos() == start) {
            return std::nullopt;
        }
        rows.push_back(std::move(*value));
    }
    return rows;
}

// A non-finite float is written as null, which no source can hold in its place.
bool HoldsNonFiniteFloat(const JsonValue& value) {
    if (const auto* number = value.If<double>()) {
        return !std::isfinite(*number);
    }
    // Rows are nested values, so lists and objects are searched to the bottom, and one bad number
    // anywhere is enough. Integers, texts and other kinds fall through to false.
    if (const auto* array = value.If<bingo::JsonArray>()) {
        return std::ranges::any_of(*array, HoldsNonFiniteFloat);
    }
    if (const auto* object = value.If<bingo::JsonObject>()) {
        return std::ranges::any_of(*object,
                                   [](const auto& entry) { return HoldsNonFiniteFloat(entry.second); });
    }
    return false;
}

std::vector<std::uint8_t> Pack(std::string_view tableName, const std::string& rowsJson) {
    std::vector<TableSource> sources;
    for (const auto& [name, source] : Packaged().sources) {
        // A copy, because the packaged sources are shared by later inputs. All tables go to the
        // packer, but only the one named tableName gets rows.
        nlohmann::json table = source;
        if (name == tableName) {
            table["rows"] = nlohmann::json::parse(rowsJson);
        }
        sources.push_back(TableSource::Parse(table.dump(), name));
    }
    try {
        return bingo::tools::TablePacker(std::move(sources)).Data().at(std::string(tableName));
    } catch (const bingo::tools::TablePackError& error) {
        // The reader accepted these rows, so a refusal by the packer is a disagreement between the
        // two and is reported as a finding, not skipped.
        Fail(std::string("the packer refuses rows the reader read: ") + error.what());
    }
}

template <bingo::TableRow T>
void CheckTable(std::span<const std::uint8_t> data) {
    const std::optional<std::vector<T>> rows = ReadRows<T>(data);
    // Data that is not wholly rows of T says nothing about the packer and is passed over. Empty
    // data also ends here.
    if (!rows || rows->empty()) {
        return;
    }
    const JsonValue json = bingo::FieldJson::Write(*rows);
    // This check comes before packing: an infinity or NaN would turn into null in the text, and
    // the packer would be blamed for a value JSON cannot spell.
    if (HoldsNonFiniteFloat(json)) {
        return;
    }
    const std::string rowsJson = bingo::JsonWriter::Write(json, bingo::JsonWriter::Style::Compact);
    const std::optional<std::vector<T>> again = ReadRows<T>(Pack(bingo::kTableTypeName<T>, rowsJson));
    Expect(again.has_value(), "the packed rows do not read");
    // Both sides are compared as compact JSON from the same writer, so the row classes need no
    // equality operator of their own. The check for a value above must come first, as this line
    // uses the rows.
    Expect(bingo::JsonWriter::Write(bingo::FieldJson::Write(*again), bingo::JsonWriter::Style::Compact) ==
               rowsJson,
           "the packed rows read as other rows");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    // The same bytes are tried as every row class in turn. A class they do not fit returns
    // quietly, so one input can still test the others.
    CheckTable<bingo::GameLevelConfig>(bytes);
    CheckTable<bingo::PlayerLevelUpData>(bytes);
    CheckTable<bingo::TaskConfig>(bytes);
    CheckTable<bingo::DaubsInfoConfig>(bytes);
    CheckTable<bingo::SpinWheelRewards>(bytes);
    CheckTable<bingo::SpinWheelReward>(bytes);
    CheckTable<bingo::CardCollectConfig>(bytes);
    CheckTable<bingo::RankConfig>(bytes);
    CheckTable<bingo::SendGiftRewards>(bytes);
    CheckTable<bingo::ToolsItem>(bytes);
    CheckTable<bingo::RangeToolsItem>(bytes);
    return 0;
}
