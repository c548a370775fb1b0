/*
 * Tests how TableDataMannager turns binary table assets into typed rows. Each test writes an XML
 * description, which gives the names, types and order of a table's fields, and usually a .bytes
 * asset holding bare values in that order; a query then fills row objects through the row class's
 * Fields(). A table that was read is kept and handed out again as the same list, while a null
 * result means it could not be read. The bytes carry no names or type marks, so every writer here
 * must follow its description field by field.
 */
#include "data/config/TableDataMannager.h"

#include "data/config/SpinWheelRewards.h"
#include "tests/data/config/TableFixture.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace bingo::test {
namespace {

using plat::LogType;
using ::testing::ElementsAre;

constexpr std::string_view kTableWarning = "Read table:KindsRow data error";

// One field of every kind the tables know, and one the description leaves out.
struct KindsRow {
    // Ties three things together: the table element in the description, the name of the .bytes
    // file and the name used in log messages.
    static constexpr std::string_view kTableName = "KindsRow";
    // Not zero, so a reader that cleared the member could be told from one that left it alone.
    static constexpr std::int32_t kUntouched = 7;

    std::int32_t number = 0;
    float ratio = 0.0F;
    std::string label;
    ItemType kind = ItemType::None;
    std::vector<ItemType> kinds;
    std::vector<std::int32_t> numbers;
    std::vector<std::string> labels;
    ToolsItem item;
    std::vector<ToolsItem> items;
    std::int32_t untouched = kUntouched;

    // Pairs each name used in the XML with the member that receives the value. A described field
    // that is not listed here fails the table, as the UnknownField case shows, while a field
    // listed here but not described, such as "untouched", keeps its default.
    static constexpr auto Fields() {
        using R = KindsRow;
        return std::tuple{Field("number", &R::number), Field("ratio", &R::ratio),
                          Field("label", &R::label),   Field("kind", &R::kind),
                          Field("kinds", &R::kinds),   Field("numbers", &R::numbers),
                          Field("labels", &R::labels), Field("item", &R::item),
                          Field("items", &R::items),   Field("untouched", &R::untouched)};
    }
};

// A row class that contains itself.
struct TreeRow {
    static constexpr std::string_view kTableName = "TreeRow";

    std::int32_t id = 0;
    // std::vector may be declared with a type that is still incomplete, which lets a row hold rows
    // of its own class by value.
    std::vector<TreeRow> children;

    static constexpr auto Fields() {
        return std::tuple{Field("id", &TreeRow::id), Field("children", &TreeRow::children)};
    }
};

// A field whose type is a row class is read by looking up that class's own table element.
// Descriptions with ToolsItem fields therefore have to include this one as well.
constexpr std::string_view kToolsItemTable = R"(<table name="ToolsItem">
  <field name="type" type="string" />
  <field name="count" type="int" />
</table>
)";

// A count that is absent or "1" means a single value stored without a length. The other counts
// used here, "0" and "3", mark an array whose length comes from the data, so the number itself
// does not fix the size. An enum array must also name its enumeration through enumName; the single
// enum field "kind" does without it.
constexpr std::string_view kKindsTable = R"(<table name="KindsRow">
  <field name="number" type="int" />
  <field name="ratio" type="float" />
  <field name="label" type="string" count="1" />
  <field name="kind" type="enum" />
  <field name="kinds" type="enum" count="0" enumName="ItemType" />
  <field name="numbers" type="int" count="3" />
  <field name="labels" type="string" count="0" />
  <field name="item" type="ToolsItem" count="1" />
  <field name="items" type="ToolsItem" count="0" />
</table>
)";

// WriteString reports whether the text was written, and a refusal would otherwise leave the
// following values at the wrong place in the buffer.
void WriteText(ByteBuffer& buffer, std::string_view text) {
    EXPECT_TRUE(buffer.WriteString(text));
}

// Follows the field order of kToolsItemTable: the text first, then the 32-bit count.
void WriteItem(ByteBuffer& buffer, std::string_view type, std::int32_t count) {
    WriteText(buffer, type);
    buffer.WriteInt(count);
}

