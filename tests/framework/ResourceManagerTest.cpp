/*
 * Checks loading by folder and name against real files that each test writes into a temporary
 * folder, which the fixture makes the source of packaged assets. Text files, screen templates and
 * sprite sheets all go through the same loader, either returned directly or handed to a callback
 * before the call returns. Templates give a new node per load, while sprites come from a cache
 * that has to notice destroyed entries and can be cleared by name. The bundle mode flag and the
 * click counter are global, so the fixture resets them.
 */
#include "framework/ResourceManager.h"

#include "framework/AppConst.h"
#include "framework/GameAsset.h"
#include "platform/io/FileSystem.h"
#include "platform/io/TextAsset.h"
#include "platform/io/Texture.h"
#include "platform/testing/TestDriver.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComponentRegistry.h"
#include "tests/support/FrameworkFixture.h"
#include "tests/support/TemporaryDirectory.h"

#include <cstdint>
#include <string>
#include <vector>

namespace bingo::test {
namespace {

// The controller a screen template carries: it wires its close button when it is created.
class FixtureQuitCtrl : public plat::Component {
public:
    // Static, so that clicks can be counted without reaching for a particular copy; the fixture
    // sets it back to zero for each test.
    static inline int closes = 0;
    bool created = false;

protected:
    // The lookup goes through the child "Content" to the button on "Close", so the whole child
    // tree with its components has to exist before this callback runs.
    void Awake() override {
        created = true;
        node()->Find("Content/Close")->GetComponent<plat::ui::Button>()->onClick().AddListener([] {
            ++closes;
        });
    }
};

constexpr const char* kQuitTemplate = R"({
  "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
  "components": [{"type": "FixtureQuitCtrl"}],
  "children": [{"name": "Content", "children": [{"name": "Close", "components": [{"type": "Button"}]}]}]
})";

class ResourceManagerTest : public FrameworkFixture {
protected:
    ResourceManagerTest() {
        plat::AppPaths::SetStreamingAssetsPath(assets_.Path());
        // The template names its controller by text, so the type must be registered under that
        // same text before a template is loaded.
        plat::ui::ComponentRegistry::Register<FixtureQuitCtrl>("FixtureQuitCtrl");
        FixtureQuitCtrl::closes = 0;
    }
    // Bundle mode is switched off again for the tests that follow, and assets no longer in use are
    // unloaded so that a later test does not meet sprites from this folder.
    ~ResourceManagerTest() override {
        AppConst::BundleMode = false;
        plat::Resources::UnloadUnusedAssets();
    }

    // A failed assertion here leaves only this helper; the calling test goes on and then fails on
    // its own checks.
    void WriteAsset(const std::string& relativePath, std::string_view content) const {
        const auto file = assets_.Path() / relativePath;
        ASSERT_TRUE(plat::FileSystem::CreateDirectories(file.parent_path()).IsOk());
        ASSERT_TRUE(plat::FileSystem::WriteAtomically(file, content).IsOk());
    }

    // A 32 x 16 sheet "Items" with the sprites Coin and Gem.
    void WriteItemSheet(const std::string& folder) const {
        // Four bytes for each of the 32 x 16 pixels, all 0xFF, make 2048 bytes of opaque white.
        const plat::Texture picture("Items", 32, 16, std::vector<std::uint8_t>(32 * 16 * 4, 0xFF));
        const auto png = picture.EncodePng().value();
        WriteAsset(folder + "/Items.png", std::string(png.begin(), png.end()));
        WriteAsset(
            folder + "/Items.sheet.json",
            R"({"sprites": [{"name": "Coin", "rect": [0, 0, 16, 16]}, {"name": "Gem", "rect": [16, 0, 16, 16]}]})");
    }

    static ResourceManager& Loader() { return ResourceManager::instance(); }

    plat::test::TemporaryDirectory assets_;
};

