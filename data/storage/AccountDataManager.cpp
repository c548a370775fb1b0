#include "data/storage/AccountDataManager.h"

#include "data/common/ByteBuffer.h"
#include "data/storage/AccountDataFile.h"
#include "data/storage/UserIdRule.h"
#include "framework/AppConst.h"
#include "framework/Util.h"
#include "platform/core/Application.h"
#include "platform/core/FrameHook.h"
#include "platform/core/LocalDateTime.h"
#include "platform/core/WallClock.h"
#include "platform/core/World.h"
#include "platform/io/FileSystem.h"

#include <limits>
#include <memory>
#include <stdexcept>
#include <utility>

namespace bingo {
namespace {

constexpr std::string_view kNotInitMessage = "AccountDataManager not init";

void WritePendingSave();

struct StoreState {
    StoreState();
    ~StoreState();
    StoreState(const StoreState&) = delete;
    StoreState& operator=(const StoreState&) = delete;

    std::string nowUserId;
    std::string datafileName{AccountDataManager::kDefaultDataFileName};
    std::string dataFilePath;
    // Present exactly while an account is open.
    std::optional<AccountDataManager::DataCache> dataCache;
    AccountSignal opened;
    AccountSignal closing;
    // A save asked for during the frame that is running, written when it ends.
    bool savePending = false;
    plat::FrameHook endOfFrame{plat::FramePhase::EndOfFrame, [] { WritePendingSave(); }};
    // A pause or quit writes a pending save at once: the process may end before the frame does.
    plat::HookId lifecycleListener = plat::Application::AddLifecycleListener([](plat::LifecycleEvent event) {
        if (event != plat::LifecycleEvent::Resumed) {
            WritePendingSave();
        }
    });
};

StoreState::StoreState() = default;

StoreState::~StoreState() {
    plat::Application::RemoveLifecycleListener(lifecycleListener);
}

StoreState& State() {
    static StoreState state;
    return state;
}

// The message with the open (or last) account's folder hidden, for it names the login id.
std::string ForLog(std::string message) {
    return UserIdRule::HiddenIn(std::move(message), State().nowUserId);
}

void ThrowOnFailure(const plat::IoStatus& status) {
    if (!status) {
        throw std::runtime_error(ForLog("AccountDataManager: " + status.Message()));
    }
}

// now - then, held to the range of 64 bits.
std::int64_t SaturatingDifference(std::int64_t now, std::int64_t then) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    if (then < 0 && now > kMax + then) {
        return kMax;
    }
    if (then > 0 && now < kMin + then) {
        return kMin;
    }
    return now - then;
}

// Writes the open store over its file now; a pending save is then done.
void WriteStore(StoreState& state) {
    state.savePending = false;
    ThrowOnFailure(
        plat::FileSystem::WriteAtomically(state.dataFilePath, AccountDataFile::Write(*state.dataCache)));
}

void WritePendingSave() {
    if (StoreState& state = State(); state.savePending) {
        WriteStore(state);
    }
}

// A save can wait for the end of the frame while a frame runs and its end-of-frame hooks have not begun:
// from then on the store's hook may have run already.
bool SaveCanWaitForFrameEnd() {
    plat::World& world = plat::World::Instance();
    return world.inFrame() && world.hooks().runningPhase() != plat::FramePhase::EndOfFrame;
}

std::int64_t SecondsToTicks(std::int64_t seconds) {
    constexpr std::int64_t kMaxSeconds =
        std::numeric_limits<std::int64_t>::max() / plat::LocalDateTime::kTicksPerSecond;
    if (seconds > kMaxSeconds) {
        return std::numeric_limits<std::int64_t>::max();
    }
    if (seconds < -kMaxSeconds) {
        return std::numeric_limits<std::int64_t>::min();
    }
    return seconds * plat::LocalDateTime::kTicksPerSecond;
}

} // namespace

void AccountDataManager::Init(std::string_view useId, std::string_view fileName) {
    StoreState& state = State();
    if (state.dataCache) {
        return;
    }
    if (!UserIdRule::IsSafe(useId)) {
        Util::LogError(
            "AccountDataManager: refused to open an account: the user id is not a safe folder name");
        return;
    }
    state.nowUserId = useId;
    if (!fileName.empty()) {
        state.datafileName = fileName;
    }
    const std::string fileDir = accountDataDir() + state.nowUserId + "/";
    state.dataFilePath = fileDir + state.datafileName;
    ThrowOnFailure(plat::FileSystem::CreateDirectories(fileDir));
    if (auto cleaned = plat::FileSystem::RemoveStaleTemporaryFiles(fileDir); !cleaned) {
        Util::LogError(ForLog("AccountDataManager: " + cleaned.Message()));
    }
    if (!plat::FileSystem::FileExists(state.dataFilePath)) {
        ThrowOnFailure(plat::FileSystem::WriteAtomically(state.dataFilePath, std::string_view{}));
    }
    LoadFile();
    state.opened.Raise(state.nowUserId);
}