// Writes the array form the reader expects: a 16-bit length, then the elements. {1, 2, 3} becomes
// the short 3 and three ints, and an empty list is just the short 0. The cast limits a list to
// 65535 elements.
void WriteNumbers(ByteBuffer& buffer, const std::vector<std::int32_t>& numbers) {
    buffer.WriteShort(static_cast<std::uint16_t>(numbers.size()));
    for (const std::int32_t number : numbers) {
        buffer.WriteInt(number);
    }
}

class TableDataMannagerTest : public TableFixture {
protected:
    static TableDataMannager& Tables() { return TableDataMannager::instance(); }

    // Lays two rows end to end in the field order of kKindsTable. Nothing marks the number of rows
    // or the border between them, so the reader has to find the second row by using up exactly the
    // bytes of the first.
    void WriteKindsRows() const {
        WriteData("KindsRow", [](ByteBuffer& data) {
            data.WriteInt(42);
            data.WriteFloat(1.5F);
            WriteText(data, "first");
            // Enum values are stored as 32-bit integers, not as names.
            data.WriteInt(static_cast<std::int32_t>(ItemType::Diamond));
            WriteNumbers(
                data, {static_cast<std::int32_t>(ItemType::Coin), static_cast<std::int32_t>(ItemType::Key)});
            WriteNumbers(data, {1, 2, 3});
            data.WriteShort(2);
            WriteText(data, "a");
            WriteText(data, "b");
            WriteItem(data, "Coin", 500); // a single nested row: no length before it
            data.WriteShort(1);
            WriteItem(data, "Key", 3);

            // The second row starts here. It leaves every array empty, but each one still writes
            // its zero length, because without it the next field's bytes would be taken for the
            // length.
            data.WriteInt(-1);
            data.WriteFloat(0.25F);
            WriteText(data, "second");
            data.WriteInt(static_cast<std::int32_t>(ItemType::Task));
            WriteNumbers(data, {});
            WriteNumbers(data, {});
            data.WriteShort(0);
            WriteItem(data, "Power", 2);
            data.WriteShort(0);
        });
    }
};

TEST_F(TableDataMannagerTest, ReadsEveryFieldKindIntoTypedRows) {
    WriteDescription(std::string(kToolsItemTable) + std::string(kKindsTable));
    WriteKindsRows();

    const auto rows = Tables().GetTableRowDatas<KindsRow>();

    ASSERT_NE(rows, nullptr);
    ASSERT_EQ(rows->size(), 2U);
    const KindsRow& first = rows->at(0);
    EXPECT_EQ(first.number, 42);
    EXPECT_FLOAT_EQ(first.ratio, 1.5F);
    EXPECT_EQ(first.label, "first");
    EXPECT_EQ(first.kind, ItemType::Diamond);
    EXPECT_THAT(first.kinds, ElementsAre(ItemType::Coin, ItemType::Key));
    EXPECT_THAT(first.numbers, ElementsAre(1, 2, 3));
    EXPECT_THAT(first.labels, ElementsAre("a", "b"));
    EXPECT_EQ(first.item, ToolsItem("Coin", 500));
    EXPECT_THAT(first.items, ElementsAre(ToolsItem("Key", 3)));
    EXPECT_EQ(first.untouched, KindsRow::kUntouched);
    const KindsRow& second = rows->at(1);
    EXPECT_EQ(second.number, -1);
    EXPECT_EQ(second.kind, ItemType::Task);
    EXPECT_TRUE(second.kinds.empty());
    EXPECT_TRUE(second.numbers.empty()); // count="3" is no length: the data's 0 is
    EXPECT_TRUE(second.labels.empty());
    EXPECT_EQ(second.item, ToolsItem("Power", 2));
    EXPECT_TRUE(second.items.empty());
    // Sums the three levels so that a single check shows the read raised no complaint of any of
    // these kinds.
    EXPECT_EQ(console_.Count(LogType::Warning) + console_.Count(LogType::Exception) +
                  console_.Count(LogType::Error),
              0U);
}

TEST_F(TableDataMannagerTest, KeepsTheRowsAndReadsATableOnce) {
    WriteDescription(std::string(kToolsItemTable) + std::string(kKindsTable));
    WriteKindsRows();

    const auto first = Tables().GetTableRowDatas<KindsRow>();
    // With the asset gone, another read could not succeed, so the second query can only be
    // answered from the kept rows.
    std::filesystem::remove(TableFolder() / "KindsRow.bytes");
    // Asks by table name instead of through kTableName. Both ways must reach the same kept list,
    // which the pointer comparison below confirms.
    const auto second = Tables().GetTableData<KindsRow>("KindsRow");

    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
}

