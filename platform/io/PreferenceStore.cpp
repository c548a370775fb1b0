/*
 * Keeps typed values in memory and mirrors them in one JSON file. The file is read on the first
 * access to the entries, not at construction; reads and changes all go through Loaded, and changes
 * set a dirty flag. Save writes the whole map back when that flag is set, either on request or
 * when the app pauses or quits. A file that does not decode completely is renamed aside, and the
 * store then starts empty.
 */
#include "platform/io/PreferenceStore.h"

#include "platform/io/AppPaths.h"
#include "platform/io/FileSystem.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <limits>
#include <nlohmann/json.hpp>
#include <utility>
#include <variant>

namespace plat {
namespace {

using Json = nlohmann::json;

// File form: an object mapping each key to a one-member object naming its type, e.g.
// {"datakey_100": {"int": 1}, "volume": {"float": 0.5}, "name": {"string": "Ann"}}.
constexpr const char* kIntTag = "int";
constexpr const char* kFloatTag = "float";
constexpr const char* kStringTag = "string";
constexpr int kJsonIndent = 2;

// JSON has no numbers for these; they are written as texts.
constexpr std::array kNonFiniteFloats{
    std::pair{std::string_view{"nan"}, std::numeric_limits<float>::quiet_NaN()},
    std::pair{std::string_view{"inf"}, std::numeric_limits<float>::infinity()},
    std::pair{std::string_view{"-inf"}, -std::numeric_limits<float>::infinity()},
};

Json EncodeFloat(float value) {
    if (std::isnan(value)) {
        return kNonFiniteFloats[0].first;
    }
    if (std::isinf(value)) {
        return value > 0 ? kNonFiniteFloats[1].first : kNonFiniteFloats[2].first;
    }
    return value;
}

// Accepts the three texts written by EncodeFloat and any JSON number, whole ones included. A
// number beyond the float range, such as 1e39, is refused.
std::optional<float> DecodeFloat(const Json& json) {
    if (json.is_string()) {
        const auto& text = json.get_ref<const std::string&>();
        for (const auto& [name, value] : kNonFiniteFloats) {
            if (text == name) {
                return value;
            }
        }
        return std::nullopt;
    }
    if (!json.is_number()) {
        return std::nullopt;
    }
    const auto value = json.get<double>();
    if (std::abs(value) > std::numeric_limits<float>::max()) {
        return std::nullopt;
    }
    return static_cast<float>(value);
}

// The unsigned case comes first because the library's integer test is also true for unsigned
// numbers, and a huge one would wrap when read as signed. 3000000000 is refused as too large for
// int, and 1.0 is refused because it is a floating-point number.
std::optional<int> DecodeInt(const Json& json) {
    if (json.is_number_unsigned()) {
        const auto value = json.get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
            return std::nullopt;
        }
        return static_cast<int>(value);
    }
    if (json.is_number_integer()) {
        const auto value = json.get<std::int64_t>();
        if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
            return std::nullopt;
        }
        return static_cast<int>(value);
    }
    return std::nullopt;
}

// The same type as PreferenceStore::Value.
using StoredValue = std::variant<int, float, std::string>;

Json EncodeValue(const StoredValue& value) {
    return std::visit(
        [](const auto& content) -> Json {
            using T = std::decay_t<decltype(content)>;
            if constexpr (std::is_same_v<T, int>) {
                return {{kIntTag, content}};
            } else if constexpr (std::is_same_v<T, float>) {
                return {{kFloatTag, EncodeFloat(content)}};
            } else {
                return {{kStringTag, content}};
            }
        },
        value);
}

// Needs exactly one member with a known tag and content of the matching type. None makes Load
// treat the whole file as damaged.
std::optional<StoredValue> DecodeValue(const Json& entry) {
    if (!entry.is_object() || entry.size() != 1) {
        return std::nullopt;
    }
    const auto member = entry.begin();
    const std::string& tag = member.key();
    const Json& content = member.value();
    if (tag == kIntTag) {
        if (auto value = DecodeInt(content)) {
            return StoredValue{*value};
        }
    } else if (tag == kFloatTag) {
        if (auto value = DecodeFloat(content)) {
            return StoredValue{*value};
        }
    } else if (tag == kStringTag && content.is_string()) {
        return StoredValue{content.get<std::string>()};
    }
    return std::nullopt;
}

// Set by ResetShared: the next use of the shared store opens it again.
bool& SharedReopens() {
    static bool reopens = false;
    return reopens;
}

void WriteToStandardError(const std::string& message) {
    std::cerr << "PreferenceStore: " << message << '\n';
}

} // namespace

// Without a reporter, messages go to standard error. The listener captures this, so the object
// must stay at its address until the destructor removes the listener.
PreferenceStore::PreferenceStore(std::filesystem::path file, ErrorReporter reporter)
    : file_(std::move(file))
    , reporter_(reporter ? std::move(reporter) : ErrorReporter{WriteToStandardError})
    , lifecycleListener_(
          Application::AddLifecycleListener([this](LifecycleEvent event) { OnLifecycle(event); })) {}

// Changes not yet saved are dropped here; only the listener is removed.
PreferenceStore::~PreferenceStore() {
    Application::RemoveLifecycleListener(lifecycleListener_);
}

// After a reset the same object is pointed at the current data root, so references handed out
// earlier stay valid. Its unsaved changes are discarded, and the exchange clears the flag so that
// this happens once per reset.
PreferenceStore& PreferenceStore::Shared() {
    static PreferenceStore store{AppPaths::DataRoot() / kFileName};
    if (std::exchange(SharedReopens(), false)) {
        store.file_ = AppPaths::DataRoot() / kFileName;
        store.entries_.reset();
        store.dirty_ = false;
    }
    return store;
}

