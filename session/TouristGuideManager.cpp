/*
 * Both methods work on one decoded JSON object per account, which Table() hands out and LoadTable
 * fills when it has to be read. The setter changes that shared object in place and then stores its
 * whole text, so reads and writes meet in the same table.
 */
#include "session/TouristGuideManager.h"

#include "data/player/AccountBoundInstance.h"
#include "data/storage/AccountDataManager.h"
#include "toolkit/base/JsonValue.h"
#include "toolkit/base/MiniJsonExtensions.h"

#include <memory>
#include <string>

namespace bingo {
namespace {

AccountBoundInstance<JsonObject>& Table() {
    static AccountBoundInstance<JsonObject> table("TouristGuideManager._touritstGuideData",
                                                  AccountBoundInstance<JsonObject>::OnAccountClose::Drop);
    return table;
}

// The open account's table; an empty one for no text or text that does not decode.
std::shared_ptr<JsonObject> LoadTable() {
    const std::string text = AccountDataManager::GetString(TouristGuideManager::kTouritstGuideDataKey, "");
    auto decoded = MiniJsonExtensions::DecodeJson(text);
    // Never null, so the callers dereference it unchecked.
    return std::make_shared<JsonObject>(decoded ? std::move(*decoded) : JsonObject());
}

} // namespace

int TouristGuideManager::GetTouristGuideState(int index) {
    const std::shared_ptr<JsonObject> table = Table().Get(LoadTable);
    // With 10000 stored as 1, step 100 answers 1 even if its own entry is missing or 0.
    if (index != jumpTouristGuideIndex &&
        MiniJsonExtensions::GetInt(*table, std::to_string(jumpTouristGuideIndex)) == kDone) {
        return kDone;
    }
    return MiniJsonExtensions::GetInt(*table, std::to_string(index));
}

void TouristGuideManager::SetTouristGuideState(int index, int state) {
    const std::shared_ptr<JsonObject> table = Table().Get(LoadTable);
    // Changes the cached object itself, so the next read sees the state without loading again.
    table->Set(std::to_string(index), state);
    AccountDataManager::SetString(kTouritstGuideDataKey, MiniJsonExtensions::ToJson(*table), true);
}

} // namespace bingo
