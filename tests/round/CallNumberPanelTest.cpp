/*
 * Tests the board of 75 called numbers as the packaged round screen holds it. CreateBoard loads
 * the screen's template, instantiates only its right-hand branch under the UI root and starts it;
 * the tests then send bus messages and read the nodes back by path. A call has to be delivered by
 * the bus and then wait for a half-second timer before its number is marked and the title changes,
 * so tests run several frames first. Which view is shown is a shared static value, and a message
 * tells the board that it has changed.
 */
#include "data/player/KXSwapValue.h"
#include "framework/MessageManger.h"
#include "framework/ProjectMessage.h"
#include "framework/SchudleManger.h"
#include "framework/UIManager.h"
#include "platform/anim/AnimComponents.h"
#include "platform/core/World.h"
#include "platform/io/AppPaths.h"
#include "platform/testing/ScreenDrawing.h"
#include "platform/testing/TestDriver.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Template.h"
#include "platform/ui/Text.h"
#include "round/CallNumberPanelCtrl.h"
#include "round/RoundComponents.h"
#include "tests/round/RoundFixture.h"

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace bingo::test {
namespace {

constexpr const char* kRoundScreen = "Prefabs/UIPrefabs/GameMainUI";
// Prefix of the node paths used below. The scene canvas and the instantiated branch have to
// reproduce this path, or the lookups find nothing.
constexpr const char* kBoardPath = "Canvas/UIRoot/GameMainRight/CallNumberPanel";
// Label colour of a number that is not marked; a marked one is white.
const plat::Color kUnSelectGrey{0x87 / 255.0F, 0x87 / 255.0F, 0x87 / 255.0F, 1.0F};

// The board's side of the packaged round screen ("Content/GameMainRight" with the board) on the scene's
// canvas, so that the board is tested as the round screen holds it, without the cards' controllers.
class CallNumberPanelTest : public RoundFixture {
protected:
    CallNumberPanelTest() {
        plat::AppPaths::SetStreamingAssetsPath(BINGO_SOURCE_ASSETS);
        // Component types are registered before a template is instantiated, because CreateBoard
        // expects to find the controller on the nodes built from it.
        plat::anim::RegisterAnimComponents();
        RegisterRoundComponents();
        plat::ui::Canvas::CreateSceneCanvas();
    }

    // A new board, started.
    plat::Ref<CallNumberPanelCtrl> CreateBoard() {
        // Holds the templates whose nodes the pointer below refers to, so it has to live until the
        // branch is instantiated.
        const auto screens =
            plat::ui::Template::LoadPackaged(std::string(BINGO_SOURCE_ASSETS) + "/" + kRoundScreen);
        EXPECT_EQ(screens.size(), 1U);
        const plat::ui::TemplateNode* right = FindChild(screens.front()->root(), "Content");
        // A missing "Content" stays null and is reported by the check below instead of being
        // searched.
        right = right ? FindChild(*right, "GameMainRight") : nullptr;
        EXPECT_NE(right, nullptr);
        right_ = plat::ui::Template("GameMainRight", *right).Instantiate(UIManager::UIRoot());
        RunFrames(1);
        return right_->Find("CallNumberPanel")->GetComponent<CallNumberPanelCtrl>();
    }

    // Searches the direct children only and returns the first match, or null. The pointer refers
    // into the parent's own list and is good only while that template lives.
    static const plat::ui::TemplateNode* FindChild(const plat::ui::TemplateNode& parent,
                                                   const std::string& name) {
        for (const auto& child : parent.children) {
            if (child.name == name) {
                return &child;
            }
        }
        return nullptr;
    }

    // Only posts the call; the board receives it in the next frame that runs.
    static void Call(int number) { MessageManger::SendMessage(ProjectMessage::OnCallNumber, number); }

    [[nodiscard]] plat::Ref<plat::Node> Cell(int child) const {
        // Child 0 is the hidden cell template, so number n is simply child n.
        return ui_.Find(std::string(kBoardPath) + "/NumbersContaner")->GetChild(child);
    }

    [[nodiscard]] static plat::Ref<plat::ui::Text> Label(const plat::Ref<plat::Node>& cell) {
        return cell->Find("Text")->GetComponent<plat::ui::Text>();
    }

    // Reads the marks from the nodes themselves and checks on the way that the two signs agree: a
    // marked number has its ball enabled and a white label, an unmarked one has no ball and a grey
    // label.
    [[nodiscard]] std::set<int> MarkedNumbers() const {
        std::set<int> marked;
        for (int number = 1; number <= CallNumberPanelCtrl::kLastNumber; ++number) {
            const auto cell = Cell(number);
            const bool ball = cell->GetComponent<plat::ui::Image>()->enabled();
            const plat::Color colour = Label(cell)->color();
            EXPECT_EQ(ball, colour == plat::Color::white()) << number;
            if (ball) {
                marked.insert(number);
                // The ball of the number's column.
                const auto column =
                    ui_.Find(std::string(kBoardPath) + "/NumberCallBacks")->GetChild((number - 1) / 15);
                // Number 42 gives (42 - 1) / 15 = 2, the third ball. Without the subtraction, 15
                // would take the ball of the next column.
                EXPECT_EQ(cell->GetComponent<plat::ui::Image>()->sprite(),
                          column->GetComponent<plat::ui::Image>()->sprite())
                    << number;
            } else {
                EXPECT_EQ(colour, kUnSelectGrey) << number;
            }
        }
        return marked;
    }

    [[nodiscard]] std::vector<std::string> Title() const {
        std::vector<std::string> letters;
        for (int k = 0; k < 5; ++k) {
            letters.push_back(ui_.Text(std::string(kBoardPath) + "/TitleTexts/Title" + std::to_string(k)));
        }
        return letters;
    }

    // The branch instantiated last. A second CreateBoard replaces this handle but leaves the
    // earlier board in the scene.
    plat::Ref<plat::Node> right_;
    plat::ui::TestDriver ui_;
};

TEST_F(CallNumberPanelTest, BuildsTheNumbersInFiveColumnsFromTheTemplatesPlace) {
    const auto board = CreateBoard();
    const auto container = ui_.Find(std::string(kBoardPath) + "/NumbersContaner");

    // 75 numbers and the template cell.
    ASSERT_EQ(container->childCount(), 76);
    const auto prefab = container->GetChild(0);
    EXPECT_FALSE(prefab->activeSelf());
    const plat::Vector2 size = prefab->GetComponent<plat::ui::RectTransform>()->rect().size();
    const plat::Vector3 origin = prefab->localPosition();
    // Numbers at the column edges: 15 ends column 0 in row 14, 16 starts column 1 in row 0, 46
    // starts column 3 and 75 is the last cell of column 4.
    for (const int number : {1, 15, 16, 46, 75}) {
        SCOPED_TRACE(number);
        const auto cell = Cell(number);
        EXPECT_TRUE(cell->activeSelf());
        EXPECT_EQ(Label(cell)->text(), std::to_string(number));
        const int column = (number - 1) / 15;
        const int row = (number - 1) % 15;
        // The template's place is the top left cell; columns go right by its width and rows go
        // down by its height, hence the minus for y.
        EXPECT_EQ(cell->localPosition(),
                  (plat::Vector3{origin.x + size.x * static_cast<float>(column),
                                 origin.y - size.y * static_cast<float>(row), origin.z}));
    }
    EXPECT_EQ(Title(), (std::vector<std::string>{"B", "I", "N", "G", "O"}));
    EXPECT_EQ(MarkedNumbers(), std::set<int>{});
    EXPECT_EQ(CallNumberPanelCtrl::instance(), board);
    EXPECT_EQ(console_.Count(plat::LogType::Error), 0U);
}

TEST_F(CallNumberPanelTest, MarksACalledNumberHalfASecondAfterItsCall) {
    CreateBoard();
    Call(42);
    // Delivered in the first frame; 0.375 s later it is still unmarked.
    RunFrames(4);
    EXPECT_EQ(MarkedNumbers(), std::set<int>{});
    // The fifth frame brings the time since delivery to 4 * 0.125 = 0.5 s.
    RunFrames(1);
    EXPECT_EQ(MarkedNumbers(), std::set<int>{42});
    // The title place is the number modulo 5, not its column: 42 % 5 = 2 replaces the N.
    EXPECT_EQ(Title(), (std::vector<std::string>{"B", "I", "42", "G", "O"}));
}

TEST_F(CallNumberPanelTest, MarksAndTitlesByTheCallsAndResets) {
    using Action = std::function<void(CallNumberPanelCtrl&)>;
    // In each case the calls are sent and marked first, then the action runs on the board. The
    // result is read without another frame, so what the action does has to show at once.
    struct Case {
        const char* name;
        std::vector<int> calls;
        Action then;
        std::set<int> marked;
        std::vector<std::string> title;
        // Stands last with a default, so that only the case that turns title updates off has to
        // give it.
        bool isUpdateTitle = true;
    };
    const Action nothing = [](CallNumberPanelCtrl&) {};
    // Places in the title follow number % 5: 75 is in column 4 but lands on place 0, and 13
    // replaces 3 on place 3. A replaced number loses only its title place and stays marked on the
    // board.
    const std::vector<Case> cases{
        {"75 on the last cell of column 4", {75}, nothing, {75}, {"75", "I", "N", "G", "O"}},
        {"15 on the last cell of column 0", {15}, nothing, {15}, {"15", "I", "N", "G", "O"}},
        {"3 then 13 into child 3", {3, 13}, nothing, {3, 13}, {"B", "I", "N", "13", "O"}},
        {"10, 15 and 75 into child 0", {10, 15, 75}, nothing, {10, 15, 75}, {"75", "I", "N", "G", "O"}},
        {"title updates off", {3, 13}, nothing, {3, 13}, {"B", "I", "N", "G", "O"}, false},
        {"reset with an empty list",
         {5, 20},
         [](CallNumberPanelCtrl& board) { board.ResetPanel({}); },
         {},
         {"B", "I", "N", "G", "O"}},
        {"reset with the server's calls",
         {5},
         [](CallNumberPanelCtrl& board) {
             // The list replaces the earlier marks: 5 is cleared, 7 goes to place 7 % 5 = 2 and 61
             // to place 61 % 5 = 1.
             board.ResetPanel(std::vector<int>{7, 61});
         },
         {7, 61},
         {"B", "61", "7", "G", "O"}},
        {"76 and negatives change nothing",
         {},
         [](CallNumberPanelCtrl& board) {
             // One number past the last and one below the first; 0 has its own test because a cell
             // does exist for it.
             board.ChangePanelTextColor(76, true);
             board.ChangePanelTextColor(-1, true);
             board.UpdateTitle(-1);
         },
         {},
         {"B", "I", "N", "G", "O"}},
        {"unmarking a called number",
         {9},
         [](CallNumberPanelCtrl& board) { board.ChangePanelTextColor(9, false); },
         {},
         {"B", "I", "N", "G", "9"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const auto board = CreateBoard();
        board->isUpdateTitle = test.isUpdateTitle;
        for (const int number : test.calls) {
            Call(number);
        }
        // One frame delivers the calls and four more make up the half second, so the sixth is a
        // margin.
        RunFrames(6);
        // Unmarking takes the ball away but leaves the title alone, which is why the last case
        // still shows 9.
        test.then(*board);

        EXPECT_EQ(MarkedNumbers(), test.marked);
        EXPECT_EQ(Title(), test.title);
        // The board is removed before the next case, so that the fixed node paths lead to the new
        // board and a call reaches only that one.
        plat::World::Instance().Destroy(right_);
        RunFrames(1);
    }
    EXPECT_EQ(console_.Count(plat::LogType::Exception), 0U);
}

// Number 0 names the hidden cell template (child 0): neither a call, a mark nor a reset may touch it.
TEST_F(CallNumberPanelTest, ZeroLeavesTheTemplateAndTheTitleAlone) {
    const auto board = CreateBoard();
    const auto prefab = Cell(0);
    // Taken before the call, as the value the template's label must still have at the end.
    const plat::Color templateColour = Label(prefab)->color();

    // 0 % 5 = 0, so a zero let through would also replace the B of the title.
    Call(0);
    RunFrames(6);
    board->ChangePanelTextColor(0, true);
    board->ResetPanel(std::vector<int>{0});

    EXPECT_FALSE(prefab->activeSelf());
    EXPECT_FALSE(prefab->GetComponent<plat::ui::Image>()->enabled());
    EXPECT_EQ(Label(prefab)->color(), templateColour);
    EXPECT_EQ(Title(), (std::vector<std::string>{"B", "I", "N", "G", "O"}));
    EXPECT_EQ(MarkedNumbers(), std::set<int>{});
}

// A board destroyed while a call waits to be marked: no handle, no handler and no timer of it is left,
// and nothing of it runs later.
TEST_F(CallNumberPanelTest, ADestroyedBoardLeavesNothingBehind) {
    const auto board = CreateBoard();
    // The handle is taken while the board still exists, so that the cell's image can be read after
    // the destruction.
    const auto ball = Cell(5)->GetComponent<plat::ui::Image>();
    Call(5);
    RunFrames(1);
    // Shows that the call was delivered and its mark is still waiting; without this the test might
    // destroy an idle board and prove nothing.
    ASSERT_EQ(SchudleManger::instance().timerCount(), 1U);

    plat::World::Instance().Destroy(right_);
    // Eight frames are one second, twice the marking delay, so a timer left behind would have
    // fired by now.
    RunFrames(8);

    EXPECT_FALSE(CallNumberPanelCtrl::instance());
    EXPECT_EQ(SchudleManger::instance().timerCount(), 0U);
    EXPECT_EQ(MessageManger::instance().HandlerCount(ProjectMessage::OnCallNumber), 0U);
    EXPECT_EQ(MessageManger::instance().HandlerCount(ProjectMessage::GameInRightShowTypeChange), 0U);
    // The destroyed cell as it was left.
    EXPECT_FALSE(ball.shared()->enabled());
    EXPECT_EQ(console_.Count(plat::LogType::Exception), 0U);
}

TEST_F(CallNumberPanelTest, InstanceIsTheBoardCreatedLast) {
    const auto first = CreateBoard();
    // CreateBoard is about to replace right_, so the first branch needs a handle of its own to be
    // destroyed later.
    const auto firstRight = right_;
    const auto second = CreateBoard();
    EXPECT_EQ(CallNumberPanelCtrl::instance(), second);

    // The older board goes while the newer one is the instance; its end must not clear a handle
    // that is no longer its own.
    plat::World::Instance().Destroy(firstRight);
    RunFrames(1);
    EXPECT_EQ(CallNumberPanelCtrl::instance(), second);
}

// The right-hand view: the board shows for view 2 only, and its close button switches to the side panel.
TEST_F(CallNumberPanelTest, TheCloseButtonSwitchesTheRightHandViewToTheSidePanel) {
    // Set before the board is created, because the board takes its visibility from this value when
    // it starts.
    KXSwapValue::gameInRightShowType = KXSwapValue::kCalledNumbersView;
    const auto board = CreateBoard();
    ASSERT_TRUE(board->isActive());

    ASSERT_TRUE(ui_.Click(std::string(kBoardPath) + "/Close"));
    RunFrames(1);

    EXPECT_EQ(KXSwapValue::gameInRightShowType, KXSwapValue::kSidePanelView);
    EXPECT_FALSE(board->isActive());

    // Shows the board by hand while the shared value still says side panel, so that its button can
    // be tried in that state.
    board->SetIsActive(true);
    board->enableClose(false);
    // With closing disabled the button takes no click, and the view value is left as it was.
    EXPECT_FALSE(ui_.Click(std::string(kBoardPath) + "/Close"));
    board->enableClose(true);
    EXPECT_TRUE(ui_.Click(std::string(kBoardPath) + "/Close"));
    RunFrames(1);
    // The button works as a switch: pressed while the value says side panel, it goes back to the
    // called numbers.
    EXPECT_EQ(KXSwapValue::gameInRightShowType, KXSwapValue::kCalledNumbersView);
    EXPECT_TRUE(board->isActive());
}

TEST_F(CallNumberPanelTest, StartsHiddenWhileTheSidePanelIsShown) {
    KXSwapValue::gameInRightShowType = KXSwapValue::kSidePanelView;
    const auto board = CreateBoard();
    EXPECT_FALSE(board->isActive());

    // The message carries no value and the board reads the shared one, so that has to be set
    // first. The test also shows that a hidden board still receives messages.
    KXSwapValue::gameInRightShowType = KXSwapValue::kCalledNumbersView;
    MessageManger::SendMessage(ProjectMessage::GameInRightShowTypeChange);
    RunFrames(1);
    EXPECT_TRUE(board->isActive());
}

TEST_F(CallNumberPanelTest, DrawsItsColumnsTitleAndCalledNumbers) {
    KXSwapValue::gameInRightShowType = KXSwapValue::kCalledNumbersView;
    CreateBoard();
    // The numbers reach all five columns: 1 and 13 in column 0, 30 in 1, 38 in 2, 52 in 3 and 75
    // in 4. They include the first and the last cell of the grid.
    for (const int number : {1, 13, 30, 38, 52, 75}) {
        Call(number);
    }
    RunFrames(6);

    plat::test::ScreenDrawing screen;
    // Draws the whole screen to a picture file and returns what it found wrong; both lists have to
    // be empty.
    const auto findings = screen.DrawTo(plat::test::ScreenDrawing::PicturePath("CallNumberPanel"));
    EXPECT_EQ(findings.blankArt, std::vector<std::string>{});
    EXPECT_EQ(findings.textOutside, std::vector<std::string>{});
}

} // namespace
} // namespace bingo::test
