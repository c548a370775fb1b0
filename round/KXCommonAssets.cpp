/*
 * Turns item kinds, names, levels and indexes into sprite, prefab and sound lookups. Pictures that
 * share one atlas folder go through AtlasSprite, while album cards, level backgrounds and effect
 * templates ask ResourceManager directly because they use other bundles. Sound names get their
 * folder in SoundPath before SoundManager plays them. Nothing is cached here, so each call makes
 * its own request.
 */
#include "data/config/KXConst.h"
#include "framework/ResourceManager.h"
#include "framework/Util.h"
#include "round/KXCommonFunction.h"
#include "toolkit/SoundManager.h"
#include "toolkit/SoundType.h"
#include "toolkit/base/EnumNames.h"

#include <string>

namespace bingo {
namespace {

// The range and the column width belong together: 75 numbers in columns of 15 give five columns,
// one for each letter of numberPrefix.
constexpr int kNumbersPerColumn = 15;
constexpr int kLowestNumber = 1;
constexpr int kHighestNumber = 75;

// A sprite of the atlas in the shared atlas folder.
plat::Ref<plat::Sprite> AtlasSprite(std::string_view atlas, std::string_view sprite) {
    return ResourceManager::instance().LoadMulitSprite(KXConst::atlasBundleName, atlas, sprite);
}

std::string SoundPath(std::string_view name) {
    return std::string(SoundManager::kSoundFolder) + std::string(name);
}

} // namespace

// The kind's text is also the sprite's name, so renaming a kind means renaming its picture too.
plat::Ref<plat::Sprite> KXCommonFunction::LoadSpriteByType(ItemType type) {
    return AtlasSprite("ItemTypes", EnumToText(type));
}

// A text that names no kind stops here with an empty reference, so no sprite is requested for it.
plat::Ref<plat::Sprite> KXCommonFunction::LoadSpriteByType(std::string_view typeName) {
    const auto type = EnumFromName<ItemType>(typeName);
    return type ? LoadSpriteByType(*type) : plat::Ref<plat::Sprite>();
}

plat::Ref<plat::Sprite> KXCommonFunction::LoadLocalHeadPic(std::string_view index) {
    return AtlasSprite("HeadPic", index);
}

plat::Ref<plat::Sprite> KXCommonFunction::LoadHeadPicBox(std::string_view frameName) {
    return AtlasSprite("HeadPicBox", frameName);
}

plat::Ref<plat::Sprite> KXCommonFunction::LoadDaudSpriteByName(std::string_view daudName) {
    return AtlasSprite("DaudsIcon", daudName);
}

plat::Ref<plat::Sprite> KXCommonFunction::LoadPlazzIconSprite(int level) {
    return AtlasSprite("PlazzIcon", std::to_string(level));
}

plat::Ref<plat::Sprite> KXCommonFunction::LoadCardItemColorSprite(int colorIndex) {
    return AtlasSprite("CardItemColors", std::to_string(colorIndex));
}

plat::Ref<plat::Sprite> KXCommonFunction::LoadCardBoxColorSprite(int colorIndex) {
    return AtlasSprite("CardBoxColors", std::to_string(colorIndex));
}

plat::Ref<plat::Sprite> KXCommonFunction::LoadCardCollectLevelSprite(int level) {
    return AtlasSprite("CardCollectLevelIcon", std::to_string(level));
}

plat::Ref<plat::Sprite> KXCommonFunction::LoadReadingLevelName(int level) {
    return AtlasSprite("ReadingLevelName", std::to_string(level));
}

// The index counts from 0 but the sprites from 1: level 2 with index 0 asks for sprite "1" on
// sheet "c2".
plat::Ref<plat::Sprite> KXCommonFunction::LoadCardCoollectCardSprite(int level, int index) {
    return ResourceManager::instance().LoadMulitSprite(KXConst::cardsSpriteIcon, "c" + std::to_string(level),
                                                       std::to_string(index + 1));
}

plat::Ref<plat::Sprite> KXCommonFunction::LoadGameLevelBG(int level) {
    return ResourceManager::instance().LoadAsset<plat::Sprite>(KXConst::gameLevelBGSprite,
                                                               std::to_string(level));
}

plat::Ref<plat::Node> KXCommonFunction::LoadToolsAniPrefab(ItemType type) {
    return ResourceManager::instance().LoadAsset<plat::Node>(KXConst::toolsAniPrefab, EnumToText(type));
}

void KXCommonFunction::PlaySound(std::string_view name) {
    SoundManager::instance().PlaySound(SoundPath(name));
}

// Starting and stopping share this call, so the path is built from the name in both cases.
void KXCommonFunction::PlayMusic(std::string_view name, bool isStop) {
    SoundManager::instance().PlaySound(SoundPath(name), true, isStop);
}

void KXCommonFunction::PlayCallNumberSound(int number) {
    // Keeps the letter index below within 0 to 4. Without it 76 would give index 5, past the last
    // letter, and 0 would ask for a voice "b0".
    if (number < kLowestNumber || number > kHighestNumber) {
        Util::LogWarning("PlayCallNumberSound: no voice for the number " + std::to_string(number));
        return;
    }
    // Subtracting 1 keeps the last number of a column in that column: 15 gives 14 / 15 = 0, "b",
    // while 16 gives 1, "i", and 75 gives 4, "o".
    const char letter = numberPrefix[static_cast<std::size_t>((number - 1) / kNumbersPerColumn)];
    PlaySound("numbers/" + std::string(1, letter) + std::to_string(number));
}

void KXCommonFunction::PlayClickSound() {
    PlaySound(SoundType::click);
}

void KXCommonFunction::PlayUIOpenSound() {
    PlaySound(SoundType::menu_open);
}

void KXCommonFunction::PlayUICloseSound() {
    PlaySound(SoundType::menu_close);
}

} // namespace bingo
