#pragma once

#include "data/common/ByteBuffer.h"
#include "data/config/KXConst.h"
#include "data/net/FrameAssembler.h"
#include "data/net/MessageBody.h"
#include "data/net/NetClock.h"
#include "data/net/NetworkManager.h"
#include "data/net/ServerLink.h"
#include "data/net/SteadyNetClock.h"
#include "data/net/StringPayload.h"
#include "data/net/TcpServerLink.h"
#include "data/player/KXDataManager.h"
#include "data/player/KXOther.h"
#include "data/player/KXPlayer.h"
#include "data/player/KXSwapValue.h"
#include "data/player/PlayerData.h"
#include "data/storage/AccountDataManager.h"
#include "data/storage/CanSaveEventManager.h"
#include "framework/AppConfigs.h"
#include "platform/anim/AnimComponents.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/io/AppPaths.h"
#include "platform/io/Resources.h"
#include "platform/testing/TestDriver.h"
#include "platform/ui/Canvas.h"
#include "progress/PlayerLevelUpUICtrl.h"
#include "progress/ProgressComponents.h"
#include "session/SessionComponents.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/RecordingServerLink.h"
#include "tests/support/TemporaryDirectory.h"
#include "toolkit/base/EnumNames.h"

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <utility>
#include <vector>

namespace bingo::test {

// The packaged level-up screen on the scene's canvas, on a stepped clock, with the account "player-1"
// open, a seeded generator, offline, every power-up at 0, and level bands of its own: 6-9 pay Coin
// 500-1000, gems and Power 2-4 (three slots); 10 pays Coin 12500 and Power 1 (no gems); 11 pays Coin
// 100-200 only; no band holds level 12.
class PlayerLevelUpFixture : public HeadlessGame {
protected:
    static constexpr const char* kScreen = "Canvas/UIRoot/PlayerLevelUpUI";
    static constexpr std::uint32_t kSeed = 20260728;

    PlayerLevelUpFixture() {
        AppConfigs::logLevel = MyLogLevel::Log;
        AccountDataManager::Init("player-1", {});
        plat::Random::Seed(kSeed);
        KXSwapValue::isPlayOnline = false;
        MakeAssets();
        plat::AppPaths::SetStreamingAssetsPath(assets_.Path());
        plat::anim::RegisterAnimComponents();
        RegisterSessionComponents();
        RegisterProgressComponents();
        plat::ui::Canvas::CreateSceneCanvas();
    }
    ~PlayerLevelUpFixture() override {
        KXPlayer::Destroy(false);
        KXOther::Destroy(false);
        PlayerData::Destroy(false);
        plat::World::Instance().Reset();
        NetworkManager::UseTransport(SteadyNetClock::Shared(), &TcpServerLink::Make);
        plat::Resources::UnloadUnusedAssets();
        AccountDataManager::Close(false);
    }
    PlayerLevelUpFixture(const PlayerLevelUpFixture&) = delete;
    PlayerLevelUpFixture& operator=(const PlayerLevelUpFixture&) = delete;

    // Stores a level-up event for level, as a round's experience does, and opens its screen as the chain
    // does; the screen starts in the next frame. The event's id.
    std::int32_t Open(std::int32_t level) {
        CanSaveEventManager& events = CanSaveEventManager::instance();
        events.AddEvent(KXConst::cse_PlayerLevelUp, std::to_string(level), true);
        const std::int32_t id = events.saveEventList().back().id;
        PlayerLevelUpUICtrl::Show(level, id);
        return id;
    }

    // The app ended and started again on the same data: the world and what the game kept in memory are
    // gone, the account is read from its file again.
    static void Restart() {
        PlayerData::Destroy(false);
        KXPlayer::Destroy(false);
        plat::World::Instance().Reset();
        AccountDataManager::Close(false);
        AccountDataManager::Init("player-1", {});
        plat::ui::Canvas::CreateSceneCanvas();
    }

    // One frame of seconds.
    void Step(double seconds) { driver_.RunFrames(1, seconds); }

