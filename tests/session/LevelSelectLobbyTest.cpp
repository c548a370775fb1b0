#include "LoginTestSupport.h"
#include "platform/testing/ScreenDrawing.h"
#include "session/LevelItemPrefabCtrl.h"
#include "session/LevelSelectCtrl.h"
#include "toolkit/DynamicScrollRect.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace bingo::test {
namespace {

using LevelSelectLobbyTest = LoginFixture;

const std::string kCarouselInLobby = std::string(kLobby) + "/Content/LevelSelect";
constexpr const char* kAccept = "Canvas/UIRoot/WelcomeUI/Content/Accept";

// The carousel inside the packaged lobby of a first offline start, the privacy dialog accepted: its
// references reach its own nodes, every card copy carries its controller, and it is drawn for a person to
// look at.
TEST_F(LevelSelectLobbyTest, TheLobbyOpensItsCarouselAtTheStartWithEveryCardBound) {
    Launch();
    Pump(kFrameSeconds);
    ASSERT_TRUE(ui_.Click(kOfflineToggle));
    ASSERT_TRUE(PumpUntil([this] { return LobbyOpen(); }, kLobbyLimitSeconds));
    Pump(kFrameSeconds);
    ASSERT_TRUE(ui_.Click(kAccept));
    Pump(1.0);

    const auto list = ui_.Get<DynamicScrollRect>(kCarouselInLobby + "/LevelList");
    const auto content = ui_.Find(kCarouselInLobby + "/LevelList/Viewport/LevelListContent");
    EXPECT_EQ(list->scrollRect()->content()->node(), content);
    ASSERT_EQ(static_cast<int>(list->itemList().size()), list->itemShowCount());
    for (const DymicScrollItem& item : list->itemList()) {
        EXPECT_TRUE(item.obj->GetComponent<LevelItemPrefabCtrl>());
        EXPECT_EQ(item.obj->parent(), content);
    }
    EXPECT_EQ(ui_.Get<LevelSelectCtrl>(kCarouselInLobby)->GetNowLevelIndex(), 0);
    EXPECT_FALSE(console_.Contains(plat::LogType::Error, "LevelSelect"));
    EXPECT_FALSE(console_.Contains(plat::LogType::Error, "LevelItemPrefab"));

    plat::test::ScreenDrawing drawing;
    const auto findings = drawing.DrawTo(plat::test::ScreenDrawing::PicturePath("DaTingUICarousel"));
    EXPECT_EQ(findings.blankArt, std::vector<std::string>{});
    EXPECT_EQ(findings.textOutside, std::vector<std::string>{});
}

} // namespace
} // namespace bingo::test
