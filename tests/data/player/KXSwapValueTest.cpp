/*
 * Checks that setting a new game state posts the state it replaces on the message bus, and that
 * setting the same state again posts nothing. The fixture subscribes a listener before each test;
 * the state itself changes at once, while the listener hears of it only after a frame has run.
 */
#include "data/player/KXSwapValue.h"

#include "data/common/GameState.h"
#include "framework/MessageManger.h"
#include "framework/ProjectMessage.h"
#include "platform/core/Component.h"
#include "platform/core/World.h"
#include "tests/data/player/PlayerDocumentsFixture.h"

#include <any>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace bingo::test {
namespace {

using ::testing::ElementsAre;

// Records the previous states that bus message 103 carries.
class StateListener : public plat::Component {
public:
    void OnStateChange(int /*id*/, const std::any& message) {
        // The cast needs the payload to be exactly a GameState and throws for any other type.
        previous.push_back(std::any_cast<GameState>(message));
    }

    std::vector<GameState> previous;
};

class KXSwapValueTest : public PlayerDocumentsFixture {
protected:
    KXSwapValueTest()
        : listener_(plat::World::Instance().CreateNode("listener")->AddComponent<StateListener>()) {
        MessageManger::instance().AddEvent(
            ProjectMessage::OnGameMainStateChange,
            MessageManger::Handler::Bind<&StateListener::OnStateChange>(listener_));
    }

    plat::Ref<StateListener> listener_;
};

TEST_F(KXSwapValueTest, AChangeOfStateIsPostedWithThePreviousState) {
    EXPECT_EQ(KXSwapValue::gameState(), GameState::None);
    KXSwapValue::gameState(GameState::Playing);
    KXSwapValue::gameState(GameState::GameOver);
    EXPECT_EQ(KXSwapValue::gameState(), GameState::GameOver);
    EXPECT_TRUE(listener_->previous.empty()) << "the bus delivers on the next frame";
    RunFrames(1);
    // Both changes arrive in one frame, in order: None was replaced by Playing, then Playing by
    // GameOver.
    EXPECT_THAT(listener_->previous, ElementsAre(GameState::None, GameState::Playing));
}

TEST_F(KXSwapValueTest, SettingTheCurrentStatePostsNothing) {
    KXSwapValue::gameState(GameState::Init);
    RunFrames(1);
    // The first change to Init may have posted a message, so it is delivered and dropped before
    // the repeat is tested.
    listener_->previous.clear();
    KXSwapValue::gameState(GameState::Init);
    RunFrames(1);
    EXPECT_TRUE(listener_->previous.empty());
}

} // namespace
} // namespace bingo::test
