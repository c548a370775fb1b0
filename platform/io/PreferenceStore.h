#pragma once

#include "platform/core/Application.h"
#include "platform/core/HookId.h"

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace plat {

// The engine's key-value preference store: typed ints, floats and strings kept in memory and written to a
// JSON file by Save, which also runs by itself when the app is paused or quits (Application's lifecycle
// events). The file is read on first use, after the temporary files of saves cut short are removed from
// its folder; a file that cannot be understood is kept aside under the suffix ".bad" and the store starts
// empty. A key holds one type at a time: setting it with another type replaces it, and reading it as
// another type gives the default. Main thread only.
class PreferenceStore {
public:
    using ErrorReporter = std::function<void(const std::string& message)>;

    static constexpr const char* kFileName = "preferences.json";
    static constexpr const char* kDamagedSuffix = ".bad";

    // Load and save failures go to the reporter; to stderr when it is empty. Nothing is read here.
    explicit PreferenceStore(std::filesystem::path file, ErrorReporter reporter = {});
    ~PreferenceStore();
    // Listens to the lifecycle under its own address.
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // The app's store: the file kFileName in the data root as it is at the first call.
    [[nodiscard]] static PreferenceStore& Shared();
    // For tests: the app's store drops what it holds, unsaved, and its next use opens the file kFileName in
    // the data root as it is then.
    static void ResetShared();

    [[nodiscard]] int GetInt(std::string_view key, int defaultValue = 0) const;
    [[nodiscard]] float GetFloat(std::string_view key, float defaultValue = 0.0F) const;
    [[nodiscard]] std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    [[nodiscard]] bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the store atomically when it changed since the last load or save (making the folder);
    // true when the file holds the store's content afterwards. Strings that are not valid UTF-8 are
    // written with replacement characters.
    bool Save();

    [[nodiscard]] const std::filesystem::path& FilePath() const { return file_; }

private:
    using Value = std::variant<int, float, std::string>;
    using Entries = std::map<std::string, Value, std::less<>>;

    template <typename T>
    [[nodiscard]] T Get(std::string_view key, T defaultValue) const;
    void Set(std::string_view key, Value value);
    [[nodiscard]] Entries& Loaded() const;
    [[nodiscard]] Entries Load() const;
    void KeepDamagedFileAside(const std::string& reason) const;
    void Report(const std::string& message) const;
    void OnLifecycle(LifecycleEvent event);

    std::filesystem::path file_;
    ErrorReporter reporter_;
    // None until the file was read.
    mutable std::optional<Entries> entries_;
    bool dirty_ = false;
    HookId lifecycleListener_;
};

} // namespace plat
