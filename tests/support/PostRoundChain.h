#pragma once

#include "framework/UIManager.h"
#include "framework/UITypeDefine.h"
#include "platform/core/Node.h"
#include "platform/core/Ref.h"
#include "platform/testing/TestDriver.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace bingo::test {

// The path below root of its first descendant of the name, root's own name first; empty when none.
inline std::string FindPathBelow(const plat::Ref<plat::Node>& root, const std::string& name) {
    for (int i = 0; i < root->childCount(); ++i) {
        const auto child = root->GetChild(i);
        if (child->name() == name) {
            return root->name() + "/" + name;
        }
        if (const std::string below = FindPathBelow(child, name); !below.empty()) {
            return root->name() + "/" + below;
        }
    }
    return {};
}

// Plays the post-round chain as a player: each chain screen's Continue is tapped through the pointer as
// soon as it shows, once per showing, with a frame run between looks, until the waiting room is open or
// maxFrames frames have run. The screens in the order they were tapped, "GameReadingUI" last when reached.
inline std::vector<std::string> PlayPostRoundChain(plat::ui::TestDriver& ui,
                                                   const std::function<void()>& frame, int maxFrames) {
    std::vector<std::string> screens;
    // The screen each screen's Continue was tapped on, so that each showing is tapped once (a closed
    // screen's reference reads empty).
    std::map<std::string, plat::Ref<plat::Node>> tapped;
    for (int run = 0; run < maxFrames; ++run) {
        if (UIManager::instance().FindItem(UITypeDefine::GameReadingUI)) {
            screens.emplace_back("GameReadingUI");
            return screens;
        }
        for (const char* screen : {"SummaryUI", "PlayerLevelUpUI", "MapRewardUI", "SmallLevelUI"}) {
            const auto root = UIManager::UIRoot()->Find(screen);
            if (!root || tapped[screen]) {
                continue;
            }
            const std::string button = "Canvas/UIRoot/" + FindPathBelow(root, "ContinueButton");
            if (ui.IsActive(button) && ui.Click(button)) {
                tapped[screen] = root;
                screens.emplace_back(screen);
            }
        }
        frame();
    }
    return screens;
}

} // namespace bingo::test
