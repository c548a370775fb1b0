#pragma once

#include "framework/SingleObject.h"

namespace bingo {

// The back-key handler.
class GamePlayPosManager : public SingleObject<GamePlayPosManager> {
public:
    void Init();
};

} // namespace bingo
