/*
 * Prepares album and room tables in a temporary assets folder for tests that read packaged tables.
 * The constructor writes an XML description of the fields and then one binary file per table,
 * whose values follow the order of that description. Rows() supplies the album content, so tests
 * can compare what they load with the same data that was written.
 */
#pragma once

#include "data/common/ByteBuffer.h"
#include "data/config/CardCollectConfig.h"
#include "platform/io/AppPaths.h"
#include "tests/data/player/PlayerDocumentsFixture.h"
#include "tests/support/TemporaryDirectory.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace bingo::test {

// The documents' fixture with a packaged assets folder of its own. Its album table holds two levels: level 1
// with three cards needing 1, 2 and 3 copies, level 2 with two cards needing 2 each. Its room table holds
// rooms 1 and 2 with puzzle maps of 6 and 9 pieces.
class PackagedTablesFixture : public PlayerDocumentsFixture {
protected:
    static constexpr std::int32_t kRoomOneMapCount = 6;
    static constexpr std::int32_t kRoomTwoMapCount = 9;

    PackagedTablesFixture() {
        const std::filesystem::path tables = assets_.Path() / "GameData" / "ExcleTable";
        std::filesystem::create_directories(tables);
        plat::AppPaths::SetStreamingAssetsPath(assets_.Path());
        // The field order here fixes the order of the writes below; changing one without the other
        // would make values land in the wrong fields. The fields with count="0" are the ones
        // written as lists with their length in front.
        std::ofstream(tables / "Config.xml") << R"(<?xml version="1.0" encoding="utf-8"?>
<tables>
  <table name="CardCollectConfig">
    <field name="level" type="int"/>
    <field name="reward" type="int"/>
    <field name="target" type="int" count="0"/>
    <field name="names" type="string" count="0"/>
  </table>
  <table name="GameLevelConfig">
    <field name="level" type="int"/>
    <field name="mapCount" type="int"/>
  </table>
</tables>
)";
        // Rows follow each other with no count in front: 1, 6, 2, 9.
        ByteBuffer rooms;
        for (const auto& [level, mapCount] :
             {std::pair{1, kRoomOneMapCount}, std::pair{2, kRoomTwoMapCount}}) {
            rooms.WriteInt(level);
            rooms.WriteInt(mapCount);
        }
        WriteAsset(tables / "GameLevelConfig.bytes", rooms);
        ByteBuffer data;
        for (const CardCollectConfig& row : Rows()) {
            data.WriteInt(row.level);
            data.WriteInt(row.reward);
            // The length takes 16 bits, unlike the values. Level 1 is written as 1, 10, then 3 and
            // the targets 1, 2, 3, then 3 and its names.
            data.WriteShort(static_cast<std::uint16_t>(row.target.size()));
            for (const std::int32_t target : row.target) {
                data.WriteInt(target);
            }
            data.WriteShort(static_cast<std::uint16_t>(row.names.size()));
            for (const std::string& name : row.names) {
                static_cast<void>(data.WriteString(name));
            }
        }
        WriteAsset(tables / "CardCollectConfig.bytes", data);
    }

    // Each row has as many names as targets, one pair per card.
    static std::vector<CardCollectConfig> Rows() {
        return {{1, 10, {1, 2, 3}, {"cat", "dog", "owl"}}, {2, 20, {2, 2}, {"sun", "moon"}}};
    }

private:
    static void WriteAsset(const std::filesystem::path& path, const ByteBuffer& content) {
        const std::vector<std::uint8_t> bytes = content.ToBytes();
        // Binary mode keeps a byte equal to a newline from being changed on platforms that
        // translate line ends.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    // Members are built before the constructor body runs, so the folder's path is ready when the
    // tables are written.
    plat::test::TemporaryDirectory assets_;
};

} // namespace bingo::test
