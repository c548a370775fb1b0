/*
 * Checks how a prefab path is split into a bundle and an asset, and how a PrefabBase component
 * turns such a path into a child node. The split cases are a table and need no game. The other
 * tests run in a headless game whose streaming assets folder is a temporary directory with one
 * packaged template. Their holders are built from JSON templates too, so the path is already set
 * when creation loads the instance.
 */
#include "toolkit/PrefabBase.h"

#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/io/AppPaths.h"
#include "platform/io/FileSystem.h"
#include "platform/io/Resources.h"
#include "platform/ui/Template.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/TemporaryDirectory.h"
#include "toolkit/PrefabChild.h"
#include "toolkit/ToolkitComponents.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace bingo {
namespace {

using plat::Node;
using plat::Ref;
using Path = PrefabBase::PrefabPath;

// An empty expected value means that the path cannot be split. Without a slash there is no folder
// to serve as the bundle, but a single bundle can still use the whole path.
struct SplitCase {
    const char* name;
    const char* path;
    bool isSingleBundle;
    std::optional<Path> expected;
};

class PrefabBaseSplitTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(PrefabBaseSplitTest, SplitsThePathIntoBundleAndAsset) {
    EXPECT_EQ(PrefabBase::SplitPrefabPath(GetParam().path, GetParam().isSingleBundle), GetParam().expected);
}

// The split is at the last slash, which stays with the bundle: "Prefabs/Items/Badge" gives
// "Prefabs/Items/" and "Badge". A single bundle takes the full path instead. GoogleTest builds the
// test names from the name field, so it must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Paths, PrefabBaseSplitTest,
    ::testing::Values(
        SplitCase{"Folder", "Prefabs/Items/Badge", false, Path{"Prefabs/Items/", "Badge"}},
        SplitCase{"SingleBundle", "Prefabs/Items/Badge", true, Path{"Prefabs/Items/Badge", "Badge"}},
        SplitCase{"Backslashes", R"(Prefabs\Items\Badge)", false, Path{"Prefabs/Items/", "Badge"}},
        SplitCase{"BackslashesSingleBundle", R"(Prefabs\Badge)", true, Path{"Prefabs/Badge", "Badge"}},
        SplitCase{"NoSlash", "Badge", false, std::nullopt},
        SplitCase{"NoSlashSingleBundle", "Badge", true, Path{"Badge", "Badge"}}),
    [](const ::testing::TestParamInfo<SplitCase>& caseInfo) { return std::string(caseInfo.param.name); });

// A packaged item template "Prefabs/Items/Badge" placed at (30, 40) in its parent.
class PrefabBaseTest : public test::HeadlessGame {
protected:
    PrefabBaseTest() {
        RegisterToolkitComponents();
        plat::AppPaths::SetStreamingAssetsPath(assets_.Path());
        // Holders name this file as "Prefabs/Items/Badge", without the assets folder or the
        // ".template.json" ending.
        const auto file = assets_.Path() / "Prefabs/Items/Badge.template.json";
        EXPECT_TRUE(plat::FileSystem::CreateDirectories(file.parent_path()).IsOk());
        // EXPECT is used because ASSERT macros return from the function, which a constructor does
        // not allow.
        EXPECT_TRUE(
            plat::FileSystem::WriteAtomically(file, R"({"name": "Badge", "rect": {"sizeDelta": [40, 40],
            "anchoredPosition": [30, 40]}, "components": [{"type": "Image"}]})")
                .IsOk());
    }
    // Runs before assets_ is destroyed, because a destructor's body comes before its members.
    ~PrefabBaseTest() override { plat::Resources::UnloadUnusedAssets(); }

    // A holder copied from a template, so that it makes its instance when it is created.
    static Ref<PrefabBase> MakeHolder(const std::string& path, bool isSingleBundle) {
        // The path is pasted into the JSON unescaped, so a caller must double its backslashes.
        const std::string text =
            R"({"rect": {"anchoredPosition": [500, 0]}, "components": [{"type": "PrefabBase",
            "properties": {"_prefabsPath": ")" +
            path + R"(", "isSingleBundle": )" + (isSingleBundle ? "true" : "false") + "}}]}";
        return plat::ui::Template::FromJson(text, "Holder")->Instantiate()->GetComponent<PrefabBase>();
    }

    plat::test::TemporaryDirectory assets_;
};

TEST_F(PrefabBaseTest, CreationLoadsTheTemplateAsItsChildInPlace) {
    for (const bool isSingleBundle : {false, true}) {
        SCOPED_TRACE(isSingleBundle);
        const auto holder = MakeHolder(R"(Prefabs\\Items\\Badge)", isSingleBundle);
        ASSERT_TRUE(holder->prefabInstance);
        EXPECT_EQ(holder->prefabInstance->name(), "Badge");
        EXPECT_EQ(holder->prefabInstance->parent(), holder->node());
        // The position is the one in the item template; the holder's own offset of 500 must not
        // show up in it.
        EXPECT_EQ(holder->prefabInstance->localPosition(), (plat::Vector3{30.0F, 40.0F, 0.0F}));
    }
}

TEST_F(PrefabBaseTest, InstancingAgainReplacesTheCopyAtOnce) {
    const auto holder = MakeHolder("Prefabs/Items/Badge", false);
    const Ref<Node> first = holder->prefabInstance;
    holder->InstancePrefabs();

    // A Ref to a destroyed node tests as false. No frame runs before this check, so the old copy
    // must go during the call itself.
    EXPECT_FALSE(first) << "destroyed";
    ASSERT_TRUE(holder->prefabInstance);
    EXPECT_NE(holder->prefabInstance, first);
    EXPECT_EQ(holder->node()->childCount(), 1);
}

TEST_F(PrefabBaseTest, PathThatLoadsNothingLeavesNoCopy) {
    // Three ways to fail: an empty path, a folder without such a template, and a path without a
    // slash, which cannot be split here.
    for (const char* path : {"", "Prefabs/Items/Missing", "Badge"}) {
        SCOPED_TRACE(path);
        const auto holder = MakeHolder("Prefabs/Items/Badge", false);
        const Ref<Node> first = holder->prefabInstance;
        holder->SetPrefabsPath(path);
        holder->InstancePrefabs();

        EXPECT_FALSE(first) << "destroyed";
        EXPECT_FALSE(holder->prefabInstance);
        EXPECT_EQ(holder->node()->childCount(), 0);
    }
}

TEST_F(PrefabBaseTest, WithoutInstanceAwakeCreationLoadsNothing) {
    const Ref<Node> copy =
        plat::ui::Template::FromJson(R"({"components": [{"type": "PrefabBase", "properties":
        {"_prefabsPath": "Prefabs/Items/Badge", "isInstanceAwake": false}}, {"type": "PrefabChild"}]})",
                                     "Holder")
            ->Instantiate();
    const auto holder = copy->GetComponent<PrefabBase>();
    EXPECT_FALSE(holder->prefabInstance);
    // The path is still kept when loading is switched off.
    EXPECT_EQ(holder->prefabsPath(), "Prefabs/Items/Badge");
    EXPECT_TRUE(copy->GetComponent<PrefabChild>());
}

} // namespace
} // namespace bingo
