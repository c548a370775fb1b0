#pragma once

#include "data/common/ByteBuffer.h"
#include "data/player/KXSwapValue.h"
#include "framework/MessageManger.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/World.h"
#include "platform/io/AppPaths.h"
#include "tests/data/player/PlayerDocumentsFixture.h"
#include "tests/support/TemporaryDirectory.h"

#include <any>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace bingo::test {

// Records the bus messages it listens to, with their 64-bit payloads where they carry one.
class BusRecorder : public plat::Component {
public:
    struct Posted {
        int id = 0;
        std::optional<std::int64_t> payload;
        bool operator==(const Posted&) const = default;
    };

    void OnMessage(int id, const std::any& message) {
        const auto* value = std::any_cast<std::int64_t>(&message);
        posted.push_back({id, value != nullptr ? std::optional(*value) : std::nullopt});
    }

    std::vector<Posted> posted;
};

// The documents' fixture with a packaged assets folder of its own: the tools document (kToolsDocument
// unless a test writes another before the first use of the counts) and these tables:
// - rooms 1 and 2, 10 and 25 experience per daubed number;
// - level bands 2-4 (2 rounds, 100 experience), 5-9 (3 rounds, 300 experience);
// - dauber styles 1 "daub_star" and 2 "daub_heart".
class InventoryFixture : public PlayerDocumentsFixture {
protected:
    static constexpr std::string_view kToolsDocument = R"({"tools": {
        "CoinTool": {"defultcount": 3, "descript": "Coins on a cell"},
        "DiamondTool": {"defultcount": 0, "descript": "Gems on a cell"},
        "AutoSelect1": {"defultcount": 2, "descript": "Daubs a cell"}}})";
    // The counts of kToolsDocument as the dictionary writer saves them.
    static constexpr std::string_view kDefaultPower = R"({"CoinTool":3, "DiamondTool":0, "AutoSelect1":2})";

    InventoryFixture() {
        plat::AppPaths::SetStreamingAssetsPath(assets_.Path());
        WriteTables();
        WriteToolsDocument(kToolsDocument);
        KXSwapValue::isPlayOnline = false;
    }

    void WriteToolsDocument(std::string_view text) const { std::ofstream(ToolsDocumentPath()) << text; }
    void RemoveToolsDocument() const { std::filesystem::remove(ToolsDocumentPath()); }

    // Listens to the bus ids; what they carry is in recorder_->posted once frames ran.
    void Listen(std::initializer_list<int> ids) {
        if (!recorder_) {
            recorder_ = plat::World::Instance().CreateNode("bus recorder")->AddComponent<BusRecorder>();
        }
        for (const int id : ids) {
            MessageManger::instance().AddEvent(
                id, MessageManger::Handler::Bind<&BusRecorder::OnMessage>(recorder_));
        }
    }

    plat::Ref<BusRecorder> recorder_;

private:
    [[nodiscard]] std::filesystem::path ToolsDocumentPath() const {
        return assets_.Path() / "GameData" / "ToolsConfig.json";
    }

    void WriteTables() const {
        const std::filesystem::path tables = assets_.Path() / "GameData" / "ExcleTable";
        std::filesystem::create_directories(tables);
        std::ofstream(tables / "Config.xml") << R"(<?xml version="1.0" encoding="utf-8"?>
<tables>
  <table name="GameLevelConfig">
    <field name="level" type="int"/>
    <field name="clickNumberExp" type="int"/>
  </table>
  <table name="PlayerLevelUpData">
    <field name="minLevel" type="int"/>
    <field name="maxLevel" type="int"/>
    <field name="needPlayTimes" type="int"/>
    <field name="needXp" type="int"/>
  </table>
  <table name="DaubsInfoConfig">
    <field name="index" type="int"/>
    <field name="name" type="string"/>
  </table>
</tables>
)";
        WriteInts(tables / "GameLevelConfig.bytes", {1, 10, 2, 25});
        WriteInts(tables / "PlayerLevelUpData.bytes", {2, 4, 2, 100, 5, 9, 3, 300});
        ByteBuffer styles;
        for (const auto& [index, name] : {std::pair{1, "daub_star"}, std::pair{2, "daub_heart"}}) {
            styles.WriteInt(index);
            static_cast<void>(styles.WriteString(name));
        }
        Write(tables / "DaubsInfoConfig.bytes", styles);
    }

    static void WriteInts(const std::filesystem::path& path, std::initializer_list<std::int32_t> values) {
        ByteBuffer data;
        for (const std::int32_t value : values) {
            data.WriteInt(value);
        }
        Write(path, data);
    }

    static void Write(const std::filesystem::path& path, const ByteBuffer& content) {
        const std::vector<std::uint8_t> bytes = content.ToBytes();
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    plat::test::TemporaryDirectory assets_;
};

} // namespace bingo::test