TEST_F(TableDataMannagerTest, AnEmptyDataAssetGivesAnEmptyKeptList) {
    WriteDescription(kToolsItemTable);
    // No bytes at all is a valid table with no rows. It differs from an absent asset, which gives
    // null.
    WriteFile("ToolsItem.bytes", "");

    const auto rows = Tables().GetTableRowDatas<ToolsItem>();

    ASSERT_NE(rows, nullptr);
    EXPECT_TRUE(rows->empty());
    EXPECT_EQ(Tables().GetTableRowDatas<ToolsItem>(), rows);
}

TEST_F(TableDataMannagerTest, AFieldTheDescriptionLeavesOutKeepsItsDefault) {
    WriteDescription(R"(<table name="SpinWheelReward">
  <field name="type" type="enum" />
  <field name="count" type="int" />
</table>
<table name="SpinWheelRewards">
  <field name="index" type="int" />
  <field name="rewardItems" type="SpinWheelReward" count="0" />
</table>
)");
    // The description has no probability field, so the nested row holds only its type and count.
    // The bytes are index 1, array length 1, Wheel2 and count 1; a probability written here would
    // be read as the start of another row.
    WriteData("SpinWheelRewards", [](ByteBuffer& data) {
        data.WriteInt(1);
        data.WriteShort(1);
        data.WriteInt(static_cast<std::int32_t>(SpinWheelRewardType::Wheel2));
        data.WriteInt(1);
    });

    const auto rows = Tables().GetTableRowDatas<SpinWheelRewards>();

    ASSERT_NE(rows, nullptr);
    ASSERT_EQ(rows->size(), 1U);
    ASSERT_EQ(rows->front().rewardItems.size(), 1U);
    EXPECT_EQ(rows->front().rewardItems.front().type, SpinWheelRewardType::Wheel2);
    EXPECT_FLOAT_EQ(rows->front().rewardItems.front().probability, SpinWheelReward::kDefaultProbability);
}

// The first row is complete, but the second lacks its count. The result is null, not a list with
// the one good row, and the message counts rows from 1, hence "row:2".
TEST_F(TableDataMannagerTest, ABadRowFailsTheWholeTableAndTheNextQueryReadsAgain) {
    WriteDescription(kToolsItemTable);
    WriteData("ToolsItem", [](ByteBuffer& data) {
        WriteItem(data, "Coin", 500);
        WriteText(data, "Key"); // the row ends before its count
    });

    EXPECT_EQ(Tables().GetTableRowDatas<ToolsItem>(), nullptr);
    // A failed read is not kept: this query reads the asset again and logs a second warning, which
    // the count of 2 below relies on.
    EXPECT_EQ(Tables().GetTableRowDatas<ToolsItem>(), nullptr);

    EXPECT_TRUE(
        Logged(LogType::Exception, "read field date error  field:count whit class:ToolsItem at row:2"));
    EXPECT_EQ(console_.Count(LogType::Warning), 2U);
    EXPECT_TRUE(Logged(LogType::Warning, "Read table:ToolsItem data error"));
}

// A description of KindsRow, its data and the message that names the fault.
struct FailureCase {
    // Also becomes the suffix of the generated test name, so it may hold only letters, digits and
    // underscores and must be unique within the suite.
    std::string name;
    // The field elements placed inside the KindsRow table element. An empty text describes a row
    // without fields.
    std::string fields;
    // Writes the asset bytes, which stop at or soon after the point where the fault shows.
    std::function<void(ByteBuffer&)> data;
    std::string message;
};

// GoogleTest finds this through the argument's namespace and prints the case name instead of the
// raw bytes of the struct.
void PrintTo(const FailureCase& failure, std::ostream* out) {
    *out << failure.name;
}

class TableFailureTest : public TableDataMannagerTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(TableFailureTest, FailsTheTableWithItsWarning) {
    const FailureCase& failure = GetParam();
    WriteDescription(std::string(kToolsItemTable) + "<table name=\"KindsRow\">\n" + failure.fields +
                     "\n</table>\n");
    WriteData("KindsRow", failure.data);