void AccountDataManager::LoadFile() {
    StoreState& state = State();
    std::optional<std::vector<std::uint8_t>> content = plat::FileSystem::ReadAllBytes(state.dataFilePath);
    if (!content) {
        throw std::runtime_error(ForLog("AccountDataManager: cannot read " + state.dataFilePath));
    }
    const auto bytes = std::make_shared<const std::vector<std::uint8_t>>(std::move(*content));
    AccountDataFile::ReadResult read = AccountDataFile::Read(bytes);
    if (read.damage) {
        KeepDamagedCopy(*bytes);
        Util::LogError(ForLog("AccountDataManager: the account file " + state.dataFilePath + " is damaged (" +
                              *read.damage + "); opened with the " + std::to_string(read.items.size()) +
                              " items before the damage"));
    }
    state.dataCache = std::move(read.items);
}

void AccountDataManager::KeepDamagedCopy(const std::vector<std::uint8_t>& bytes) {
    const std::string copyPath = State().dataFilePath + std::string(kDamagedCopySuffix);
    if (const plat::IoStatus status = plat::FileSystem::WriteAtomically(copyPath, bytes); status) {
        Util::LogError(ForLog("AccountDataManager: kept a copy of the damaged account file at " + copyPath));
    } else {
        Util::LogError(
            ForLog("AccountDataManager: no copy of the damaged account file was kept: " + status.Message()));
    }
}

bool AccountDataManager::isInit() {
    return State().dataCache.has_value();
}

std::string AccountDataManager::accountDataDir() {
    return AppConst::DataDir() + std::string(kAccountDataFolder);
}

void AccountDataManager::Put(std::string_view key, SerializeDataType type, SerializeValue value,
                             std::optional<bool> isAble, bool isSave) {
    if (key.empty()) {
        return;
    }
    std::optional<DataCache>& cache = State().dataCache;
    if (!cache) {
        Util::LogException(kNotInitMessage);
        return;
    }
    if (!AccountDataFile::Fits(key, value)) {
        Util::LogError("AccountDataManager: the key \"" + std::string(key) +
                       "\" was not set: its key or value is over " +
                       std::to_string(ByteBuffer::kMaxRunBytes) + " bytes, more than the file holds");
        return;
    }
    auto found = cache->find(key);
    if (found == cache->end()) {
        std::string newKey(key);
        DataItem item{newKey, type, std::move(value), true, plat::WallClock::NowTicks()};
        found = cache->emplace(std::move(newKey), std::move(item)).first;
    } else if (found->second.type != type) {
        Util::LogError("AccountDataManager: the key \"" + found->first + "\" holds a " +
                       std::string(ToString(found->second.type)) + "; a " + std::string(ToString(type)) +
                       " was not set");
        return;
    } else {
        found->second.data = std::move(value);
    }
    if (isAble) {
        found->second.isAble = *isAble;
    }
    if (isSave) {
        SaveData();
    }
}

void AccountDataManager::SetLong(std::string_view key, std::int64_t value, bool isSave) {
    Put(key, SerializeDataType::Long, value, std::nullopt, isSave);
}

void AccountDataManager::SetInt(std::string_view key, std::int64_t value, bool isSave) {
    SetLong(key, value, isSave);
}

void AccountDataManager::SetDouble(std::string_view key, double value, bool isSave) {
    Put(key, SerializeDataType::Double, value, std::nullopt, isSave);
}

void AccountDataManager::SetFloat(std::string_view key, float value, bool isSave) {
    SetDouble(key, static_cast<double>(value), isSave);
}

void AccountDataManager::SetString(std::string_view key, std::string_view value, bool isSave) {
    Put(key, SerializeDataType::String, std::string(value), !value.empty(), isSave);
}

void AccountDataManager::SetBytes(std::string_view key, std::optional<std::vector<std::uint8_t>> value,
                                  bool isSave) {
    const bool exists = value.has_value();
    SerializeValue data = exists ? SerializeValue(std::move(*value)) : SerializeValue(std::monostate{});
    Put(key, SerializeDataType::Bytes, std::move(data), exists, isSave);
}

const AccountDataManager::DataItem* AccountDataManager::FindTyped(std::string_view key,
                                                                  SerializeDataType type) {
    const std::optional<DataCache>& cache = State().dataCache;
    if (!cache) {
        return nullptr;
    }
    const auto found = cache->find(key);
    if (found == cache->end()) {
        return nullptr;
    }
    if (found->second.type != type) {
        Util::LogException("AccountDataManager: the key \"" + found->first + "\" holds a " +
                           std::string(ToString(found->second.type)) + ", not a " +
                           std::string(ToString(type)));
        return nullptr;
    }
    return &found->second;
}

