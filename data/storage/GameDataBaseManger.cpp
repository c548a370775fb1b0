/*
 * Does the untyped half of the record store: builds table paths, opens and closes one user's
 * folder, and performs the file work that the header's templates call. TablePath is the gate,
 * giving no path until Init has succeeded, and its callers stop there. The path string is also the
 * key of the list cache, so files and cached lists must go on sharing one way of building it. Most
 * file failures leave as std::runtime_error through ThrowOnFailure, while Clearn, the repair of a
 * damaged table and Init's clean-up only log theirs.
 */
#include "data/storage/GameDataBaseManger.h"

#include "data/storage/UserIdRule.h"
#include "framework/AppConst.h"
#include "platform/io/FileSystem.h"

#include <stdexcept>
#include <utility>

namespace bingo {
namespace {

constexpr std::string_view kDataBaseFolder = "DataBase/";

} // namespace

std::string GameDataBaseManger::DataBaseDir() {
    return AppConst::DataDir() + std::string(kDataBaseFolder);
}

std::string GameDataBaseManger::dataBaseFileDir() const {
    return DataBaseDir() + nowUserId_ + "/";
}

std::string GameDataBaseManger::GetDataBaseFilePath(std::string_view userID, std::string_view name,
                                                    std::string_view type, int typeIndex) {
    // Nothing separates name, type and index: name "Foo", type "Bar" and index 1 end in "FooBar1".
    // Tables of one user need combinations that differ once joined, or they share a file and a
    // cached list.
    return DataBaseDir() + std::string(userID) + "/" + std::string(name) + std::string(type) +
           std::to_string(typeIndex);
}

void GameDataBaseManger::Init(std::string_view userID) {
    // A call with another id changes nothing while tables are open; switching users takes Close
    // first.
    if (isInited_) {
        return;
    }
    if (!UserIdRule::IsSafe(userID)) {
        Util::LogError(
            "Record files: refused to open the tables of a user id that is not a safe folder name");
        return;
    }
    // Set before the next calls because dataBaseFileDir and ForLog both read it. If MakeUserFolder
    // throws, isInited_ is still false and Init can be called again.
    nowUserId_ = userID;
    MakeUserFolder();
    if (auto cleaned = plat::FileSystem::RemoveStaleTemporaryFiles(dataBaseFileDir()); !cleaned) {
        Util::LogError(ForLog("Record files: " + cleaned.Message()));
    }
    isInited_ = true;
}

void GameDataBaseManger::CleranDB(std::string_view name, std::string_view type, int typeIndex) {
    const std::optional<std::string> path = TablePath(name, type, typeIndex);
    if (!path) {
        return;
    }
    // The list goes before the file, so if the deletion throws, the next read takes the table from
    // disk again.
    if (const auto found = allDataBaseCahe_.find(*path); found != allDataBaseCahe_.end()) {
        allDataBaseCahe_.erase(found);
    }
    ThrowOnFailure(plat::FileSystem::DeleteFile(*path));
}

void GameDataBaseManger::ClearnCache(std::string_view name, std::string_view type, int typeIndex) {
    const std::optional<std::string> path = TablePath(name, type, typeIndex);
    if (!path) {
        return;
    }
    // A caller still holding the list keeps it alive, but it is detached: the next read builds a
    // new list from the file, without unsaved changes.
    if (const auto found = allDataBaseCahe_.find(*path); found != allDataBaseCahe_.end()) {
        allDataBaseCahe_.erase(found);
    }
}

void GameDataBaseManger::Clearn() {
    allDataBaseCahe_.clear();
    const std::string folder = DataBaseDir();
    if (plat::FileSystem::DirectoryExists(folder)) {
        if (auto deleted = plat::FileSystem::DeleteDirectory(folder); !deleted) {
            Util::LogError(ForLog("Record files: " + deleted.Message()));
        }
    }
    // Deleting the root took the current user's folder with it. isInited_ is untouched, so an open
    // user stays open with empty tables.
    if (auto created = plat::FileSystem::CreateDirectories(dataBaseFileDir()); !created) {
        Util::LogError(ForLog("Record files: " + created.Message()));
    }
}

void GameDataBaseManger::Close() {
    nowUserId_.clear();
    isInited_ = false;
    allDataBaseCahe_.clear();
}

std::optional<std::string> GameDataBaseManger::TablePath(std::string_view name, std::string_view type,
                                                         int typeIndex) const {
    if (!isInited_) {
        return std::nullopt;
    }
    return GetDataBaseFilePath(nowUserId_, name, type, typeIndex);
}

std::shared_ptr<const GameDataBaseManger::Bytes>
GameDataBaseManger::ReadTableFile(const std::string& path) const {
    if (!plat::FileSystem::FileExists(path)) {
        return nullptr;
    }
    std::optional<Bytes> content = plat::FileSystem::ReadAllBytes(path);
    // Must not come back as null: InsertData takes null for a missing table and would start a new
    // list beside a file that still has records.
    if (!content) {
        throw std::runtime_error(ForLog("Record files: cannot read " + path));
    }
    if (content->empty()) {
        return nullptr;
    }
    return std::make_shared<const Bytes>(std::move(*content));
}

void GameDataBaseManger::ReplaceTableFile(const std::string& path, const Bytes& bytes) const {
    MakeUserFolder();
    ThrowOnFailure(plat::FileSystem::WriteAtomically(path, bytes));
}

void GameDataBaseManger::AppendToTableFile(const std::string& path, const Bytes& bytes) const {
    MakeUserFolder();
    ThrowOnFailure(plat::FileSystem::AppendBytes(path, bytes));
}

void GameDataBaseManger::RepairTableFile(const std::string& path, const std::string& damage,
                                         std::size_t keptRecords, const Bytes& bytes) const {
    Util::LogError(ForLog("Record files: the table " + path + " is damaged (" + damage + "); kept the " +
                          std::to_string(keptRecords) + " records before the damage"));
    // A failed rewrite must not cost the caller its read: ReadData goes on to cache and return the
    // records kept. The caught text has already been through ForLog.
    try {
        ReplaceTableFile(path, bytes);
    } catch (const std::runtime_error& error) {
        Util::LogError(std::string("Record files: the damaged table was not rewritten: ") + error.what());
    }
}

void GameDataBaseManger::MakeUserFolder() const {
    ThrowOnFailure(plat::FileSystem::CreateDirectories(dataBaseFileDir()));
}

void GameDataBaseManger::ThrowOnFailure(const plat::IoStatus& status) const {
    if (!status) {
        throw std::runtime_error(ForLog("Record files: " + status.Message()));
    }
}

std::string GameDataBaseManger::ForLog(std::string message) const {
    return UserIdRule::HiddenIn(std::move(message), nowUserId_);
}

} // namespace bingo