    EXPECT_EQ(Tables().GetTableRowDatas<KindsRow>(), nullptr);

    EXPECT_TRUE(Logged(LogType::Warning, kTableWarning));
    // Faults are reported at different levels, some as exceptions and some as warnings, so the
    // message may turn up in either.
    EXPECT_TRUE(console_.Contains(LogType::Exception, failure.message) ||
                console_.Contains(LogType::Warning, failure.message))
        << failure.message;
}

// Four bytes of data are enough for faults that show up at the first field, or once one int has
// been used up.
const auto kWriteInt = [](ByteBuffer& data) { data.WriteInt(1); };

// Most cases break one rule of the format. ValueOfAnotherType reads "abc" correctly as a string,
// and only storing it in the int member fails. DataEndingInsideAValue supplies the two bytes of a
// short where an int needs four. In ArrayLengthMissing the first field uses all four bytes, so no
// length is left for the second. RowTakingNoData describes no fields: such a row would use no
// bytes and reading would never get nearer the end of the data, so the table has to fail. The
// closing lambda names each test after its case.
INSTANTIATE_TEST_SUITE_P(
    Faults, TableFailureTest,
    ::testing::Values(
        FailureCase{"UnknownField", R"(<field name="nope" type="int" />)", kWriteInt,
                    "dont find field:nope whit class:KindsRow"},
        FailureCase{"ValueOfAnotherType", R"(<field name="number" type="string" />)",
                    [](ByteBuffer& data) { WriteText(data, "abc"); },
                    "read field date type error  [field:number] with [class:KindsRow] at [row:1] [column:1] "
                    "[value:abc] [valueType:String] [fieldType:string]"},
        FailureCase{"TypeWordWithoutReader", R"(<field name="number" type="double" />)", kWriteInt,
                    "read field date error  field:number whit class:KindsRow at row:1"},
        FailureCase{"EnumArrayWithoutEnumName", R"(<field name="kinds" type="enum" count="0" />)",
                    [](ByteBuffer& data) { WriteNumbers(data, {1}); },
                    "read field date error  field:kinds whit class:KindsRow at row:1"},
        FailureCase{"EnumArrayOfNoEnumeration",
                    R"(<field name="kinds" type="enum" count="0" enumName="Colour" />)",
                    [](ByteBuffer& data) { WriteNumbers(data, {1}); }, "no enumeration named Colour"},
        FailureCase{"EnumArrayOfAnotherEnumeration",
                    R"(<field name="kinds" type="enum" count="0" enumName="GameTaskType" />)",
                    [](ByteBuffer& data) { WriteNumbers(data, {1}); }, "[valueType:GameTaskType[]]"},
        FailureCase{"NestedRowOfNoClass", R"(<field name="item" type="Gadget" />)", kWriteInt,
                    "read field date error  field:item whit class:KindsRow at row:1"},
        FailureCase{"NestedRowOfAnotherClass", R"(<field name="item" type="SpinWheelReward" />)", kWriteInt,
                    "[valueType:SpinWheelReward] [fieldType:SpinWheelReward]"},
        FailureCase{"NestedRowsOfAnotherClass", R"(<field name="items" type="RankConfig" count="0" />)",
                    [](ByteBuffer& data) { data.WriteShort(1); }, "[valueType:RankConfig[]]"},
        FailureCase{"DataEndingInsideAValue", R"(<field name="number" type="int" />)",
                    [](ByteBuffer& data) { data.WriteShort(1); },
                    "read field date error  field:number whit class:KindsRow at row:1"},
        FailureCase{"ArrayLengthMissing",
                    R"(<field name="number" type="int" /><field name="numbers" type="int" count="0" />)",
                    kWriteInt, "read field date error  field:numbers whit class:KindsRow at row:1"},
        FailureCase{"CountNotDecimal", R"(<field name="numbers" type="int" count="n" />)",
                    [](ByteBuffer& data) { WriteNumbers(data, {1}); },
                    "read field count error  field:numbers"},
        FailureCase{"RowTakingNoData", "", kWriteInt, std::string(kTableWarning)}),
    [](const ::testing::TestParamInfo<FailureCase>& param) { return param.param.name; });

