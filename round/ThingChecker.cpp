/*
 * Remembers which one-time things the open account has done. Queries and additions work on one
 * cached map that is loaded from the account on first use; changes reach the account only through
 * Save, which writes the whole map. An addition made without saving therefore waits for the next
 * Save and is lost if the account closes first.
 */
#include "round/ThingChecker.h"

#include "data/player/AccountBoundInstance.h"
#include "data/storage/AccountDataManager.h"
#include "framework/Util.h"
#include "toolkit/base/JsonValue.h"
#include "toolkit/base/JsonWriter.h"
#include "toolkit/base/MiniJsonExtensions.h"

#include <memory>
#include <optional>
#include <string>

namespace bingo {
namespace {

// The things of the stored text; none unless it is an object of texts.
std::optional<ThingChecker::Things> Decode(std::string_view text) {
    const std::optional<JsonObject> object = MiniJsonExtensions::DecodeJson(text);
    if (!object) {
        return std::nullopt;
    }
    ThingChecker::Things things;
    for (const auto& [key, value] : *object) {
        const auto* data = value.If<std::string>();
        if (data == nullptr) {
            // One value that is no text rejects the whole object, so the caller does not get a
            // partial set.
            return std::nullopt;
        }
        things.emplace(key, *data);
    }
    return things;
}

std::shared_ptr<ThingChecker::Things> LoadThings() {
    const std::string text = AccountDataManager::GetString(ThingChecker::saveDakey, "");
    // Nothing stored yet is the normal case for a new account and is not logged.
    if (text.empty()) {
        return std::make_shared<ThingChecker::Things>();
    }
    if (auto things = Decode(text)) {
        return std::make_shared<ThingChecker::Things>(std::move(*things));
    }
    Util::LogError("ThingChecker: the stored things are not a JSON object of texts; none are counted done");
    return std::make_shared<ThingChecker::Things>();
}

// Dropped when the account closes, so that the next account reads its own things.
AccountBoundInstance<ThingChecker::Things>& Kept() {
    static AccountBoundInstance<ThingChecker::Things> kept(
        "ThingChecker", AccountBoundInstance<ThingChecker::Things>::OnAccountClose::Drop);
    return kept;
}

std::shared_ptr<ThingChecker::Things> dothingsCache() {
    return Kept().Get(&LoadThings);
}

} // namespace

bool ThingChecker::ThingIsDo(std::string_view key) {
    // The key's presence decides; a thing stored with an empty data text counts as done.
    return dothingsCache()->contains(key);
}

void ThingChecker::AddDoting(std::string_view key, std::string_view data, bool isSave) {
    (*dothingsCache())[std::string(key)] = std::string(data);
    if (isSave) {
        Save();
    }
}

void ThingChecker::Save() {
    JsonObject object;
    for (const auto& [key, data] : *dothingsCache()) {
        object.Set(key, data);
    }
    AccountDataManager::SetString(saveDakey, JsonWriter::Write(object, JsonWriter::Style::Compact), true);
}

} // namespace bingo
