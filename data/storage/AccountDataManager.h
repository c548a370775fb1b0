#pragma once

#include "data/storage/AccountSignal.h"
#include "data/storage/SerializeDataTools.h"
#include "data/storage/SerializeDataType.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bingo {

// The per-account typed key-value store: one file per account, AccountData/<user id>/gameData.gb under the
// game's data folder, read whole when the account opens and rewritten whole (atomically) on a save; the
// saves asked for during a frame make one write when the frame ends. Reads and writes are served from
// memory. One store per process; main thread only.
class AccountDataManager {
public:
    struct DataItem {
        std::string key;
        SerializeDataType type = SerializeDataType::None;
        SerializeValue data;
        // False: kept in memory but left out of the file.
        bool isAble = true;
        // Local ticks of the moment the key was first set.
        std::int64_t addTime = 0;
    };
    using DataCache = std::map<std::string, DataItem, std::less<>>;

    static constexpr std::string_view kDefaultDataFileName = "gameData.gb";
    static constexpr std::string_view kAccountDataFolder = "AccountData/";
    // Suffix of the copy kept of a damaged account file, beside it.
    static constexpr std::string_view kDamagedCopySuffix = ".damaged";

    // Opens the account of the user id, making its folder and an empty file when missing; a non-empty
    // fileName replaces the file name from now on. Nothing happens while an account is open. An id that is
    // not a safe folder name (UserIdRule) is refused with an error log and no account opens. A damaged file
    // is copied aside, logged as an error, and the account opens with the items read before the damage.
    // Throws std::runtime_error when the folder or file cannot be made or read.
    static void Init(std::string_view useId, std::string_view fileName = {});
    [[nodiscard]] static bool isInit();
    // The folder of all accounts, with a trailing slash.
    [[nodiscard]] static std::string accountDataDir();

    // Setters do nothing for an empty key, and log "AccountDataManager not init" with no account open. A
    // new key takes the setter's type and the current local time; an existing key keeps both and only
    // its value is replaced, so a setter of another type than the key's is refused with an error log. A key
    // or value the file cannot hold (AccountDataFile::Fits) is refused the same way: the old value stays.
    // With isSave the file is written (see SaveData).
    static void SetLong(std::string_view key, std::int64_t value, bool isSave);
    static void SetInt(std::string_view key, std::int64_t value, bool isSave);
    static void SetDouble(std::string_view key, double value, bool isSave);
    static void SetFloat(std::string_view key, float value, bool isSave);
    // An empty text is kept in memory only.
    static void SetString(std::string_view key, std::string_view value, bool isSave);
    // No array is kept in memory only.
    static void SetBytes(std::string_view key, std::optional<std::vector<std::uint8_t>> value, bool isSave);

    // Getters answer the default with no account open or the key missing; a key of another type is logged
    // and answers the default too.
    [[nodiscard]] static std::int64_t GetLong(std::string_view key, std::int64_t defaultValue);
    // The low 32 bits of the Long.
    [[nodiscard]] static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue);
    [[nodiscard]] static double GetDouble(std::string_view key, double defaultValue);
    [[nodiscard]] static float GetFloat(std::string_view key, float defaultValue);
    // The text of a present key, even an empty one kept only in memory.
    [[nodiscard]] static std::string GetString(std::string_view key, std::string_view defaultValue);
    // No array for a present key set to no array.
    [[nodiscard]] static std::optional<std::vector<std::uint8_t>>
    GetBytes(std::string_view key, std::optional<std::vector<std::uint8_t>> defaultValue);
    [[nodiscard]] static bool HasKey(std::string_view key);

    // True when the key is missing (or no account is open) or was first set more than outTime seconds ago;
    // an expired key is then removed when isOutTimeDelete, and the file written when isSave too.
    [[nodiscard]] static bool CheckIsOutTime(std::string_view key, std::int64_t outTime, bool isOutTimeDelete,
                                             bool isSave);

    // Writes the count and the items kept in the file atomically and durably over the old file, an empty
    // store too. Nothing with no account open. Outside a frame, and once the frame's end-of-frame hooks have
    // begun, the file is written at once and a failed write throws std::runtime_error. Earlier in a frame
    // the save waits for the frame's end, so that the saves of one frame make one write (a failure is then
    // logged by the frame's guard); a pause, a quit or Close writes it sooner.
    static void SaveData();
    // Removes the key of the open account; with isSave the file is written.
    static void DeleteKey(std::string_view key, bool isSave);
    // With an account open: empties the store, deletes the file and opens the account again (a new empty
    // file). With none open: deletes the file last opened, when it exists.
    static void DeleteAll();
    // Deletes the folder of all accounts with everything in it and makes it again, empty. An open account
    // is closed first, unsaved (a waiting save is dropped), so that nothing of it comes back.
    static void Clearn();
    // Closes the open account: the closing listeners run, then with isSaveData, or with a save of this frame
    // still waiting, the file is written at once, then the store is dropped. The store is dropped even when
    // the write throws. Nothing with no account open.
    static void Close(bool isSaveData);

    // Raised after an account opened (the store is readable).
    [[nodiscard]] static AccountSignal& AccountOpened();
    // Raised when an account is about to close, while its store is still open and unsaved.
    [[nodiscard]] static AccountSignal& AccountClosing();

private:
    // Sets the value under the key as the setters describe; isAble, when given, is the item's new flag.
    static void Put(std::string_view key, SerializeDataType type, SerializeValue value,
                    std::optional<bool> isAble, bool isSave);
    // The item of the key when it holds the type; null when missing, closed, or (logged) of another type.
    [[nodiscard]] static const DataItem* FindTyped(std::string_view key, SerializeDataType type);
    static void LoadFile();
    static void KeepDamagedCopy(const std::vector<std::uint8_t>& bytes);
};

} // namespace bingo