TEST_F(ResourceManagerTest, FolderRuleFindsTheAsset) {
    WriteAsset("Folder/Sub/Item.txt", "in Sub");
    WriteAsset("Folder/Item.txt", "in Folder");
    WriteAsset("Item.txt", "at the top");
    struct Case {
        const char* abName;
        const char* assetName;
        const char* found; // nullptr: none
    };
    const Case cases[] = {
        {"Folder/Sub/Screen", "Item", "in Sub"}, // the text before the last "/"
        {"Folder/Sub/", "Item", "in Sub"},       // a trailing "/" names the folder itself
        {"Folder/Sub", "Item", "in Folder"},
        {"Sub", "Item", "at the top"}, // no "/": the empty folder, path "/Item"
        {"", "Item", nullptr},         // empty names give none
        {"Folder/Sub/", "", nullptr},
        {"Folder/Sub/", "Missing", nullptr},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(std::string(testCase.abName) + " | " + testCase.assetName);
        // The same name exists at three depths with different texts, so the text that comes back
        // tells which folder was searched.
        const auto asset = Loader().LoadAsset<plat::TextAsset>(testCase.abName, testCase.assetName);
        if (testCase.found == nullptr) {
            EXPECT_FALSE(asset);
        } else {
            ASSERT_TRUE(asset);
            EXPECT_EQ(asset->text(), testCase.found);
        }
    }
}

TEST_F(ResourceManagerTest, ScreenTemplateGivesAFreshWiredCopyEachTime) {
    WriteAsset("Prefabs/UIPrefabs/QuitUI.template.json", kQuitTemplate);
    const GameAsset quitUI{"Prefabs/UIPrefabs/QuitUI", "QuitUI"};

    const auto first = Loader().LoadAsset<plat::Node>(quitUI);
    const auto second = Loader().LoadAsset<plat::Node>(quitUI);
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    // A shared node would let one screen's changes show up in the next, so two loads must give
    // different nodes.
    EXPECT_NE(first, second);
    EXPECT_EQ(first->name(), "QuitUI");
    EXPECT_EQ(second->name(), "QuitUI");
    EXPECT_TRUE(first->GetComponent<FixtureQuitCtrl>()->created)
        << "its creation callback ran before the load returned";

    plat::ui::TestDriver driver(first);
    // The click reaches the listener that the controller added during the load; no further set-up
    // took place in between.
    EXPECT_TRUE(driver.ClickDirect("Content/Close"));
    EXPECT_EQ(FixtureQuitCtrl::closes, 1);
}

TEST_F(ResourceManagerTest, CallbackLoadsAnswerBeforeReturningEvenWithoutAnAsset) {
    WriteAsset("GameData/KXConfig.json", "{}");
    struct Case {
        const char* description;
        std::optional<GameAsset> asset;
        bool found;
    };
    const Case cases[] = {
        {"present", GameAsset{"GameData/", "KXConfig"}, true},
        {"missing", GameAsset{"GameData/", "Nothing"}, false},
        {"empty bundle name", GameAsset{"", "KXConfig"}, false},
        {"empty asset name", GameAsset{"GameData/", ""}, false},
        {"no asset at all", std::nullopt, false},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.description);
        int answers = 0;
        bool found = false;
        // Counting the answers shows that the callback runs exactly once, also when there is
        // nothing to deliver. No frame is run before the check, so a late answer would count as
        // none.
        Loader().LoadAsset<plat::TextAsset>(testCase.asset, [&](const plat::Ref<plat::TextAsset>& asset) {
            ++answers;
            found = static_cast<bool>(asset);
        });
        EXPECT_EQ(answers, 1);
        EXPECT_EQ(found, testCase.found);
    }

    bool special = false;
    Loader().LoadSpecilAsset<plat::TextAsset>(
        "GameData/", "KXConfig",
        [&](const plat::Ref<plat::TextAsset>& asset) { special = static_cast<bool>(asset); });
    EXPECT_TRUE(special);
}

TEST_F(ResourceManagerTest, KeyTextIgnoresLetterCaseButEqualsDoesNot) {
    const GameAsset upper{"Prefabs/UIPrefabs/QuitUI", "QuitUI"};
    const GameAsset lower{"prefabs/uiprefabs/quitui", "quitui"};
    // The key is folder and name joined without a separator, then put in lower case. Two assets
    // can therefore share a key and still be unequal, since Equals compares the letters as they
    // are.
    EXPECT_EQ(upper.ToString(), "prefabs/uiprefabs/quituiquitui");
    EXPECT_EQ(upper.ToString(), lower.ToString());
    EXPECT_FALSE(upper.Equals(lower));
    EXPECT_TRUE(upper.Equals(GameAsset{"Prefabs/UIPrefabs/QuitUI", "QuitUI"}));
}

