#pragma once

#include "data/common/ByteBuffer.h"
#include "data/common/ItemType.h"
#include "data/config/CardCollectConfig.h"
#include "data/player/KXCardCollectData.h"
#include "data/player/KXDataManager.h"
#include "data/player/KXOther.h"
#include "data/player/KXPlayer.h"
#include "data/player/KXSwapValue.h"
#include "data/player/PlayerData.h"
#include "data/storage/AccountDataManager.h"
#include "framework/AppConfigs.h"
#include "framework/MessageManger.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/core/Component.h"
#include "platform/core/LocalDateTime.h"
#include "platform/core/Random.h"
#include "platform/core/WallClock.h"
#include "platform/core/World.h"
#include "platform/io/AppPaths.h"
#include "platform/io/Resources.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/TemporaryDirectory.h"
#include "toolkit/base/EnumNames.h"

#include <any>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace bingo::test {

// Records the bus messages it listens to, with their payloads.
class BusLog : public plat::Component {
public:
    struct Posted {
        int id = 0;
        std::any payload;
    };

    void OnMessage(int id, const std::any& message) { posted.push_back({id, message}); }

    [[nodiscard]] int CountOf(int id) const {
        return static_cast<int>(std::ranges::count(posted, id, &Posted::id));
    }

    std::vector<Posted> posted;
};

// The headless game with the account "player-1" open, a console that records every level, a seeded
// generator, an offline session, frames of an eighth of a second, a packaged assets folder of its own, a
// fixed local clock and sound on the recording device. Tables: rooms 1, 2, 3 opening at player levels 1, 5,
// 10; the album of WriteAlbum (by default level 1 with two named cards and level 3 with one; level 2 has a
// row without names). The tools document gives every power-up a count of 0 unless a test writes another
// before the first use.
class KXCommonFunctionFixture : public HeadlessGame {
protected:
    static constexpr double kFrameSeconds = 0.125;
    static constexpr std::uint32_t kSeed = 20240305;
    // 2024-03-05 09:00:00 local time.
    static constexpr plat::LocalDateTime kNow{2024, 3, 5, 9, 0};

    KXCommonFunctionFixture() {
        AppConfigs::logLevel = MyLogLevel::Log;
        AccountDataManager::Init("player-1", {});
        plat::Random::Seed(kSeed);
        KXSwapValue::isPlayOnline = false;
        plat::WallClock::SetFixedNow(kNow.ToTicks());
        plat::AppPaths::SetStreamingAssetsPath(assets_.Path());
        WriteTables();
        WriteAlbum({{1, 0, {1, 2}, {"cat", "dog"}}, {2, 0, {}, {}}, {3, 0, {1}, {"owl"}}});
        WriteTools({});
    }
    ~KXCommonFunctionFixture() override {
        KXPlayer::Destroy(false);
        KXOther::Destroy(false);
        PlayerData::Destroy(false);
        plat::World::Instance().Reset();
        plat::Resources::UnloadUnusedAssets();
        plat::AudioDevice::Reset();
        plat::WallClock::UseSystemNow();
        AccountDataManager::Close(false);
    }
    KXCommonFunctionFixture(const KXCommonFunctionFixture&) = delete;
    KXCommonFunctionFixture& operator=(const KXCommonFunctionFixture&) = delete;

    void RunFrames(int count) { driver_.RunFrames(count, kFrameSeconds); }

    // The tools document: every power-up of the groups, at the given counts or 0.
    void WriteTools(const std::map<ItemType, int>& counts) const {
        std::string tools;
        for (const ItemType type : KXDataManager::allPowers()) {
            const auto count = counts.find(type);
            tools += (tools.empty() ? "" : ", ") + std::string("\"") + EnumToText(type) +
                     "\": {\"defultcount\": " + std::to_string(count != counts.end() ? count->second : 0) +
                     ", \"descript\": \"\"}";
        }
        std::ofstream(assets_.Path() / "GameData" / "ToolsConfig.json") << "{\"tools\": {" << tools << "}}";
    }

    void WriteAlbum(const std::vector<CardCollectConfig>& rows) const {
        ByteBuffer data;
        for (const CardCollectConfig& row : rows) {
            data.WriteInt(row.level);
            data.WriteShort(static_cast<std::uint16_t>(row.target.size()));
            for (const std::int32_t target : row.target) {
                data.WriteInt(target);
            }
            data.WriteShort(static_cast<std::uint16_t>(row.names.size()));
            for (const std::string& name : row.names) {
                static_cast<void>(data.WriteString(name));
            }
        }
        Write(Tables() / "CardCollectConfig.bytes", data);
    }

    // A clip for each sound name, so that its playing is recorded.
    void WriteClips(std::initializer_list<std::string> names) const {
        for (const std::string& name : names) {
            const auto file = assets_.Path() / "Sound" / (name + ".wav");
            std::filesystem::create_directories(file.parent_path());
            std::ofstream(file) << "RIFF";
        }
    }

    // Listens to the bus ids; what they carry is in bus_->posted once frames ran.
    void Listen(std::initializer_list<int> ids) {
        if (!bus_) {
            bus_ = plat::World::Instance().CreateNode("bus log")->AddComponent<BusLog>();
        }
        for (const int id : ids) {
            MessageManger::instance().AddEvent(id, MessageManger::Handler::Bind<&BusLog::OnMessage>(bus_));
        }
    }

    [[nodiscard]] const std::filesystem::path& assetsPath() const { return assets_.Path(); }

    plat::Ref<BusLog> bus_;
    plat::RecordingAudioBackend& device_ = plat::AudioDevice::UseRecording();

private:
    [[nodiscard]] std::filesystem::path Tables() const { return assets_.Path() / "GameData" / "ExcleTable"; }

    void WriteTables() const {
        std::filesystem::create_directories(Tables());
        std::ofstream(Tables() / "Config.xml") << R"(<?xml version="1.0" encoding="utf-8"?>
<tables>
  <table name="GameLevelConfig">
    <field name="level" type="int"/>
    <field name="unLockLevel" type="int"/>
  </table>
  <table name="CardCollectConfig">
    <field name="level" type="int"/>
    <field name="target" type="int" count="0"/>
    <field name="names" type="string" count="0"/>
  </table>
</tables>
)";
        ByteBuffer rooms;
        for (const auto& [level, unlock] : {std::pair{1, 1}, std::pair{2, 5}, std::pair{3, 10}}) {
            rooms.WriteInt(level);
            rooms.WriteInt(unlock);
        }
        Write(Tables() / "GameLevelConfig.bytes", rooms);
    }

    static void Write(const std::filesystem::path& path, const ByteBuffer& content) {
        const std::vector<std::uint8_t> bytes = content.ToBytes();
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    plat::test::TemporaryDirectory assets_;
};

} // namespace bingo::test
