/*
 * Opens, hides and closes small screens, at once or after a delay, and checks the object tree, the
 * list of open screens and the register of loaded ones. The fixture writes the templates to a
 * temporary directory; they carry a controller that records its creation and start in a shared
 * list, so a test can tell a reused screen from one loaded again. Tests mostly get the screen's
 * object through the open callback, and such a reference tests false once the object is destroyed.
 * The last test needs no screens and checks the names of the screen assets.
 */
#include "framework/UIManager.h"

#include "framework/GameAsset.h"
#include "framework/UITypeDefine.h"
#include "platform/core/Component.h"
#include "platform/core/Console.h"
#include "platform/core/World.h"
#include "platform/io/FileSystem.h"
#include "platform/io/Resources.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ComponentRegistry.h"
#include "tests/support/FrameworkFixture.h"
#include "tests/support/TemporaryDirectory.h"
#include "toolkit/SceneExtention.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace bingo::test {
namespace {

// Records the steps of every screen controller, in the order they happen.
class FixtureScreenCtrl : public plat::Component {
public:
    // Shared by the controllers of all screens and tests in the program, so the fixture empties it
    // for each test.
    static inline std::vector<std::string> steps;

protected:
    void Awake() override { steps.push_back("create " + node()->name()); }
    void Start() override { steps.push_back("start " + node()->name()); }
};

// Has no behaviour: it is only counted, to see whether the type was added once.
class FixtureAddedCtrl : public plat::Component {};

// The type must match the name under which the fixture registers the controller.
constexpr const char* kScreenTemplate = R"({"components": [{"type": "FixtureScreenCtrl"}]})";

const GameAsset kFirst{"Prefabs/UIPrefabs/First", "First"};
const GameAsset kSecond{"Prefabs/UIPrefabs/Second", "Second"};
const GameAsset kThird{"Prefabs/UIPrefabs/Third", "Third"};
// Has no template file until a test writes one.
const GameAsset kMissing{"Prefabs/UIPrefabs/Missing", "Missing"};

class UIManagerTest : public FrameworkFixture {
protected:
    UIManagerTest() {
        plat::AppPaths::SetStreamingAssetsPath(assets_.Path());
        plat::ui::ComponentRegistry::Register<FixtureScreenCtrl>("FixtureScreenCtrl");
        FixtureScreenCtrl::steps.clear();
        for (const auto* name : {"First", "Second", "Third"}) {
            WriteScreen(name);
        }
        canvas_ = plat::ui::Canvas::CreateSceneCanvas();
    }
    // The body runs before the members are destroyed, so the assets are unloaded while the
    // temporary directory still exists.
    ~UIManagerTest() override { plat::Resources::UnloadUnusedAssets(); }

    // ASSERT_* needs a function returning void, which a constructor is not, so the writing sits in
    // this helper. A failure leaves the helper, not the test.
    void WriteScreen(const std::string& name) const {
        const auto file = assets_.Path() / "Prefabs/UIPrefabs" / (name + ".template.json");
        ASSERT_TRUE(plat::FileSystem::CreateDirectories(file.parent_path()).IsOk());
        ASSERT_TRUE(plat::FileSystem::WriteAtomically(file, kScreenTemplate).IsOk());
    }

    static UIManager& Screens() { return UIManager::instance(); }

    // Opens the screen and hands back the object its callback received.
    static plat::Ref<plat::Node> Open(const GameAsset& asset, const plat::Ref<plat::Node>& parent = {}) {
        // Filled by the callback, which holds it by reference, so this works because OpenUI calls
        // back before it returns. It stays empty if the load fails.
        plat::Ref<plat::Node> shown;
        Screens().OpenUI(
            asset, {}, [&shown](const plat::Ref<plat::Node>& screen) { shown = screen; }, parent);
        return shown;
    }

    [[nodiscard]] static std::vector<std::string> OpenNames() {
        std::vector<std::string> names;
        for (const auto& asset : Screens().openUiList()) {
            names.push_back(asset.assetName());
        }
        return names;
    }

    // Counts since the fixture emptied the list; 1 after two opens means that the object was
    // reused.
    [[nodiscard]] static int Creations(const std::string& name) {
        return static_cast<int>(std::ranges::count(FixtureScreenCtrl::steps, "create " + name));
    }

