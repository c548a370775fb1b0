/*
 * Hands a stored template name to the screen manager, as a screen asset, when the component
 * starts.
 */
#include "app/ScreenOpener.h"

#include "framework/UIManager.h"
#include "framework/UITypeDefine.h"

#include <utility>

namespace bingo {

ScreenOpener::ScreenOpener(std::string templateName) : templateName_(std::move(templateName)) {}

void ScreenOpener::Start() {
    UIManager::instance().OpenUI(detail::ScreenAsset(templateName_.c_str()));
}

} // namespace bingo
