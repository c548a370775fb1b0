#pragma once

#include "framework/SingleObject.h"

namespace bingo {

// The store purchases facade. This platform has no store yet: Init only notes that once per process.
// Main thread only.
class StoreInAppPurchManager : public SingleObject<StoreInAppPurchManager> {
public:
    // Connects the store; the lobby calls it on every opening.
    void Init();

private:
    bool logged_ = false;
};

} // namespace bingo