    plat::test::TemporaryDirectory assets_;
    plat::Ref<plat::Node> canvas_;
};

TEST_F(UIManagerTest, OpenShowsTheScreenOnTopOfTheUIRoot) {
    const auto first = Open(kFirst);
    const auto second = Open(kSecond);

    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    const auto uiRoot = UIManager::UIRoot();
    ASSERT_TRUE(uiRoot);
    EXPECT_EQ(uiRoot->name(), "UIRoot");
    EXPECT_EQ(uiRoot->parent(), canvas_);
    EXPECT_EQ(second->parent(), uiRoot);
    // With two screens under the root, index 1 is the last and so the top one.
    EXPECT_EQ(second->GetSiblingIndex(), 1);
    EXPECT_TRUE(second->activeSelf());
    EXPECT_TRUE(SceneExtention::GetUIIsOpen(second));
    EXPECT_EQ(OpenNames(), (std::vector<std::string>{"First", "Second"}));
    EXPECT_EQ(Screens().GetNowUI(), kSecond);
}

TEST_F(UIManagerTest, CreationRunsBeforeTheCallbackAndStartAfterIt) {
    // The callback can still set the screen up before Start, which waits for the next frame.
    Screens().OpenUI(kFirst, {},
                     [](const plat::Ref<plat::Node>&) { FixtureScreenCtrl::steps.push_back("callback"); });
    RunFrames(1);

    EXPECT_EQ(FixtureScreenCtrl::steps,
              (std::vector<std::string>{"create First", "callback", "start First"}));
}

TEST_F(UIManagerTest, ReopeningAnOpenScreenMovesItToTheTopWithTheNewCallback) {
    const auto first = Open(kFirst);
    Open(kSecond);
    Open(kThird);

    const auto again = Open(kFirst);

    EXPECT_EQ(again, first);
    EXPECT_EQ(Creations("First"), 1);
    // Last of three, so the screen has moved up from index 0 without being created again.
    EXPECT_EQ(first->GetSiblingIndex(), 2);
    EXPECT_EQ(OpenNames(), (std::vector<std::string>{"Second", "Third", "First"}));

    Screens().Close(kThird);
    EXPECT_EQ(OpenNames(), (std::vector<std::string>{"Second", "First"}));
}

TEST_F(UIManagerTest, HiddenScreenIsShownAgainWithoutLoading) {
    const auto first = Open(kFirst);
    // With both flags false the screen is hidden and stays registered, which lets the next open
    // reuse it.
    Screens().Close(kFirst, false, false);

    EXPECT_FALSE(first->activeSelf());
    EXPECT_FALSE(SceneExtention::GetUIIsOpen(first));
    EXPECT_TRUE(OpenNames().empty());
    EXPECT_FALSE(Screens().GetNowUI());
    ASSERT_TRUE(Screens().FindItem(kFirst));

    EXPECT_EQ(Open(kFirst), first);
    EXPECT_TRUE(first->activeSelf());
    EXPECT_TRUE(SceneExtention::GetUIIsOpen(first));
    EXPECT_EQ(Creations("First"), 1);
}

TEST_F(UIManagerTest, DestroyedScreenIsLoadedAgain) {
    const auto first = Open(kFirst);
    int closeCalls = 0;
    SceneExtention::SetCloseCallback(first, [&closeCalls](const plat::Ref<plat::Node>&) { ++closeCalls; });

    // The default flags destroy the object, so its reference goes empty and the register entry
    // goes too.
    Screens().Close(kFirst);

    EXPECT_EQ(closeCalls, 1);
    EXPECT_FALSE(first);
    EXPECT_FALSE(Screens().FindItem(kFirst));
    const auto second = Open(kFirst);
    ASSERT_TRUE(second);
    EXPECT_EQ(Creations("First"), 2);
}

TEST_F(UIManagerTest, FailedLoadStaysRegisteredAndIsRetried) {
    EXPECT_FALSE(Open(kMissing));
    const auto item = Screens().FindItem(kMissing);
    ASSERT_TRUE(item);
    // The entry stays but has no object and is not marked as loading, so the next open tries the
    // load again.
    EXPECT_FALSE(item->uiObj);
    EXPECT_FALSE(item->isLoadingAsset);
    EXPECT_TRUE(OpenNames().empty());
    EXPECT_TRUE(console_.Contains(plat::LogType::Log, kMissing.ToString()));

    WriteScreen("Missing");
    EXPECT_TRUE(Open(kMissing));
    EXPECT_EQ(OpenNames(), (std::vector<std::string>{"Missing"}));
}

TEST_F(UIManagerTest, ClosingAScreenWithoutObjectUnregistersIt) {
    for (const bool isDestroy : {true, false}) {
        Open(kMissing);
        // A failed load left nothing to hide or destroy, so the entry goes with either pair of
        // flags.
        Screens().Close(kMissing, isDestroy, isDestroy);
        EXPECT_FALSE(Screens().FindItem(kMissing)) << isDestroy;

        Open(kMissing);
        Screens().CloseAll({}, isDestroy, isDestroy);
        EXPECT_FALSE(Screens().FindItem(kMissing)) << isDestroy;
    }
}

TEST_F(UIManagerTest, DelayedCloseKeepsTheScreenOnTopUntilItRuns) {
    const auto first = Open(kFirst);
    Screens().DelayColse(kFirst, 0.5);

    // Asking for the delayed close already marks the screen as not open, while it stays in place
    // and current until the time is up.
    EXPECT_FALSE(SceneExtention::GetUIIsOpen(first));
    EXPECT_EQ(Screens().GetNowUI(), kFirst);
    // Two frames fall short of the 0.5 s, and the six run in all go past it.
    RunFrames(2);
    EXPECT_TRUE(first);
    EXPECT_EQ(Screens().GetNowUI(), kFirst);

    RunFrames(4);
    EXPECT_FALSE(first);
    EXPECT_FALSE(Screens().GetNowUI());
    EXPECT_FALSE(Screens().FindItem(kFirst));
}

TEST_F(UIManagerTest, ScreenReopenedDuringADelayedCloseStays) {
    const auto first = Open(kFirst);
    Screens().DelayColse(kFirst, 0.5);
    RunFrames(1);

    EXPECT_EQ(Open(kFirst), first);
    // Runs well past the moment at which the dropped close was due.
    RunFrames(8);

    EXPECT_TRUE(first);
    EXPECT_TRUE(first->activeSelf());
    EXPECT_TRUE(SceneExtention::GetUIIsOpen(first));
    EXPECT_EQ(Screens().GetNowUI(), kFirst);
}

// A screen shown again after a delayed close was asked stays open when that close comes due, however it
// was shown again; only the delayed close asked last closes it.
TEST_F(UIManagerTest, DelayedCloseAskedBeforeAReopenIsDropped) {
    struct Case {
        const char* name;
        std::function<void()> reopen;
    };
    const std::vector<Case> cases{
        {"reopened", [] { Open(kFirst); }},
        {"closed by CloseAll and reopened",
         [] {
             Screens().CloseAll();
             Open(kFirst);
         }},
        {"hidden by CloseAll and reopened",
         [] {
             Screens().CloseAll({}, false, false);
             Open(kFirst);
         }},
        {"closed and reopened",
         [] {
             Screens().Close(kFirst);
             Open(kFirst);
         }},
    };
    // Each case ends with the screen closed, so the next one starts without it.
    for (const auto& [name, reopen] : cases) {
        Open(kFirst);
        Screens().DelayColse(kFirst, 0.5);
        RunFrames(1);
        reopen();
        RunFrames(1);
        Screens().DelayColse(kFirst, 0.5);
        // Fetched after the reopen, because in two of the cases that made a new object.
        const auto screen = Screens().FindItem(kFirst)->uiObj;

        // The closes were asked at frames 0 and 2. Five frames in, the first is past due and the
        // second is not; two more frames bring that one on.
        RunFrames(3);
        EXPECT_TRUE(screen) << name << ": the first delayed close must not close it";
        EXPECT_EQ(Screens().GetNowUI(), kFirst) << name;
        RunFrames(2);
        EXPECT_FALSE(screen) << name << ": the last delayed close closes it";
        EXPECT_TRUE(OpenNames().empty()) << name;
    }
}

TEST_F(UIManagerTest, CloseAllKeepsTheScreensOfTheExceptList) {
    const auto first = Open(kFirst);
    const auto second = Open(kSecond);
    const auto third = Open(kThird);
    // Differs in letter case in both path and name, yet has to match, since the exception goes by
    // the key that ignores case.
    const GameAsset secondInOtherCase{"prefabs/uiprefabs/second", "SECOND"};

    Screens().CloseAll(std::vector<GameAsset>{secondInOtherCase});

    EXPECT_FALSE(first);
    EXPECT_FALSE(third);
    ASSERT_TRUE(second);
    EXPECT_TRUE(SceneExtention::GetUIIsOpen(second));
    EXPECT_EQ(OpenNames(), (std::vector<std::string>{"Second"}));
    EXPECT_TRUE(Screens().FindItem(kSecond));
}

TEST_F(UIManagerTest, CloseCallbacksMayCloseAndOpenScreens) {
    const auto first = Open(kFirst);
    Open(kSecond);
    SceneExtention::SetCloseCallback(first, [](const plat::Ref<plat::Node>&) {
        // Closes a screen that CloseAll is also about to close, and then one that was not opened,
        // so CloseAll must bear a list that changes under it.
        UIManager::instance().Close(kSecond);
        UIManager::instance().Close(kThird);
    });

    Screens().CloseAll();
    EXPECT_FALSE(first);
    EXPECT_TRUE(OpenNames().empty());

    const auto reopened = Open(kFirst);
    // Opens a screen in the middle of a close; it has to survive, as only First was asked to go.
    SceneExtention::SetCloseCallback(
        reopened, [](const plat::Ref<plat::Node>&) { UIManager::instance().OpenUI(kThird); });
    Screens().Close(kFirst);
    EXPECT_FALSE(reopened);
    EXPECT_EQ(OpenNames(), (std::vector<std::string>{"Third"}));
}

// A close callback that closes its own screen again is not called from inside itself; it stays stored and
// runs at the next close.
TEST_F(UIManagerTest, CloseCallbackClosingItsOwnScreenRunsOncePerClose) {
    for (const bool isDestroy : {true, false}) {
        const auto first = Open(kFirst);
        int calls = 0;
        SceneExtention::SetCloseCallback(first, [&calls, isDestroy](const plat::Ref<plat::Node>&) {
            ++calls;
            // Asks for the same close from within; if the callback were called again for that, it
            // would recurse without end.
            UIManager::instance().Close(kFirst, isDestroy, isDestroy);
        });

        Screens().Close(kFirst, isDestroy, isDestroy);
        EXPECT_EQ(calls, 1) << isDestroy;
        EXPECT_EQ(static_cast<bool>(first), !isDestroy) << isDestroy;
        EXPECT_TRUE(OpenNames().empty()) << isDestroy;
        // Only a hidden screen still has its callback, so a second close can show that it is kept.
        if (!isDestroy) {
            EXPECT_EQ(Open(kFirst), first);
            Screens().CloseAll({}, false, false);
            EXPECT_EQ(calls, 2) << "the callback stays stored";
            // Destroys the screen while calls still exists, as the stored callback refers to it.
            Screens().Close(kFirst);
        }
    }
}

TEST_F(UIManagerTest, ScreensWhoseCloseCallbacksCloseEachOtherCloseOnce) {
    struct Case {
        const char* name;
        std::function<void()> close;
    };
    for (const auto& [name, close] :
         {Case{"Close", [] { Screens().Close(kFirst); }}, Case{"CloseAll", [] { Screens().CloseAll(); }}}) {
        const auto first = Open(kFirst);
        const auto second = Open(kSecond);
        std::vector<std::string> calls;
        // Closing First runs this, which closes Second, whose callback asks for First again. First
        // is already closing, so the chain ends there with one call each.
        SceneExtention::SetCloseCallback(first, [&calls](const plat::Ref<plat::Node>&) {
            calls.emplace_back("First");
            UIManager::instance().Close(kSecond);
        });
        SceneExtention::SetCloseCallback(second, [&calls](const plat::Ref<plat::Node>&) {
            calls.emplace_back("Second");
            UIManager::instance().Close(kFirst);
        });

        close();

        EXPECT_EQ(calls, (std::vector<std::string>{"First", "Second"})) << name;
        EXPECT_FALSE(first) << name;
        EXPECT_FALSE(second) << name;
        EXPECT_TRUE(OpenNames().empty()) << name;
    }
}

TEST_F(UIManagerTest, UIRootIsNoneOnceItsCanvasIsGone) {
    ASSERT_TRUE(UIManager::UIRoot());
    plat::World::Instance().DestroyImmediate(canvas_);

    EXPECT_TRUE(UIManager::UIRoot().empty());
    // With no root to put a screen under, opening must still not throw.
    EXPECT_NO_THROW(Open(kFirst));

    // The root has to be looked up again rather than remembered, so that a new canvas supplies a
    // new one.
    const auto canvas = plat::ui::Canvas::CreateSceneCanvas();
    EXPECT_EQ(UIManager::UIRoot(), canvas->Find(plat::ui::Canvas::kUIRootName));
}

TEST_F(UIManagerTest, KeysIgnoreLetterCaseButTheOpenListDoesNot) {
    const auto first = Open(kFirst);
    const GameAsset otherCase{"Prefabs/UIPrefabs/FIRST", "first"};

    EXPECT_EQ(Open(otherCase), first);
    EXPECT_EQ(Creations("First"), 1);
    // One object but two entries: the register ignores case, while the list goes by exact
    // spelling.
    EXPECT_EQ(OpenNames(), (std::vector<std::string>{"First", "first"}));

    // Takes out just the entry spelled that way, although both stand for the same object.
    Screens().Close(otherCase, false, false);
    EXPECT_EQ(OpenNames(), (std::vector<std::string>{"First"}));
}

TEST_F(UIManagerTest, TemporaryCopiesAreNotTracked) {
    Screens().OpenTempUI(kFirst);
    Screens().OpenTempUI(kFirst);
    // Finds nothing to close, since temporary copies are not registered, and both remain.
    Screens().Close(kFirst);

    const auto uiRoot = UIManager::UIRoot();
    ASSERT_EQ(uiRoot->childCount(), 2);
    EXPECT_TRUE(uiRoot->GetChild(1)->activeSelf());
    EXPECT_EQ(Creations("First"), 2);
    EXPECT_TRUE(OpenNames().empty());
    EXPECT_FALSE(Screens().FindItem(kFirst));
}

TEST_F(UIManagerTest, ScreenUnderAnotherParentCountsAsOpen) {
    Open(kFirst);
    const auto panel = plat::World::Instance().CreateNode("Panel");
    panel->SetParent(canvas_);

    // The open list and the current screen do not depend on where the screen hangs.
    const auto second = Open(kSecond, panel);

    EXPECT_EQ(second->parent(), panel);
    EXPECT_EQ(Screens().GetNowUI(), kSecond);
    EXPECT_EQ(OpenNames(), (std::vector<std::string>{"First", "Second"}));
}

TEST_F(UIManagerTest, GivenTypeIsAddedOnce) {
    const auto type = UIManager::ComponentType::Of<FixtureAddedCtrl>();
    Screens().OpenUI(kFirst, type);
    // The second open finds the component on the reused object and adds no other.
    Screens().OpenUI(kFirst, type);

    const auto item = Screens().FindItem(kFirst);
    ASSERT_TRUE(item && item->uiObj);
    EXPECT_EQ(item->uiObj->GetComponents<FixtureAddedCtrl>().size(), 1U);
}

TEST_F(UIManagerTest, NoneAssetDoesNothing) {
    // An absent asset must be ignored by all three ways of opening.
    Screens().OpenUI(std::nullopt);
    Screens().OpenTempUI(std::nullopt);

    EXPECT_FALSE(Screens().OpenUISync(std::nullopt));
    EXPECT_FALSE(Screens().GetNowUI());
}

TEST_F(UIManagerTest, SynchronousOpenUsesTheStoredCallback) {
    int calls = 0;
    Screens().OpenUI(kFirst, {}, [&calls](const plat::Ref<plat::Node>&) { ++calls; });
    Screens().Close(kFirst, false, false);

    // Is given no callback itself, so the second call comes from the one stored by the first open.
    const auto shown = Screens().OpenUISync(kFirst);

    EXPECT_TRUE(shown && shown->activeSelf());
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(Screens().OpenUISync(kMissing));
}

TEST(UITypeDefineTest, EntriesNameTheirTemplatesInTheScreenFolder) {
    struct Case {
        // A reference, so the checks read the constants themselves and no copies.
        const GameAsset& asset;
        const char* assetName;
    };
    for (const auto& [asset, assetName] :
         {Case{UITypeDefine::QuitUI, "QuitUI"}, Case{UITypeDefine::GameRateUI, "RateGameUI2"},
          Case{UITypeDefine::DatingUI, "DaTingUI"}, Case{UITypeDefine::GapHintUI, "GapHintUI"}}) {
        // An entry's name can differ from that of its template: GameRateUI stands for RateGameUI2.
        EXPECT_EQ(asset.assetName(), assetName);
        EXPECT_EQ(asset.abName(), std::string("Prefabs/UIPrefabs/") + assetName);
    }
    // The key is path and name joined without a separator, in lower case: prefabs/uiprefabs/quitui
    // followed by quitui.
    EXPECT_EQ(UITypeDefine::QuitUI.ToString(), "prefabs/uiprefabs/quituiquitui");
}

} // namespace
} // namespace bingo::test
