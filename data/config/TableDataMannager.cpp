/*
 * Holds the non-template half of the table reader: the single instance, the description and the
 * raw bytes. On a table's first query the templates in the header call Description(), then
 * LoadTableBytes(), and decode the bytes into rows that are cached by table name.
 */
#include "data/config/TableDataMannager.h"

#include "framework/ResourceManager.h"
#include "framework/SingletonRegistry.h"
#include "framework/Util.h"
#include "platform/core/Ref.h"
#include "platform/io/TextAsset.h"

#include <memory>
#include <string>

namespace bingo {
namespace {

// Every table asset is a text asset read through the one loader of packaged content.
plat::Ref<plat::TextAsset> LoadTextAsset(const GameAsset& asset) {
    return ResourceManager::instance().LoadAsset<plat::TextAsset>(asset);
}

// Made on first use and joined to the singleton registry, so that tests can start from a fresh reader.
std::unique_ptr<TableDataMannager>& Instance() {
    static std::unique_ptr<TableDataMannager> s_Instance;
    return s_Instance;
}

} // namespace

TableDataMannager& TableDataMannager::instance() {
    std::unique_ptr<TableDataMannager>& held = Instance();
    if (!held) {
        held.reset(new TableDataMannager());
        // Joined at each creation: after the reset held is null again, and the next instance()
        // call builds a reader with no cached rows or description. A reference obtained before the
        // reset must not be used after it.
        SingletonRegistry::Join([] { Instance().reset(); });
    }
    return *held;
}

const GameAsset& TableDataMannager::configFile() {
    static const GameAsset asset{std::string(kTableFolder), std::string(kConfigAssetName)};
    return asset;
}

void TableDataMannager::InitConfig() {
    const auto asset = LoadTextAsset(configFile());
    if (!asset) {
        Util::Log("TableDataMannager: no table description " + configFile().abName() +
                  configFile().assetName());
        return;
    }
    // A failed parse leaves the optional empty, so Description() tries the load again the next
    // time it is called.
    m_XmlTables = TableDescription::Parse(asset->text());
    if (m_XmlTables) {
        Util::Log("TableDataMannager: " + std::to_string(m_XmlTables->tables().size()) +
                  " table descriptions");
    }
}

const TableDescription* TableDataMannager::Description() {
    if (!m_XmlTables) {
        InitConfig();
    }
    if (!m_XmlTables) {
        Util::LogError("dont load tableConfig!!!!!!!");
        return nullptr;
    }
    // Points into m_XmlTables, so it holds only until InitConfig() replaces the description or the
    // reader is destroyed.
    return &*m_XmlTables;
}

std::optional<std::vector<std::uint8_t>> TableDataMannager::LoadTableBytes(std::string_view assetName) {
    const auto asset = LoadTextAsset(GameAsset{std::string(kTableFolder), std::string(assetName)});
    if (!asset) {
        return std::nullopt;
    }
    // Copied out of the asset because the caller moves the bytes on into its own ByteBuffer.
    return std::vector<std::uint8_t>(asset->bytes().begin(), asset->bytes().end());
}

void TableDataMannager::LogDataError(std::string_view tableName) {
    Util::LogWarning("Read table:" + std::string(tableName) + " data error");
}

void TableDataMannager::LogRowClassMismatch(std::string_view tableName) {
    Util::LogError("Table " + std::string(tableName) + " was read as rows of another class");
}

} // namespace bingo
