/*
 * Builds a small game around one carousel and gives the tests handles on it. The constructor
 * prepares assets, storage, component types and canvas; Open or OpenPackaged then supplies the
 * room table, and Copy turns the lobby's JSON into live objects, runs one frame and fetches the
 * controller. The helpers that look up carousel nodes are for use after that. Payout, Cost and
 * MapCount both fill the written table and state the expected labels, so a change to one of them
 * moves both sides together.
 */
#pragma once

#include "data/common/ByteBuffer.h"
#include "data/player/PlayerData.h"
#include "data/storage/AccountDataManager.h"
#include "data/storage/GameDataBaseManger.h"
#include "platform/anim/AnimComponents.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/io/AppPaths.h"
#include "platform/testing/TestDriver.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Template.h"
#include "session/LevelItemPrefabCtrl.h"
#include "session/LevelSelectCtrl.h"
#include "session/SessionComponents.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/TemporaryDirectory.h"
#include "toolkit/DynamicScrollRect.h"
#include "toolkit/ToolkitComponents.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace bingo::test {

// A room row of a fixture table: the level and the player level that opens it; the rest follows the level.
struct Room {
    int level = 0;
    int unLockLevel = 0;
};

// The rows unlocking at 1, 1, 3, 8 and 12, levels 1 to 5.
inline std::vector<Room> FiveRooms() {
    return {{1, 1}, {2, 1}, {3, 3}, {4, 8}, {5, 12}};
}

// The lobby's carousel on its own: the "Content/LevelSelect" subtree of the packaged lobby, copied under the
// scene's canvas without the lobby's controller, over a room table of the test's (written into an assets
// folder of its own that shares the packaged pictures), on a stepped clock.
class LevelSelectFixture : public HeadlessGame {
protected:
    // An eighth of a second is exact in binary, so frame times add up without rounding: 0.5 s is
    // exactly four frames, and RunSeconds does not round up to a fifth.
    static constexpr double kFrameSeconds = 0.125;
    static constexpr const char* kCarousel = "Canvas/UIRoot/LevelSelect";
    static constexpr const char* kNext = "Canvas/UIRoot/LevelSelect/Next";
    static constexpr const char* kPref = "Canvas/UIRoot/LevelSelect/Pref";

    // The members are built before this body runs, so assets_ can be filled and the recording
    // audio device is already in use. Component types are registered before Copy instantiates a
    // template, and the canvas is made before Copy looks up its parent node.
    LevelSelectFixture() {
        const std::filesystem::path source = BINGO_SOURCE_ASSETS;
        // GameData is not among the links: WriteRooms creates that folder and writes into it, and
        // through a link it would overwrite the packaged table.
        for (const char* shared : {"Sprite", "Sound", "Prefabs"}) {
            std::filesystem::create_directory_symlink(source / shared, assets_.Path() / shared);
        }
        plat::AppPaths::SetStreamingAssetsPath(assets_.Path());
        AccountDataManager::Init("player-1");
        GameDataBaseManger::instance().Init("player-1");
        plat::anim::RegisterAnimComponents();
        RegisterToolkitComponents();
        RegisterSessionComponents();
        plat::ui::Canvas::CreateSceneCanvas();
    }
    // The body runs before the members are destroyed, so player data and accounts are closed while
    // assets_ still exists.
    ~LevelSelectFixture() override {
        PlayerData::Destroy(false);
        AccountDataManager::Close(false);
    }
    LevelSelectFixture(const LevelSelectFixture&) = delete;
    LevelSelectFixture& operator=(const LevelSelectFixture&) = delete;

    // The letter keeps the three payout texts of a row apart: level 2 gives "d2", "c2" and "x2",
    // so a label filled from the wrong column fails.
    static std::string Payout(const char* kind, int level) { return kind + std::to_string(level); }
    static int Cost(int level) { return level * 10; }
    static int MapCount(int level) { return level + 10; }

    // The carousel's node as the lobby's template has it, its references made relative to it; edit may
    // change it before it is copied.
    static nlohmann::json CarouselNode() {
        std::ifstream file(std::filesystem::path(BINGO_SOURCE_ASSETS) /
                           "Prefabs/UIPrefabs/DaTingUI.template.json");
        // Being const, the lobby goes to the FindChild overload that returns a copy, so the edits
        // below touch only the carousel.
        const nlohmann::json lobby = nlohmann::json::parse(file);
        nlohmann::json carousel = FindChild(FindChild(lobby, "Content"), "LevelSelect");
        for (auto& component : FindChild(carousel, "LevelList")["components"]) {
            for (const char* key : {"content", "viewport"}) {
                if (component["properties"].contains(key)) {
                    std::string path = component["properties"][key];
                    // Cuts by length without comparing, so each path must begin with this prefix:
                    // "Content/LevelSelect/LevelList/Viewport" becomes "LevelList/Viewport", which
                    // is found from the root of the copied subtree.
                    component["properties"][key] = path.substr(std::string("Content/LevelSelect/").size());
                }
            }
        }
        return carousel;
    }

    // Searches direct children only and returns the first match as a reference into node, so that
    // callers can edit it in place. A missing name throws.
    static nlohmann::json& FindChild(nlohmann::json& node, const std::string& name) {
        for (auto& child : node["children"]) {
            if (child["name"] == name) {
                return child;
            }
        }
        throw std::invalid_argument("no child " + name);
    }
    // Also taken for a temporary, as in the nested calls on the lobby. The result is copied out,
    // so nothing refers to the local.
    static nlohmann::json FindChild(const nlohmann::json& node, const std::string& name) {
        nlohmann::json copy = node;
        return FindChild(copy, name);
    }

