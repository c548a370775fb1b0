#pragma once

#include "framework/GameAsset.h"
#include "framework/SingleObject.h"
#include "platform/core/Node.h"
#include "platform/core/Ref.h"

#include <functional>

namespace bingo {

// Opens, stacks and closes the screens.
class UIManager : public SingleObject<UIManager> {
public:
    using OpenCallback = std::function<void(const plat::Ref<plat::Node>&)>;

    void OpenUI(const GameAsset& asset, const OpenCallback& callback = {},
                const plat::Ref<plat::Node>& parent = {}, bool isSpecilUI = false);
};

} // namespace bingo
