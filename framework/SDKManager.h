#pragma once

#include "framework/SingleObject.h"

namespace bingo {

// The bridge to the maker's device-services class on Android.
class SDKManager : public SingleObject<SDKManager> {
protected:
    void Awake() override;
};

} // namespace bingo
