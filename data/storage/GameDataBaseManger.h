#pragma once

#include "data/storage/RecordTableFile.h"
#include "framework/SingleObject.h"
#include "framework/Util.h"
#include "platform/io/IoStatus.h"

#include <any>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace bingo {

// The record-file database: one file per table under DataBase/<user id>/ in the game's data folder. A table
// is read whole on first use and its list kept (by file path) until the table is cleared or the user's
// tables are closed; records are appended one at a time or the table is rewritten whole, atomically. Before
// Init and after Close every read answers nothing and every change does nothing (Clearn aside). File errors
// throw std::runtime_error. Main thread only.
class GameDataBaseManger : public SingleObject<GameDataBaseManger> {
public:
    static constexpr const char* kGuestUserId = "guest";
    // What every caller passes as the type text and index of a table's path.
    static constexpr std::string_view kDefaultType = {};
    static constexpr int kDefaultTypeIndex = 1;

    template <class T>
    using RecordFilter = std::function<bool(const T&)>;

    // The folder of every user's tables, with a trailing slash.
    [[nodiscard]] static std::string DataBaseDir();
    // The open user's folder, with a trailing slash.
    [[nodiscard]] std::string dataBaseFileDir() const;
    // DataBaseDir(), the user id, "/", then the table name, the type text and the index.
    [[nodiscard]] static std::string GetDataBaseFilePath(std::string_view userID, std::string_view name,
                                                         std::string_view type, int typeIndex);

    // Opens the user's tables, making the folder when missing; nothing while tables are open. An id that is
    // not a safe folder name (UserIdRule) is refused with an error log.
    void Init(std::string_view userID);

    // The table's list, the same list every time until it is dropped; none for a missing or empty file. A
    // damaged file gives the records before the damage: it is logged as an error and rewritten with them.
    template <GameDataRecord T>
    [[nodiscard]] RecordListPtr<T> ReadData(std::string_view name, std::string_view type = kDefaultType,
                                            int typeIndex = kDefaultTypeIndex);
    // The table's list when func is empty or the table is missing or empty; otherwise a new list of the
    // records func accepts, in table order.
    template <GameDataRecord T>
    [[nodiscard]] RecordListPtr<T> ReadData(std::string_view name, const RecordFilter<T>& func,
                                            std::string_view type = kDefaultType,
                                            int typeIndex = kDefaultTypeIndex);
    // Appends the record to the table's list (made when the table is missing). With isSave the file gets
    // it too: its line is appended, or for a table with a head the table is rewritten whole. A record that
    // has no byte form is refused with an error log.
    template <GameDataRecord T>
    void InsertData(std::string_view name, std::shared_ptr<T> line, bool isSave,
                    std::string_view type = kDefaultType, int typeIndex = kDefaultTypeIndex);
    // Rewrites the file whole from dataBase, or when none is given from the table's list (read from the
    // file when not read yet); a table with neither is written empty.
    template <GameDataRecord T>
    void SaveData(std::string_view name, const RecordListPtr<T>& dataBase = nullptr,
                  std::string_view type = kDefaultType, int typeIndex = kDefaultTypeIndex);
    // Removes from a table that has records those needClearn accepts (order kept), or every record when
    // needClearn is empty; with isSave the table is rewritten.
    template <GameDataRecord T>
    void DeleteData(std::string_view name, const RecordFilter<T>& needClearn, bool isSave,
                    std::string_view type = kDefaultType, int typeIndex = kDefaultTypeIndex);

    // Drops the table's list and deletes its file.
    void CleranDB(std::string_view name, std::string_view type = kDefaultType,
                  int typeIndex = kDefaultTypeIndex);
    // Drops the table's list only.
    void ClearnCache(std::string_view name, std::string_view type = kDefaultType,
                     int typeIndex = kDefaultTypeIndex);
    // Deletes every user's tables, drops every list and makes the current user's folder again. Failures
    // are logged.
    void Clearn();
    // Forgets the open user and drops every list, writing nothing.
    void Close();

    [[nodiscard]] const std::string& nowUserId() const { return nowUserId_; }
    [[nodiscard]] bool isInited() const { return isInited_; }

private:
    using Bytes = std::vector<std::uint8_t>;

    // The file of the open user's table; none before Init.
    [[nodiscard]] std::optional<std::string> TablePath(std::string_view name, std::string_view type,
                                                       int typeIndex) const;
    // The cached list of the path when it holds records of T; an entry of another type is logged.
    template <GameDataRecord T>
    [[nodiscard]] RecordListPtr<T> CachedList(const std::string& path) const;
    // The file's bytes; none for a missing or empty file.
    [[nodiscard]] std::shared_ptr<const Bytes> ReadTableFile(const std::string& path) const;
    void ReplaceTableFile(const std::string& path, const Bytes& bytes) const;
    void AppendToTableFile(const std::string& path, const Bytes& bytes) const;
    // Logs the damage and rewrites the file with the records kept; a failed rewrite is logged too.
    void RepairTableFile(const std::string& path, const std::string& damage, std::size_t keptRecords,
                         const Bytes& bytes) const;
    void MakeUserFolder() const;
    // Throws std::runtime_error for a failure.
    void ThrowOnFailure(const plat::IoStatus& status) const;
    // The message with the open user's folder hidden (UserIdRule::HiddenIn), for it names the login id.
    [[nodiscard]] std::string ForLog(std::string message) const;

