/*
 * Stores the new state before posting the message, so a listener reading gameState() gets the new
 * one while the message carries the previous.
 */
#include "data/player/KXSwapValue.h"

#include "framework/MessageManger.h"
#include "framework/ProjectMessage.h"

namespace bingo {

GameState KXSwapValue::gameState() {
    return gameState_;
}

void KXSwapValue::gameState(GameState state) {
    if (state == gameState_) {
        return;
    }
    const GameState previous = gameState_;
    gameState_ = state;
    MessageManger::SendMessage(ProjectMessage::OnGameMainStateChange, previous);
}

} // namespace bingo
