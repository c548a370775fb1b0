#pragma once

#include "framework/SingleObject.h"
#include "services/IAdsStrategy.h"

#include <memory>

namespace bingo {

// The ad facade: picks one strategy by store channel at start-up.
class AdsSuperManager : public SingleObject<AdsSuperManager> {
public:
    // Chooses and initialises the strategy; runs once per process.
    void Init();
    // Puts the strategy in place of the one Init chose (tests script one), initialised; Init then keeps it.
    void UseStrategy(std::unique_ptr<IAdsStrategy> strategy);

    [[nodiscard]] bool InterAdIsLoad() const;
    [[nodiscard]] bool VideoAdIsLoadOk() const;

    [[nodiscard]] bool hasStrategy() const { return m_IAdsStrategy != nullptr; }
    // Forces the idle strategy; a build setting.
    bool closeAds = false;

private:
    std::unique_ptr<IAdsStrategy> m_IAdsStrategy;
};

} // namespace bingo