void PreferenceStore::ResetShared() {
    SharedReopens() = true;
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    return Get(key, defaultValue);
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    return Get(key, defaultValue);
}

// The default becomes a std::string because Get looks up the variant by that exact type.
std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    return Get(key, std::string{defaultValue});
}

void PreferenceStore::SetInt(std::string_view key, int value) {
    Set(key, value);
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
    Set(key, value);
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string{value});
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return Loaded().contains(key);
}

// Removing a missing key leaves the store clean, so it causes no write.
void PreferenceStore::DeleteKey(std::string_view key) {
    Entries& entries = Loaded();
    if (const auto found = entries.find(key); found != entries.end()) {
        entries.erase(found);
        dirty_ = true;
    }
}

void PreferenceStore::DeleteAll() {
    Entries& entries = Loaded();
    if (!entries.empty()) {
        entries.clear();
        dirty_ = true;
    }
}

bool PreferenceStore::Save() {
    // Only a change marks the store dirty, and a change reads the file first.
    if (!dirty_) {
        return true;
    }
    Json document = Json::object();
    for (const auto& [key, value] : Loaded()) {
        document[key] = EncodeValue(value);
    }
    // With the replace handler, invalid UTF-8 in a key or text is written as the replacement
    // character; the default handler would throw.
    const std::string text = document.dump(kJsonIndent, ' ', false, Json::error_handler_t::replace) + '\n';
    // The atomic write needs an existing folder. A bare file name has no parent to create.
    if (file_.has_parent_path()) {
        if (IoStatus made = FileSystem::CreateDirectories(file_.parent_path()); !made) {
            Report("not saved: " + made.Message());
            return false;
        }
    }
    if (IoStatus written = FileSystem::WriteAtomically(file_, text); !written) {
        Report("not saved: " + written.Message());
        return false;
    }
    // Cleared only after a successful write, so a failed save is tried again by the next call.
    dirty_ = false;
    return true;
}

// A missing key and a value of another type both give the default. Nothing is converted: after
// SetInt("a", 1), GetFloat("a", 0.5f) returns 0.5.
template <typename T>
T PreferenceStore::Get(std::string_view key, T defaultValue) const {
    const Entries& entries = Loaded();
    const auto found = entries.find(key);
    if (found == entries.end()) {
        return defaultValue;
    }
    const T* value = std::get_if<T>(&found->second);
    return value != nullptr ? *value : defaultValue;
}

// Going through Loaded first keeps the entries already in the file; otherwise the next save would
// write this key alone. An existing value is replaced even if its type differs, and setting an
// equal value still marks the store dirty.
void PreferenceStore::Set(std::string_view key, Value value) {
    Loaded().insert_or_assign(std::string{key}, std::move(value));
    dirty_ = true;
}

// An empty optional means "not read yet", which differs from a map read and found empty, so a
// missing file is not looked up again on each access.
PreferenceStore::Entries& PreferenceStore::Loaded() const {
    if (!entries_) {
        entries_ = Load();
    }
    return *entries_;
}

// A failed cleanup is reported but does not stop loading. A missing file gives an empty store
// without a report, while an unreadable one is reported and left in place.
PreferenceStore::Entries PreferenceStore::Load() const {
    if (IoStatus cleaned = FileSystem::RemoveStaleTemporaryFiles(file_.parent_path()); !cleaned) {
        Report("stale temporary file kept: " + cleaned.Message());
    }
    if (!FileSystem::FileExists(file_)) {
        return {};
    }
    const auto text = FileSystem::ReadAllText(file_);
    if (!text) {
        Report("cannot read " + file_.string() + "; starting empty");
        return {};
    }
    // With exceptions off, a syntax error gives a discarded value, which is not an object, so one
    // check covers broken text and other JSON kinds alike.
    const Json document = Json::parse(*text, nullptr, false);
    if (!document.is_object()) {
        KeepDamagedFileAside("it is not a JSON object");
        return {};
    }
    Entries entries;
    for (const auto& [key, entry] : document.items()) {
        auto value = DecodeValue(entry);
        if (!value) {
            // One bad entry rejects the whole file, including entries already decoded.
            KeepDamagedFileAside("the entry '" + key + "' is not a typed value");
            return {};
        }
        entries.emplace(key, std::move(*value));
    }
    return entries;
}

// Moving the file away keeps its content from being overwritten by the next save. The error_code
// form of rename does not throw; a failure goes into the report instead, and the store starts
// empty either way.
void PreferenceStore::KeepDamagedFileAside(const std::string& reason) const {
    std::filesystem::path aside = file_;
    aside += kDamagedSuffix;
    std::error_code error;
    std::filesystem::rename(file_, aside, error);
    const std::string kept =
        error ? "could not keep it aside: " + error.message() : "kept as " + aside.string();
    Report("damaged file " + file_.string() + " (" + reason + "), " + kept + "; starting empty");
}

void PreferenceStore::Report(const std::string& message) const {
    reporter_(message);
}

// Costs nothing when no change is pending, since Save then returns before touching the file. The
// result is not needed here because Save reports its own failures.
void PreferenceStore::OnLifecycle(LifecycleEvent event) {
    if (event == LifecycleEvent::Paused || event == LifecycleEvent::Quitting) {
        Save();
    }
}

} // namespace plat