// The description uses SpinWheelReward as a field type but has no table element for it. The
// failure is reported twice, once for the nested name that was not found and once for the table
// that was asked for.
TEST_F(TableDataMannagerTest, ANestedRowWithoutTableElementFailsTheRow) {
    WriteDescription(R"(<table name="SpinWheelRewards">
  <field name="index" type="int" />
  <field name="rewardItems" type="SpinWheelReward" count="0" />
</table>
)");
    WriteData("SpinWheelRewards", [](ByteBuffer& data) {
        data.WriteInt(1);
        data.WriteShort(1);
        data.WriteInt(0);
    });

    EXPECT_EQ(Tables().GetTableRowDatas<SpinWheelRewards>(), nullptr);

    EXPECT_TRUE(Logged(LogType::Warning, "cant load SpinWheelReward xml config !!!!!!!"));
    EXPECT_TRUE(Logged(LogType::Warning, "Read table:SpinWheelRewards data error"));
}

// Both tables have the same fields and nest TreeRow rows, but the separate names give each its own
// data file and its own kept result, so one can succeed while the other fails.
TEST_F(TableDataMannagerTest, ASelfNestingRowReadsToALimitedDepthAndFailsBeyond) {
    WriteDescription(R"(<table name="TreeRow">
  <field name="id" type="int" />
  <field name="children" type="TreeRow" count="0" />
</table>
<table name="DeepTree">
  <field name="id" type="int" />
  <field name="children" type="TreeRow" count="0" />
</table>
)");
    // A chain of rows, each the only child of the one before.
    const auto writeChain = [this](std::string_view table, int rows) {
        // Writes one row per level, with the level as its id. Three rows give 0, 1, 1, 1, 2, 0:
        // each id is followed by the number of children, and the children's bytes come straight
        // after that number.
        WriteData(table, [rows](ByteBuffer& data) {
            for (int level = 0; level < rows; ++level) {
                data.WriteInt(level);
                // The last row writes a length of 0, which closes the chain; all rows before it
                // announce one child.
                data.WriteShort(level + 1 < rows ? 1 : 0);
            }
        });
    };
    writeChain("TreeRow", TableRowReader::kMaxNestingDepth + 1); // the deepest nesting allowed
    // One row more than the limit permits. With the 8 named in the expected message, the first
    // table has 9 rows and 8 nestings, while this one has 10 rows and 9 nestings.
    writeChain("DeepTree", TableRowReader::kMaxNestingDepth + 2);

    const auto allowed = Tables().GetTableRowDatas<TreeRow>();
    const auto tooDeep = Tables().GetTableData<TreeRow>("DeepTree");

    ASSERT_NE(allowed, nullptr);
    ASSERT_EQ(allowed->size(), 1U);
    // Ids equal levels, so the only child of the top row carries 1.
    EXPECT_EQ(allowed->front().children.front().id, 1);
    EXPECT_EQ(tooDeep, nullptr);
    EXPECT_TRUE(
        Logged(LogType::Exception, "read field nesting deeper than 8  field:children whit class:TreeRow"));
    EXPECT_TRUE(Logged(LogType::Warning, "Read table:DeepTree data error"));
}

TEST_F(TableDataMannagerTest, FiltersRowsInTableOrderAndRefusesAMissingFilter) {
    WriteDescription(kToolsItemTable);
    WriteData("ToolsItem", [](ByteBuffer& data) {
        WriteItem(data, "Coin", 500);
        WriteItem(data, "Key", 3);
        WriteItem(data, "Coin", 100);
    });
    const TableRowFilter<ToolsItem> coins = [](const ToolsItem& item) { return item.type == "Coin"; };

    // The filtered query returns a list of its own inside an optional, keeping the table's order:
    // 500 comes before 100 because it was written first.
    const auto found = Tables().GetTableRowDatas<ToolsItem>(coins);
    const auto first = Tables().GetTableOneRowData<ToolsItem>(coins);
    const auto none =
        Tables().GetTableOneRowData<ToolsItem>([](const ToolsItem& item) { return item.count < 0; });

    ASSERT_TRUE(found.has_value());
    EXPECT_THAT(*found, ElementsAre(ToolsItem("Coin", 500), ToolsItem("Coin", 100)));
    ASSERT_NE(first, nullptr);
    // The one-row query points at the row inside the kept list and not at a copy, so its address
    // equals that of the list's first row.
    EXPECT_EQ(first.get(), &Tables().GetTableRowDatas<ToolsItem>()->front());
    EXPECT_EQ(none, nullptr);
    // A filter that holds no function is refused with no value at all, which a caller can tell
    // from a list in which nothing matched.
    EXPECT_FALSE(Tables().GetTableRowDatas<ToolsItem>(TableRowFilter<ToolsItem>()).has_value());
    EXPECT_EQ(Tables().GetTableOneRowData<ToolsItem>(TableRowFilter<ToolsItem>()), nullptr);
}

