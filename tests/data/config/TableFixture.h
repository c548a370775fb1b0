#pragma once

#include "data/common/ByteBuffer.h"
#include "framework/AppConfigs.h"
#include "platform/io/AppPaths.h"
#include "platform/testing/ConsoleCapture.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/TemporaryDirectory.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace bingo::test {

// The headless game with a packaged assets folder of its own with a table folder in it, and a console that
// records every level.
class TableFixture : public HeadlessGame {
protected:
    TableFixture() {
        std::filesystem::create_directories(TableFolder());
        plat::AppPaths::SetStreamingAssetsPath(assets_.Path());
        AppConfigs::logLevel = MyLogLevel::Log;
    }

    [[nodiscard]] std::filesystem::path TableFolder() const {
        return assets_.Path() / "GameData" / "ExcleTable";
    }

    // The description "Config" holding these table elements.
    void WriteDescription(std::string_view tables) const {
        WriteFile("Config.xml", "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<tables>\n" +
                                    std::string(tables) + "</tables>\n");
    }

    // The data asset of a table, written by the filler.
    void WriteData(std::string_view table, const std::function<void(ByteBuffer&)>& fill) const {
        ByteBuffer buffer;
        fill(buffer);
        const auto bytes = buffer.ToBytes();
        WriteFile(std::string(table) + ".bytes", std::string(bytes.begin(), bytes.end()));
    }

    void WriteFile(const std::string& name, const std::string& content) const {
        std::ofstream(TableFolder() / name, std::ios::binary) << content;
    }

    [[nodiscard]] bool Logged(plat::LogType type, std::string_view text) const {
        return console_.Contains(type, text);
    }

    plat::test::TemporaryDirectory assets_;
};

} // namespace bingo::test
