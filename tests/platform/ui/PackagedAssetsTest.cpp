/*
 * Loads the assets the program ships with, not files written by the test, and checks that the
 * common sprite sheet and the quit prompt fit the code. The fixture points the asset path at them
 * and registers the component types first, since building a prompt from its template looks types
 * up by name.
 */
#include "platform/anim/AnimComponents.h"
#include "platform/io/AppPaths.h"
#include "platform/io/Resources.h"
#include "platform/io/Sprite.h"
#include "platform/testing/TestDriver.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ComponentRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Template.h"
#include "tests/platform/ui/UiFixture.h"

namespace plat::ui::test {
namespace {

// Stands in for the game's controller of the quit prompt.
class QuitUICtrl : public Component {};

class PackagedAssetsTest : public UiFixture {
protected:
    PackagedAssetsTest() {
        AppPaths::SetStreamingAssetsPath(BINGO_SOURCE_ASSETS);
        anim::RegisterAnimComponents();
        // The name must match the one in the template, or the copy could not carry this component.
        ComponentRegistry::Register<QuitUICtrl>("QuitUICtrl");
    }
};

TEST_F(PackagedAssetsTest, CommonSheetHoldsTheUiSprites) {
    const auto sprites = Resources::LoadAll<Sprite>("Sprite/AtlasSprite/Common");
    std::vector<std::string> names;
    for (const auto& sprite : sprites) {
        names.push_back(sprite->name());
    }
    // The sprites come in a fixed order, so reordering the sheet fails here as well.
    EXPECT_EQ(names, (std::vector<std::string>{"Panel", "ButtonGreen", "ButtonRed", "Close", "Spinner"}));
}

TEST_F(PackagedAssetsTest, QuitPromptCopiesUnderTheUiRoot) {
    const auto canvas = Canvas::CreateSceneCanvas();
    const auto quit = Resources::Load<Template>("Prefabs/UIPrefabs/QuitUI");
    ASSERT_TRUE(quit);
    const auto copy = quit->Instantiate(canvas->Find(Canvas::kUIRootName));
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->GetComponent<QuitUICtrl>());
    EXPECT_EQ(console.Count(LogType::Error), 0U);

    TestDriver driver;
    // The paths start at the canvas and use the template's own name for the copy.
    EXPECT_TRUE(driver.Click("Canvas/UIRoot/QuitUI/Content/Yes"));
    EXPECT_TRUE(driver.Click("Canvas/UIRoot/QuitUI/Content/No"));
    EXPECT_EQ(driver.Text("Canvas/UIRoot/QuitUI/Content/No/Label"), "No");
    EXPECT_EQ(copy->Find("Content/Yes")->GetComponent<Image>()->sprite()->name(), "ButtonRed");
    // The prompt has to fill the UI root, which has the design size.
    ExpectNear(copy->GetComponent<RectTransform>()->rect().size(), Canvas::kDesignSize);
}

} // namespace
} // namespace plat::ui::test