TEST_F(TableDataMannagerTest, AMissingDescriptionIsLoggedAndTriedAgainLater) {
    // Nothing has been written to the table folder yet, so the description itself cannot be loaded
    // and the query fails before any table is looked up.
    EXPECT_EQ(Tables().GetTableRowDatas<ToolsItem>(), nullptr);
    EXPECT_TRUE(Logged(LogType::Error, "dont load tableConfig!!!!!!!"));

    WriteDescription(kToolsItemTable);
    WriteData("ToolsItem", [](ByteBuffer& data) { WriteItem(data, "Coin", 1); });

    // Succeeds without any reset in between, which shows that a failed load of the description is
    // not remembered.
    const auto rows = Tables().GetTableRowDatas<ToolsItem>();
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(rows->size(), 1U);
}

TEST_F(TableDataMannagerTest, AMalformedDescriptionStaysUnloaded) {
    // Neither element is closed, so the text is not well-formed XML even though the table name can
    // be seen in it.
    WriteFile("Config.xml", "<tables><table name=\"ToolsItem\">");

    Tables().InitConfig();

    EXPECT_EQ(Tables().GetTableRowDatas<ToolsItem>(), nullptr);
    EXPECT_TRUE(Logged(LogType::Error, "dont load tableConfig!!!!!!!"));
}

TEST_F(TableDataMannagerTest, AnUndescribedTableWarnsAndAMissingDataAssetIsSilent) {
    WriteDescription(kToolsItemTable);

    EXPECT_EQ(Tables().GetTableRowDatas<RangeToolsItem>(), nullptr);
    EXPECT_TRUE(Logged(LogType::Warning, "cant load RangeToolsItem xml config !!!!!!!"));

    // Drops the warning of the undescribed table, so that the check for an empty console covers
    // only the query that follows.
    console_.Clear();
    // ToolsItem is described but has no .bytes file. That gives null with no entry at any level.
    EXPECT_EQ(Tables().GetTableRowDatas<ToolsItem>(), nullptr);
    EXPECT_TRUE(console_.entries().empty());
}

TEST_F(TableDataMannagerTest, TheFirstTableElementOfANameAnywhereInTheDocumentIsUsed) {
    // Two elements share the name. The first sits deeper in the tree but comes earlier in the
    // document, and it is the one that has to be found.
    WriteDescription(R"(<group>
  <table name="ToolsItem">
    <field name="count" type="int" />
  </table>
</group>
<table name="ToolsItem">
  <field name="type" type="string" />
</table>
)");
    // Four bytes fit the first element, which describes only count. The second element would have
    // taken them for a string. As the element used does not mention type, that member keeps its
    // null text.
    WriteData("ToolsItem", [](ByteBuffer& data) { data.WriteInt(9); });

    const auto rows = Tables().GetTableRowDatas<ToolsItem>();

    ASSERT_NE(rows, nullptr);
    EXPECT_THAT(*rows, ElementsAre(ToolsItem(NullableText(), 9)));
}

TEST_F(TableDataMannagerTest, AKeptTableAskedForAsAnotherRowClassGivesNothing) {
    WriteDescription(kToolsItemTable);
    WriteData("ToolsItem", [](ByteBuffer& data) { WriteItem(data, "Coin", 1); });
    ASSERT_NE(Tables().GetTableRowDatas<ToolsItem>(), nullptr);

    // The kept list holds ToolsItem rows, so asking for it as another class must be refused with
    // null and an error instead of treating the rows as something they are not.
    EXPECT_EQ(Tables().GetTableData<RangeToolsItem>("ToolsItem"), nullptr);
    EXPECT_TRUE(Logged(LogType::Error, "Table ToolsItem was read as rows of another class"));
}

} // namespace
} // namespace bingo::test