    // Writes the table, sets the player's level, copies the carousel and lets it start.
    void Open(const std::vector<Room>& rooms, int playerLevel,
              const std::function<void(nlohmann::json&)>& edit = {}) {
        WriteRooms(rooms);
        Copy(playerLevel, edit);
    }

    // The same over the packaged room table.
    void OpenPackaged(int playerLevel) {
        // Takes the place of the folder WriteRooms creates, so a test uses either Open or
        // OpenPackaged: after Open this call throws.
        std::filesystem::create_directory_symlink(std::filesystem::path(BINGO_SOURCE_ASSETS) / "GameData",
                                                  assets_.Path() / "GameData");
        Copy(playerLevel, {});
    }

    void Copy(int playerLevel, const std::function<void(nlohmann::json&)>& edit) {
        // Set before the copy, because the opening position and the locks depend on it when the
        // carousel starts.
        PlayerData::i()->playerLevel = playerLevel;
        nlohmann::json node = CarouselNode();
        if (edit) {
            edit(node);
        }
        const auto carousel = plat::ui::Template::FromJson(node.dump(), "LevelSelect");
        ASSERT_TRUE(carousel);
        ASSERT_TRUE(carousel->Instantiate(ui_.Find("Canvas/UIRoot")));
        RunFrames(1);
        ctrl_ = ui_.Find(kCarousel)->GetComponent<LevelSelectCtrl>();
        ASSERT_TRUE(ctrl_);
        ctrl_->onSelectLevel = [this](const GameLevelConfig& row) { selected_.push_back(row.level); };
    }

    void RunFrames(int count) { driver_.RunFrames(count, kFrameSeconds); }
    // Rounds up to whole frames: 0.3 s would run three.
    void RunSeconds(double seconds) { RunFrames(static_cast<int>(std::ceil(seconds / kFrameSeconds))); }
    // An arrow's fade starts on the frame after it was asked for.
    void RunPastFades() { RunSeconds(LevelSelectCtrl::kFadeSeconds + kFrameSeconds); }

    [[nodiscard]] plat::Ref<plat::ui::RectTransform> Content() const {
        return ui_.Find(std::string(kCarousel) + "/LevelList/Viewport/LevelListContent")
            ->GetComponent<plat::ui::RectTransform>();
    }
    [[nodiscard]] float ContentX() const { return Content()->anchoredPosition().x; }
    [[nodiscard]] float CardWidth() const {
        return ui_.Find(std::string(kCarousel) + "/LevelList/Viewport/LevelListContent/LevelItemPrefab")
            ->GetComponent<plat::ui::RectTransform>()
            ->rect()
            .width;
    }
    [[nodiscard]] plat::Ref<DynamicScrollRect> List() const {
        return ui_.Find(std::string(kCarousel) + "/LevelList")->GetComponent<DynamicScrollRect>();
    }

    // The card showing the row at the index; the live cards are named "Card<index>" for the driver.
    [[nodiscard]] std::string CardShowing(int index) const {
        std::string path;
        for (const DymicScrollItem& item : List()->itemList()) {
            // Each call renames all live cards, not just the match: after recycling, the card once
            // named "Card0" may show row 3 and must give up its old name. A path from an earlier
            // call holds only while the cards keep their rows.
            item.obj->SetName("Card" + std::to_string(item.dataIndex));
            if (item.dataIndex == index) {
                path = std::string(kCarousel) + "/LevelList/Viewport/LevelListContent/" + item.obj->name();
            }
        }
        return path;
    }

    // The errors and exceptions logged, one a line.
    [[nodiscard]] std::string Errors() const {
        std::string errors;
        for (const auto& entry : console_.entries()) {
            if (entry.type == plat::LogType::Error || entry.type == plat::LogType::Exception) {
                errors += entry.text + "\n";
            }
        }
        return errors;
    }

    [[nodiscard]] std::string TextAt(const std::string& path) const { return ui_.Text(path); }

    plat::test::TemporaryDirectory assets_;
    plat::RecordingAudioBackend& device_ = plat::AudioDevice::UseRecording();
    plat::ui::TestDriver ui_;
    // Empty until Copy has run. It holds a reference of its own, so a test of the controller's
    // release clears it first.
    plat::Ref<LevelSelectCtrl> ctrl_;
    std::vector<int> selected_;

private:
    void WriteRooms(const std::vector<Room>& rooms) const {
        const std::filesystem::path tables = assets_.Path() / "GameData" / "ExcleTable";
        std::filesystem::create_directories(tables);
        std::ofstream(tables / "Config.xml") << R"(<?xml version="1.0" encoding="utf-8"?>
<tables>
  <table name="GameLevelConfig">
    <field name="level" type="int"/>
    <field name="cost" type="int"/>
    <field name="payoutsDiamon" type="string"/>
    <field name="payoutsCoin" type="string"/>
    <field name="payoutsXp" type="string"/>
    <field name="mapCount" type="int"/>
    <field name="unLockLevel" type="int"/>
  </table>
</tables>
)";
        // The rows carry no field names, so the values must follow the field order of Config.xml.
        // Room {3, 3} is written as 3, 30, "d3", "c3", "x3", 13, 3.
        ByteBuffer table;
        for (const Room& room : rooms) {
            table.WriteInt(room.level);
            table.WriteInt(Cost(room.level));
            EXPECT_TRUE(table.WriteString(Payout("d", room.level)));
            EXPECT_TRUE(table.WriteString(Payout("c", room.level)));
            EXPECT_TRUE(table.WriteString(Payout("x", room.level)));
            table.WriteInt(MapCount(room.level));
            table.WriteInt(room.unLockLevel);
        }
        const std::vector<std::uint8_t> bytes = table.ToBytes();
        std::ofstream(tables / "GameLevelConfig.bytes", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
};

} // namespace bingo::test
