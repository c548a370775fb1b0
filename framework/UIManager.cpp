#include "framework/UIManager.h"

#include "framework/Util.h"

namespace bingo {

void UIManager::OpenUI(const GameAsset& asset, const OpenCallback& /*callback*/,
                       const plat::Ref<plat::Node>& /*parent*/, bool /*isSpecilUI*/) {
    Util::Log("UIManager: screens are not loaded yet; asked for " + asset.ToString());
}

} // namespace bingo