    std::string nowUserId_ = kGuestUserId;
    bool isInited_ = false;
    // File path to the RecordListPtr<T> of the table's record type.
    std::map<std::string, std::any, std::less<>> allDataBaseCahe_;
};

template <GameDataRecord T>
RecordListPtr<T> GameDataBaseManger::CachedList(const std::string& path) const {
    const auto found = allDataBaseCahe_.find(path);
    if (found == allDataBaseCahe_.end()) {
        return nullptr;
    }
    if (const auto* list = std::any_cast<RecordListPtr<T>>(&found->second)) {
        return *list;
    }
    Util::LogError(ForLog("Record files: the table " + path + " holds records of another type"));
    return nullptr;
}

template <GameDataRecord T>
RecordListPtr<T> GameDataBaseManger::ReadData(std::string_view name, std::string_view type, int typeIndex) {
    const std::optional<std::string> path = TablePath(name, type, typeIndex);
    if (!path) {
        return nullptr;
    }
    if (allDataBaseCahe_.contains(*path)) {
        return CachedList<T>(*path);
    }
    const std::shared_ptr<const Bytes> bytes = ReadTableFile(*path);
    if (!bytes) {
        return nullptr;
    }
    typename RecordTableFile<T>::ReadResult read = RecordTableFile<T>::Read(bytes);
    auto list = std::make_shared<RecordList<T>>(std::move(read.records));
    if (read.damage) {
        RepairTableFile(*path, *read.damage, list->size(), RecordTableFile<T>::Write(*list));
    }
    allDataBaseCahe_.emplace(*path, list);
    return list;
}

template <GameDataRecord T>
RecordListPtr<T> GameDataBaseManger::ReadData(std::string_view name, const RecordFilter<T>& func,
                                              std::string_view type, int typeIndex) {
    RecordListPtr<T> list = ReadData<T>(name, type, typeIndex);
    if (!func || !list || list->empty()) {
        return list;
    }
    auto accepted = std::make_shared<RecordList<T>>();
    for (const auto& record : *list) {
        if (record && func(*record)) {
            accepted->push_back(record);
        }
    }
    return accepted;
}

template <GameDataRecord T>
void GameDataBaseManger::InsertData(std::string_view name, std::shared_ptr<T> line, bool isSave,
                                    std::string_view type, int typeIndex) {
    const std::optional<std::string> path = TablePath(name, type, typeIndex);
    if (!line || !path) {
        return;
    }
    const std::optional<Bytes> lineBytes = RecordTableFile<T>::EncodeLine(*line);
    if (!lineBytes) {
        Util::LogError(
            ForLog("Record files: a record with a value that has no byte form was not added to " + *path));
        return;
    }
    RecordListPtr<T> list = ReadData<T>(name, type, typeIndex);
    if (!list) {
        if (allDataBaseCahe_.contains(*path)) {
            return; // cached with another record type, logged
        }
        list = std::make_shared<RecordList<T>>();
        allDataBaseCahe_.emplace(*path, list);
    }
    list->push_back(std::move(line));
    if (!isSave) {
        return;
    }
    if constexpr (RecordWithHead<T>) {
        // An appended line would follow no head when this insert makes the file.
        ReplaceTableFile(*path, RecordTableFile<T>::Write(*list));
    } else {
        AppendToTableFile(*path, *lineBytes);
    }
}

template <GameDataRecord T>
void GameDataBaseManger::SaveData(std::string_view name, const RecordListPtr<T>& dataBase,
                                  std::string_view type, int typeIndex) {
    const std::optional<std::string> path = TablePath(name, type, typeIndex);
    if (!path) {
        return;
    }
    const RecordListPtr<T> list = dataBase ? dataBase : ReadData<T>(name, type, typeIndex);
    ReplaceTableFile(*path, list ? RecordTableFile<T>::Write(*list) : RecordTableFile<T>::Write({}));
}

template <GameDataRecord T>
void GameDataBaseManger::DeleteData(std::string_view name, const RecordFilter<T>& needClearn, bool isSave,
                                    std::string_view type, int typeIndex) {
    const RecordListPtr<T> list = ReadData<T>(name, type, typeIndex);
    if (!list || list->empty()) {
        return;
    }
    if (needClearn) {
        std::erase_if(*list, [&](const std::shared_ptr<T>& record) { return record && needClearn(*record); });
    } else {
        list->clear();
    }
    if (isSave) {
        SaveData<T>(name, nullptr, type, typeIndex);
    }
}

} // namespace bingo