    // The session online over a link that records what is sent.
    void GoOnline() {
        NetworkManager::UseTransport(std::make_shared<RecordingServerLink::StillClock>(),
                                     [written = written_](plat::net::TcpCallbacks callbacks) {
                                         return std::make_unique<RecordingServerLink>(std::move(callbacks),
                                                                                      written);
                                     });
        NetworkManager::instance().SendConnect();
        for (int frame = 0; frame < 10 && !NetworkManager::connected(); ++frame) {
            Step(0.0);
        }
        KXSwapValue::isPlayOnline = NetworkManager::connected();
    }

    // The texts of the messages of the id sent so far.
    [[nodiscard]] std::vector<std::string> Sent(int id) const { return written_->TextsOf(id); }

    [[nodiscard]] static bool HasEvent(std::int32_t id) {
        for (const CanSaveEventItem& event : CanSaveEventManager::instance().saveEventList()) {
            if (event.id == id) {
                return true;
            }
        }
        return false;
    }

    [[nodiscard]] static std::string Path(const std::string& child) {
        return std::string(kScreen) + "/" + child;
    }

    plat::ui::TestDriver ui_;

private:
    void MakeAssets() const {
        const std::filesystem::path source = BINGO_SOURCE_ASSETS;
        for (const char* folder : {"Prefabs", "Sprite", "Sound"}) {
            std::filesystem::create_directory_symlink(source / folder, assets_.Path() / folder);
        }
        const std::filesystem::path tables = assets_.Path() / "GameData" / "ExcleTable";
        std::filesystem::create_directories(tables);
        // The tuning document is read once per process: the packaged one, whichever test reads it first.
        std::filesystem::create_symlink(std::filesystem::path(BINGO_SOURCE_ASSETS) / "GameData" /
                                            "KXConfig.json",
                                        assets_.Path() / "GameData" / "KXConfig.json");
        // Every power-up starts at 0.
        std::string tools;
        for (const ItemType type : KXDataManager::allPowers()) {
            tools += (tools.empty() ? "" : ", ") + std::string("\"") + EnumToText(type) +
                     "\": {\"defultcount\": 0, \"descript\": \"\"}";
        }
        std::ofstream(assets_.Path() / "GameData" / "ToolsConfig.json") << "{\"tools\": {" << tools << "}}";
        std::ofstream(tables / "Config.xml") << R"(<?xml version="1.0" encoding="utf-8"?>
<tables>
  <table name="PlayerLevelUpData">
    <field name="index" type="int"/>
    <field name="minLevel" type="int"/>
    <field name="maxLevel" type="int"/>
    <field name="needPlayTimes" type="int"/>
    <field name="needXp" type="int"/>
    <field name="rewardItems" type="RangeToolsItem" count="0"/>
  </table>
  <table name="RangeToolsItem">
    <field name="type" type="enum" enumName="ItemType"/>
    <field name="probability" type="float"/>
    <field name="countMin" type="int"/>
    <field name="countMax" type="int"/>
  </table>
</tables>
)";
        struct Range {
            ItemType type;
            std::int32_t countMin;
            std::int32_t countMax;
        };
        struct Band {
            std::int32_t minLevel;
            std::int32_t maxLevel;
            std::vector<Range> rewards;
        };
        const std::vector<Band> bands{
            {6, 9, {{ItemType::Coin, 500, 1000}, {ItemType::Diamond, 0, 0}, {ItemType::Power, 2, 4}}},
            {10, 10, {{ItemType::Coin, 12500, 12500}, {ItemType::Power, 1, 1}}},
            {11, 11, {{ItemType::Coin, 100, 200}}}};
        ByteBuffer rows;
        std::int32_t index = 0;
        for (const Band& band : bands) {
            for (const std::int32_t value : {++index, band.minLevel, band.maxLevel, 1, 100}) {
                rows.WriteInt(value);
            }
            rows.WriteShort(static_cast<std::uint16_t>(band.rewards.size()));
            for (const Range& range : band.rewards) {
                rows.WriteInt(static_cast<std::int32_t>(range.type));
                rows.WriteFloat(1.0F);
                rows.WriteInt(range.countMin);
                rows.WriteInt(range.countMax);
            }
        }
        const std::vector<std::uint8_t> bytes = rows.ToBytes();
        std::ofstream(tables / "PlayerLevelUpData.bytes", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    plat::test::TemporaryDirectory assets_;
    std::shared_ptr<WrittenMessages> written_ = std::make_shared<WrittenMessages>();
};

} // namespace bingo::test
