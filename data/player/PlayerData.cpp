#include "data/player/PlayerData.h"

#include "data/player/AccountBoundInstance.h"
#include "data/player/AccountJsonDocument.h"
#include "framework/SampleDataKey.h"

namespace bingo {
namespace {

AccountBoundInstance<PlayerData>& Instance() {
    static AccountBoundInstance<PlayerData> instance("PlayerData",
                                                     AccountBoundInstance<PlayerData>::OnAccountClose::Keep);
    return instance;
}

} // namespace

std::shared_ptr<PlayerData> PlayerData::i() {
    return Instance().Get([] { return AccountJsonDocument::Load<PlayerData>(SampleDataKey::playerDatakey); });
}

void PlayerData::Save(bool writeDisk) {
    const std::shared_ptr<PlayerData>& kept = Instance().Kept();
    if (!kept) {
        return;
    }
    ++kept->version;
    AccountJsonDocument::Store(SampleDataKey::playerDatakey, *kept, writeDisk);
}

void PlayerData::Destroy(bool writeDisk) {
    Save(writeDisk);
    Instance().Drop();
}

void PlayerData::ReInit(std::string_view text) {
    if (std::shared_ptr<PlayerData> decoded = DecodeJson(text)) {
        Instance().Keep(std::move(decoded));
    }
}

std::string PlayerData::ToJson() {
    return AccountJsonDocument::Encode(*i());
}

std::shared_ptr<PlayerData> PlayerData::DecodeJson(std::string_view text) {
    return AccountJsonDocument::Decode<PlayerData>(text);
}

} // namespace bingo