TEST_F(ResourceManagerTest, SheetSpritesAreCachedAndReadAgainOnceDestroyed) {
    WriteItemSheet("Sprite/AtlasSprite");

    // For a sprite, the part of the name before "/" is the sheet and the part after it the sprite
    // inside, so an unknown sprite gives none although the sheet exists.
    const auto gem = Loader().LoadAsset<plat::Sprite>("Sprite/AtlasSprite/", "Items/Gem");
    ASSERT_TRUE(gem);
    EXPECT_EQ(gem->name(), "Gem");
    EXPECT_EQ(gem->rect(), (plat::PixelRect{16, 0, 16, 16}));
    EXPECT_FALSE(Loader().LoadAsset<plat::Sprite>("Sprite/AtlasSprite/", "Items/Star"));

    const auto coin = Loader().LoadMulitSprite("Sprite/AtlasSprite/", "Items", "Coin");
    ASSERT_TRUE(coin);
    EXPECT_EQ(coin->name(), "Coin");
    EXPECT_EQ(Loader().LoadMulitSprite("Sprite/AtlasSprite/", "Items", "Coin"), coin) << "a cache hit";

    // The cache still has an entry for this sprite after it is destroyed. The next load must see
    // that the entry is dead and read the sheet again instead of handing it out.
    plat::World::Instance().DestroyImmediate(plat::Ref<plat::Object>(coin));
    const auto reloaded = Loader().LoadMulitSprite("Sprite/AtlasSprite/", "Items", "Coin");
    ASSERT_TRUE(reloaded);
    EXPECT_NE(reloaded, coin);

    EXPECT_FALSE(Loader().LoadMulitSprite("Sprite/AtlasSprite/", "Items", ""));
    EXPECT_FALSE(Loader().LoadMulitSprite("Sprite/AtlasSprite/", "", "Coin"));
    EXPECT_FALSE(Loader().LoadMulitSprite("Sprite/AtlasSprite/", "Items", "Star"));

    // The first element was destroyed above, so the search also has to get past a dead entry to
    // reach Gem. Names are compared with their letter case.
    const std::vector<plat::Ref<plat::Sprite>> sprites{coin, gem};
    EXPECT_EQ(ResourceManager::GetSpriteByName(sprites, "Gem"), gem);
    EXPECT_FALSE(ResourceManager::GetSpriteByName(sprites, "gem"));
}

TEST_F(ResourceManagerTest, ClearingTheSpriteCacheLetsUnusedSpritesGo) {
    WriteItemSheet("Sprite/AtlasSprite");
    // Just the id is kept, so the test holds no reference of its own to the sprite while the cache
    // is being cleared.
    const auto firstId = Loader().LoadMulitSprite("Sprite/AtlasSprite/", "Items", "Coin")->instanceId();

    Loader().ClearnLoadSprites("Sprite/AtlasSprite/", "Items", ""); // no sprite named: nothing happens
    EXPECT_EQ(Loader().LoadMulitSprite("Sprite/AtlasSprite/", "Items", "Coin")->instanceId(), firstId);

    Loader().ClearnLoadSprites("Sprite/AtlasSprite/", "Items", "Coin");
    // A new id means the sprite was built again and not taken from the cache.
    EXPECT_NE(Loader().LoadMulitSprite("Sprite/AtlasSprite/", "Items", "Coin")->instanceId(), firstId);
}

TEST_F(ResourceManagerTest, BundleModeIsReportedOnceAndLoadsStayPackaged) {
    WriteAsset("GameData/KXConfig.json", "{}");
    AppConst::BundleMode = true;
    // Bundle mode changes nothing about where the asset comes from. Loading twice shows that the
    // warning is given once and not per load.
    EXPECT_TRUE(Loader().LoadAsset<plat::TextAsset>("GameData/", "KXConfig"));
    EXPECT_TRUE(Loader().LoadAsset<plat::TextAsset>("GameData/", "KXConfig"));
    EXPECT_EQ(console_.Count(plat::LogType::Warning), 1U);
    EXPECT_TRUE(console_.Contains(plat::LogType::Warning, "BundleMode"));

    bool initialised = false;
    // The callback has to run before Initialize returns, since no frame is run before the check.
    Loader().Initialize("StreamingAssets", [&] { initialised = true; });
    EXPECT_TRUE(initialised);
}

} // namespace
} // namespace bingo::test
