/*
 * Loads the templates that ship with the game, puts them under the canvas's UI root and checks the
 * result as a whole picture. Each test loads a template, checks its sliced sprites, fills in texts
 * where needed, and then lets the opening animations run before drawing. A picture passes when the
 * drawing reports no blank art and no text outside its place, and the console holds no warning or
 * error.
 */
#include "platform/anim/AnimComponents.h"
#include "platform/io/AppPaths.h"
#include "platform/io/Resources.h"
#include "platform/ui/ComponentRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/platform/render/RenderFixture.h"

#include <string>
#include <utility>
#include <vector>

namespace plat::render::test {
namespace {

// Stands in for the game's controller of the quit prompt.
class QuitUICtrl : public Component {};

// The packaged templates drawn as the player sees them once their opening animations are over; the
// pictures go to the temporary folder for a look by eye.
class PackagedTemplatesTest : public RenderFixture {
protected:
    // The asset path has to be set before the first load, and the component types registered
    // before a template that names them is instantiated. The base fixture has already made the
    // canvas by then.
    PackagedTemplatesTest() {
        AppPaths::SetStreamingAssetsPath(BINGO_SOURCE_ASSETS);
        anim::RegisterAnimComponents();
        ui::ComponentRegistry::Register<QuitUICtrl>("QuitUICtrl");
    }

    // Gives an empty reference when the template can't be loaded, so callers assert on it before
    // they use the node.
    Ref<Node> ShowPackaged(const std::string& name) {
        const auto packaged = Resources::Load<ui::Template>("Prefabs/UIPrefabs/" + name);
        return packaged ? packaged->Instantiate(canvas->Find(ui::Canvas::kUIRootName)) : Ref<Node>{};
    }

    // A sliced image whose sprite has no border is drawn stretched, corners and all.
    static void ExpectSlicedSpritesHaveBorders(const Ref<Node>& shown) {
        for (const auto& image : shown->GetComponentsInChildren<ui::Image>(true)) {
            if (image->type() == ui::Image::Type::Sliced) {
                // The sprite is tested first, so a sliced image without one is reported by name
                // and its border is not read.
                EXPECT_TRUE(image->sprite() && !image->sprite()->border().IsZero()) << image->node()->name();
            }
        }
    }

    void ExpectDrawnWell(const std::string& pictureName) {
        // 40 frames of 0.05 s are 2 s of game time, meant to outlast the opening animations; a
        // longer animation needs more frames here.
        driver_.RunFrames(40, 0.05);
        const auto findings = screen.DrawTo(plat::test::ScreenDrawing::PicturePath(pictureName));
        // Comparing with an empty list, and not just asking whether it is empty, makes a failure
        // print the names found.
        EXPECT_EQ(findings.blankArt, std::vector<std::string>{});
        EXPECT_EQ(findings.textOutside, std::vector<std::string>{});
        EXPECT_EQ(console_.Count(LogType::Error), 0U);
        EXPECT_EQ(console_.Count(LogType::Warning), 0U);
    }
};

TEST_F(PackagedTemplatesTest, TheQuitPromptDrawsWell) {
    const Ref<Node> prompt = ShowPackaged("QuitUI");
    ASSERT_TRUE(prompt);
    ExpectSlicedSpritesHaveBorders(prompt);
    ExpectDrawnWell("QuitUI");
}

TEST_F(PackagedTemplatesTest, EachPanelOfTheSharedOverlayDrawsWell) {
    const std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>> panels{
        {"WaitTip", {{"WaitTip/Text", "Connecting..."}}},
        {"ErrorTip", {{"ErrorTip/Content/TipText", "The connection to the game server was lost."}}},
        {"NetDisconnect", {{"NetDisconnect/Content/TipInfo", "No network. Retry, or play offline?"}}},
    };
    for (const auto& [panel, texts] : panels) {
        SCOPED_TRACE(panel);
        // A fresh overlay for each round, so that no panel switched on earlier is still showing.
        const Ref<Node> overlay = ShowPackaged("TipManagerUI");
        ASSERT_TRUE(overlay);
        overlay->Find(panel)->SetActive(true);
        ExpectSlicedSpritesHaveBorders(overlay);
        for (const auto& [path, text] : texts) {
            // Sentences of a realistic length give the check for text outside its place something
            // to measure.
            overlay->Find(path)->GetComponent<ui::Text>()->SetText(text);
        }
        // The panel's name keeps the three pictures from overwriting one another.
        ExpectDrawnWell("TipManagerUI-" + panel);
        World::Instance().Destroy(overlay);
        driver_.RunFrames(1, 0.0);
    }
}

} // namespace
} // namespace plat::render::test