std::int64_t AccountDataManager::GetLong(std::string_view key, std::int64_t defaultValue) {
    const DataItem* item = FindTyped(key, SerializeDataType::Long);
    const auto* value = item != nullptr ? std::get_if<std::int64_t>(&item->data) : nullptr;
    return value != nullptr ? *value : defaultValue;
}

std::int32_t AccountDataManager::GetInt(std::string_view key, std::int32_t defaultValue) {
    const DataItem* item = FindTyped(key, SerializeDataType::Long);
    const auto* value = item != nullptr ? std::get_if<std::int64_t>(&item->data) : nullptr;
    return value != nullptr ? static_cast<std::int32_t>(*value) : defaultValue;
}

double AccountDataManager::GetDouble(std::string_view key, double defaultValue) {
    const DataItem* item = FindTyped(key, SerializeDataType::Double);
    const auto* value = item != nullptr ? std::get_if<double>(&item->data) : nullptr;
    return value != nullptr ? *value : defaultValue;
}

float AccountDataManager::GetFloat(std::string_view key, float defaultValue) {
    const DataItem* item = FindTyped(key, SerializeDataType::Double);
    const auto* value = item != nullptr ? std::get_if<double>(&item->data) : nullptr;
    return value != nullptr ? static_cast<float>(*value) : defaultValue;
}

std::string AccountDataManager::GetString(std::string_view key, std::string_view defaultValue) {
    const DataItem* item = FindTyped(key, SerializeDataType::String);
    const auto* value = item != nullptr ? std::get_if<std::string>(&item->data) : nullptr;
    return value != nullptr ? *value : std::string(defaultValue);
}

std::optional<std::vector<std::uint8_t>>
AccountDataManager::GetBytes(std::string_view key, std::optional<std::vector<std::uint8_t>> defaultValue) {
    const DataItem* item = FindTyped(key, SerializeDataType::Bytes);
    if (item == nullptr) {
        return defaultValue;
    }
    if (const auto* value = std::get_if<std::vector<std::uint8_t>>(&item->data)) {
        return *value;
    }
    return std::nullopt;
}

bool AccountDataManager::HasKey(std::string_view key) {
    const std::optional<DataCache>& cache = State().dataCache;
    return cache && cache->contains(key);
}

bool AccountDataManager::CheckIsOutTime(std::string_view key, std::int64_t outTime, bool isOutTimeDelete,
                                        bool isSave) {
    std::optional<DataCache>& cache = State().dataCache;
    if (!cache) {
        return true;
    }
    const auto found = cache->find(key);
    if (found == cache->end()) {
        return true;
    }
    const std::int64_t age = SaturatingDifference(plat::WallClock::NowTicks(), found->second.addTime);
    if (age <= SecondsToTicks(outTime)) {
        return false;
    }
    if (isOutTimeDelete) {
        cache->erase(found);
        if (isSave) {
            SaveData();
        }
    }
    return true;
}

void AccountDataManager::SaveData() {
    StoreState& state = State();
    if (!state.dataCache) {
        return;
    }
    if (SaveCanWaitForFrameEnd()) {
        state.savePending = true;
        state.endOfFrame.Ensure();
        return;
    }
    WriteStore(state);
}

void AccountDataManager::DeleteKey(std::string_view key, bool isSave) {
    std::optional<DataCache>& cache = State().dataCache;
    if (!cache) {
        return;
    }
    if (const auto found = cache->find(key); found != cache->end()) {
        cache->erase(found);
    }
    if (isSave) {
        SaveData();
    }
}

void AccountDataManager::DeleteAll() {
    StoreState& state = State();
    if (!state.dataCache) {
        if (!state.dataFilePath.empty()) {
            ThrowOnFailure(plat::FileSystem::DeleteFile(state.dataFilePath));
        }
        return;
    }
    state.dataCache->clear();
    state.savePending = false;
    ThrowOnFailure(plat::FileSystem::DeleteFile(state.dataFilePath));
    const std::string userId = state.nowUserId;
    Close(false);
    Init(userId, {});
}

void AccountDataManager::Clearn() {
    State().savePending = false;
    Close(false);
    const std::string folder = accountDataDir();
    ThrowOnFailure(plat::FileSystem::DeleteDirectory(folder));
    ThrowOnFailure(plat::FileSystem::CreateDirectories(folder));
}

void AccountDataManager::Close(bool isSaveData) {
    StoreState& state = State();
    if (!state.dataCache) {
        return;
    }
    state.closing.Raise(state.nowUserId);
    try {
        // A save asked for earlier in this frame is written too: the store it belongs to goes now.
        if (isSaveData || state.savePending) {
            WriteStore(state);
        }
    } catch (...) {
        state.dataCache.reset();
        throw;
    }
    state.dataCache.reset();
}

AccountSignal& AccountDataManager::AccountOpened() {
    return State().opened;
}

AccountSignal& AccountDataManager::AccountClosing() {
    return State().closing;
}

} // namespace bingo
