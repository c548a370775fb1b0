/*
 * Follows a JSON text on its way to live nodes: parsing into a Template, instantiating it as a
 * root or under a parent, and duplicating a live tree with NodeCopier. Several cases share one
 * panel text whose widgets refer to one another by path, so a copy comes out right only if its
 * tree stands before properties are read and Awake runs last. Malformed text throws TemplateError
 * while parsing, whereas a property that cannot be read makes Instantiate return null and log an
 * error. The fixture registers PanelCtrl and writes the sprite sheet first, as the panel cannot be
 * instantiated as expected without them.
 */
#include "platform/ui/Template.h"

#include "platform/core/Delegate.h"
#include "platform/testing/TestDriver.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComponentRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/NodeCopier.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/TemplateError.h"
#include "platform/ui/TemplateProperties.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/TrailRenderer.h"
#include "tests/platform/ui/UiFixture.h"

#include <nlohmann/json.hpp>
#include <string>

namespace plat::ui::test {
namespace {

// A controller as a screen carries one: at creation it finds its widgets and wires them.
class PanelCtrl : public Component {
public:
    // Fills the field from the template's JSON before Awake runs. A live copy comes in through
    // CopyProperties instead, so a new field has to be handled in both methods if both kinds of
    // copy are to carry it.
    void ReadProperties(const TemplateProperties& properties) { greeting = properties.String("greeting"); }
    // Carries over greeting alone. The results of Awake and of clicks stay at their defaults in
    // the new component, so awoken being true on a live copy means that Awake ran there.
    void CopyProperties(const PanelCtrl& source, const CopyContext& /*context*/) {
        greeting = source.greeting;
    }

    std::string greeting;
    std::string titleSeenAtAwake;
    bool awoken = false;
    int closes = 0;

protected:
    // Both lookups start at the controller's node and dereference the result at once, so the
    // subtree with its Text and Button must exist by now. Find also has to reach Close, which the
    // template makes inactive. The text is stored so that a test can later tell whether properties
    // were set before this call.
    void Awake() override {
        awoken = true;
        titleSeenAtAwake = node()->Find("Content/Title")->GetComponent<Text>()->text();
        // The listener captures a bare this, so it relies on the button not being pressed once the
        // controller is gone; here both belong to the same tree.
        node()->Find("Content/Close")->GetComponent<Button>()->onClick().AddListener([this] { ++closes; });
    }
};

// References between widgets are paths from the template's root, not from the node that holds
// them: First names its parent as Content/Tabs, and List names its own child as
// Content/List/Items. The second points to a node that comes after its referrer, so it cannot be
// resolved while nodes are still being created one by one. Effect has no rect and gives its scale
// as one number, which stands for all three axes.
constexpr const char* kPanelTemplate = R"({
  "name": "Panel",
  "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
  "marker": {"kind": "UIRoot"},
  "components": [{"type": "PanelCtrl", "properties": {"greeting": "hello"}}],
  "children": [
    {"name": "Content", "rect": {"sizeDelta": [300, 200]},
     "components": [{"type": "Image", "properties": {"color": "#ff000080",
                                                      "sprite": {"sheet": "Sprite/Sheet", "name": "Gem"}}}],
     "children": [
       {"name": "Title", "rect": {"anchoredPosition": [0, 80]},
        "components": [{"type": "Text", "properties": {"text": "Welcome", "fontSize": 32,
                                                        "alignment": "MiddleCenter"}}]},
       {"name": "Close", "active": false, "marker": {"kind": "Button", "handler": true},
        "components": [{"type": "Button"}]},
       {"name": "Tabs", "components": [{"type": "ToggleGroup"}],
        "children": [{"name": "First", "components": [{"type": "Toggle", "properties": {"group": "Content/Tabs"}}]}]},
       {"name": "List", "rect": {"sizeDelta": [100, 100]},
        "components": [{"type": "ScrollRect", "properties": {"content": "Content/List/Items", "horizontal": false}}],
        "children": [{"name": "Items", "rect": {"sizeDelta": [100, 400]}}]}
     ]},
    {"name": "Effect", "position": [1, 2, 3], "rotation": [0, 0, 90], "scale": 2}
  ]
})";

class TemplateFixture : public UiFixture {
protected:
    TemplateFixture() {
        // Runs once per test, so the same type and name are registered repeatedly in one process.
        // This works because the registry accepts an identical repeat.
        ComponentRegistry::Register<PanelCtrl>("PanelCtrl");
        // The 32 by 16 picture holds two sprites of 16 by 16 side by side: Coin from x 0 and Gem
        // from x 16. Picture and description share the stem Sprite/Sheet, the name by which
        // templates ask for the sheet.
        auto sheet = SolidTexture(32, 16, Color::white());
        WritePicture("Sprite/Sheet.png", *sheet);
        WriteAsset(
            "Sprite/Sheet.sheet.json",
            R"({"sprites": [{"name": "Coin", "rect": [0, 0, 16, 16]}, {"name": "Gem", "rect": [16, 0, 16, 16]}]})");
    }

    // The second argument is the name expected of the root: a text may leave the name out, but one
    // that states a different name is refused.
    [[nodiscard]] static std::shared_ptr<Template> PanelTemplate() {
        return Template::FromJson(kPanelTemplate, "Panel");
    }
};

TEST_F(TemplateFixture, ParsesNodesTransformsMarkersAndComponents) {
    const auto asset = PanelTemplate();
    const TemplateNode& root = asset->root();
    EXPECT_EQ(root.name, "Panel");
    ASSERT_TRUE(root.marker.has_value());
    EXPECT_EQ(root.marker->kind, UIKind::UIRoot);
    EXPECT_TRUE(root.marker->isAddFunction) << "a handler by default";
    ASSERT_TRUE(root.rect.has_value());
    ExpectNear(root.rect->anchorMax, {1.0F, 1.0F});
    // The text gives no pivot, so this is the default, the centre.
    ExpectNear(root.rect->pivot, {0.5F, 0.5F});
    ASSERT_EQ(root.components.size(), 1U);
    EXPECT_EQ(root.components[0].type, "PanelCtrl");
    EXPECT_EQ(root.components[0].properties["greeting"], "hello");

    // Child 0 of the root is Content, and its child 1 is Close, after Title.
    const TemplateNode& close = root.children[0].children[1];
    EXPECT_EQ(close.name, "Close");
    EXPECT_FALSE(close.active);
    EXPECT_EQ(close.marker, (BindingMarker{UIKind::Button, true, {}, {}}));
    const TemplateNode& effect = root.children[1];
    // Without a rect the node keeps a plain position, and the single number 2 has become 2 on each
    // axis.
    EXPECT_FALSE(effect.rect.has_value());
    EXPECT_EQ(effect.position, (Vector3{1.0F, 2.0F, 3.0F}));
    EXPECT_EQ(effect.scale, (Vector3{2.0F, 2.0F, 2.0F}));
}

// Each case pairs a faulty text with a fragment of the expected message, so the wording around it
// may change but the offending key or path must stay. The A/B case shows how a place is written:
// child names joined by slashes, without the root. A name that itself holds a slash would make
// such paths ambiguous. In the position case an empty rect is enough to rule out a plain position.
TEST_F(TemplateFixture, MalformedTemplatesAreRefusedWithTheirPlace) {
    struct Case {
        const char* json;
        const char* fault;
    };
    const Case cases[] = {
        {R"({"name": "Panel", )", "not valid JSON"},
        {R"([1, 2])", "must be an object"},
        {R"({"name": "Other"})", "named \"Panel\""},
        {R"({"colour": "red"})", "unknown node key \"colour\""},
        {R"({"children": [{"active": true}]})", "every child needs a \"name\""},
        {R"({"children": [{"name": "a/b"}]})", "holds a '/'"},
        {R"({"children": [{"name": "A", "children": [{"name": "B", "rect": {"size": [1, 1]}}]}]})",
         "\"A/B\": unknown rect key \"size\""},
        {R"({"rect": {}, "position": [0, 0]})", "not by \"position\""},
        {R"({"marker": {"kind": "Label"}})", "must name a node kind"},
        {R"({"components": [{"properties": {}}]})", "needs a \"type\""},
        {R"({"scale": [1]})", "\"scale\" must be"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.json);
        // EXPECT_THROW would check the type but not the message, so the exception is caught by
        // hand. ADD_FAILURE covers a text that parses after all, and an exception of another type
        // leaves the test body and fails the test.
        try {
            static_cast<void>(Template::FromJson(testCase.json, "Panel"));
            ADD_FAILURE() << "accepted";
        } catch (const TemplateError& error) {
            EXPECT_NE(std::string(error.what()).find(testCase.fault), std::string::npos) << error.what();
        }
    }
}

TEST_F(TemplateFixture, CopyIsBuiltWholeBeforeItsCreationCallbacksRun) {
    const auto copy = PanelTemplate()->Instantiate();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->name(), "Panel");
    const auto controller = copy->GetComponent<PanelCtrl>();
    ASSERT_TRUE(controller);
    EXPECT_TRUE(controller->awoken) << "before Instantiate returned";
    EXPECT_EQ(controller->titleSeenAtAwake, "Welcome") << "properties are read before any Awake";
    EXPECT_EQ(controller->greeting, "hello");

    const auto image = copy->Find("Content")->GetComponent<Image>();
    // The last pair of digits is alpha: 0x80 is 128, hence 128/255 and not exactly one half.
    EXPECT_EQ(image->color(), (Color{1.0F, 0.0F, 0.0F, 128.0F / 255.0F}));
    ASSERT_TRUE(image->sprite());
    EXPECT_EQ(image->sprite()->name(), "Gem");
    EXPECT_EQ(image->sprite()->rect(), (PixelRect{16, 0, 16, 16}));

    // Compared by identity: the path in the template has to resolve to the group inside this copy.
    const auto toggle = copy->Find("Content/Tabs/First")->GetComponent<Toggle>();
    EXPECT_EQ(toggle->group(), copy->Find("Content/Tabs")->GetComponent<ToggleGroup>());
    const auto scroll = copy->Find("Content/List")->GetComponent<ScrollRect>();
    EXPECT_EQ(scroll->content()->node(), copy->Find("Content/List/Items"));
    EXPECT_FALSE(scroll->horizontal());

    EXPECT_FALSE(copy->Find("Content/Close")->activeSelf());
    const auto effect = copy->Find("Effect");
    EXPECT_EQ(effect->localPosition(), (Vector3{1.0F, 2.0F, 3.0F}));
    EXPECT_EQ(effect->localEulerAngles(), (Vector3{0.0F, 0.0F, 90.0F}));
    EXPECT_EQ(effect->GetComponent<RectTransform>(), nullptr);
    // Title is anchored to Content's centre by default and has a central pivot, so its anchored
    // offset (0, 80) is also its local position.
    ExpectNear(copy->Find("Content/Title")->localPosition().xy(), {0.0F, 80.0F});

    // The second copy is a different node with the same name; no suffix is added to tell the two
    // apart.
    const auto second = PanelTemplate()->Instantiate();
    EXPECT_NE(second, copy) << "every copy is new";
    EXPECT_EQ(second->name(), "Panel");
}

// The panel's anchors span its parent and its sizeDelta is zero, so it takes the parent's full
// 1000 by 500. Its rect is measured from the central pivot, which puts the lower-left corner at
// (-500, -250).
TEST_F(TemplateFixture, CopyUnderAParentIsLaidOutInItAndOperable) {
    const auto screen =
        MakeRectNode("Screen", {}, {{0.5F, 0.5F}, {0.5F, 0.5F}, {0.5F, 0.5F}, {1000.0F, 500.0F}, {}});
    const auto copy = PanelTemplate()->Instantiate(screen);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->parent(), screen);
    ExpectNear(copy->GetComponent<RectTransform>()->rect(), {-500.0F, -250.0F, 1000.0F, 500.0F});

    // Off any canvas: the copy's wiring is operated without hit testing.
    TestDriver driver;
    EXPECT_FALSE(driver.ClickDirect("Screen/Panel/Content/Close")) << "inactive in the template";
    // Awake wired the button while it was inactive, so activating it is enough for a click to
    // reach the controller. The count of 1 also shows that the refused click before was not
    // delivered.
    copy->Find("Content/Close")->SetActive(true);
    EXPECT_TRUE(driver.ClickDirect("Screen/Panel/Content/Close"));
    EXPECT_EQ(copy->GetComponent<PanelCtrl>()->closes, 1);
    EXPECT_EQ(driver.Text("Screen/Panel/Content/Title"), "Welcome");
}

// Shows two grades of failure. An unregistered component type is logged and left out, and the copy
// goes on with the rest. A registered component with a property it cannot read costs the whole
// copy: Instantiate returns null and logs the node's path, the component type and the property.
TEST_F(TemplateFixture, UnregisteredTypesAreLeftOutAndBadPropertiesFailTheCopy) {
    const auto unknown = Template::FromJson(
        R"({"components": [{"type": "Sparkle"}, {"type": "Text", "properties": {"text": "kept"}}]})", "Glow");
    const auto copy = unknown->Instantiate();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetComponent<Text>()->text(), "kept");
    EXPECT_TRUE(console.Contains(LogType::Error, "\"Sparkle\" is not registered"));

    // Counted after the first copy, which is a root itself, and before the failing one. The
    // failing copy may already have nodes when fontSize turns out not to be a number, and those
    // have to be gone again for the count to match.
    const std::size_t roots = world.rootNodes().size();
    const auto broken = Template::FromJson(
        R"({"children": [{"name": "Body", "components": [{"type": "Text", "properties": {"fontSize": "big"}}]}]})",
        "Broken");
    EXPECT_FALSE(broken->Instantiate());
    EXPECT_TRUE(console.Contains(LogType::Error, "\"Body\", Text: property \"fontSize\""));
    EXPECT_EQ(world.rootNodes().size(), roots) << "nothing of the failed copy is left";

    // The JSON is well formed and the sheet exists, but it holds just Coin and Gem. A sprite that
    // cannot be found thus fails the copy like any other bad property and does not leave an image
    // without a picture.
    const auto missingSprite = Template::FromJson(
        R"({"components": [{"type": "Image", "properties": {"sprite": {"sheet": "Sprite/Sheet", "name": "Star"}}}]})",
        "Star");
    EXPECT_FALSE(missingSprite->Instantiate());
    EXPECT_TRUE(console.Contains(LogType::Error, "no sprite \"Star\""));
}

// Depth counts JSON objects and arrays, not nodes. With 60 lists the text has 4 + 60 = 64 levels
// and passes; with 61 it has 65 and throws. Parsing does not object to the property deep, which is
// why it can serve as filler.
TEST_F(TemplateFixture, NestingDeeperThanSixtyFourLevelsIsRefusedLikeOtherMalformedTemplates) {
    // The root, its component list, the component and its properties are four levels; lists fill the rest.
    const auto nested = [](int lists) {
        return R"({"components": [{"type": "Text", "properties": {"deep": )" + std::string(lists, '[') +
               std::string(lists, ']') + "}}]}";
    };
    EXPECT_NO_THROW(static_cast<void>(Template::FromJson(nested(60), "Deep")));
    EXPECT_THROW(static_cast<void>(Template::FromJson(nested(61), "Deep")), TemplateError);

    // A chain of 15 000 child nodes is refused before it is followed.
    constexpr int kChain = 15000;
    std::string chain = R"({"children": [)";
    for (int level = 0; level < kChain; ++level) {
        chain += R"({"name": "n", "children": [)";
    }
    for (int level = 0; level < kChain; ++level) {
        chain += "]}";
    }
    chain += "]}";
    try {
        static_cast<void>(Template::FromJson(chain, "Deep"));
        ADD_FAILURE() << "accepted";
    } catch (const TemplateError& error) {
        EXPECT_NE(std::string(error.what()).find("deeper than 64 levels"), std::string::npos) << error.what();
    }
}

// Six digits mean an opaque colour, eight carry alpha in the last pair, and letter case does not
// matter: aB is 171, cD is 205 and eF is 239. Each channel is that number divided by 255.
TEST_F(TemplateFixture, ColourTextsAreStrictHexadecimal) {
    const nlohmann::json values = nlohmann::json::parse(
        R"({"grey": "#878787FF", "red": "#ff000080", "green": "#00FF00", "mixed": "#aBcDeF"})");
    const TemplateProperties colours(values, {});
    EXPECT_EQ(colours.Colour("grey", {}), (Color{135.0F / 255.0F, 135.0F / 255.0F, 135.0F / 255.0F, 1.0F}));
    EXPECT_EQ(colours.Colour("red", {}), (Color{1.0F, 0.0F, 0.0F, 128.0F / 255.0F}));
    EXPECT_EQ(colours.Colour("green", {}), (Color{0.0F, 1.0F, 0.0F, 1.0F}));
    EXPECT_EQ(colours.Colour("mixed", {}), (Color{171.0F / 255.0F, 205.0F / 255.0F, 239.0F / 255.0F, 1.0F}));

    // Several of these have an accepted length and would get past a lenient number parser, which
    // takes signs, leading blanks or a 0x prefix: #-F-1-1 splits into -F, -1 and -1. The others
    // contain a letter beyond F, have a digit count other than six or eight, or lack the leading
    // #.
    for (const char* text : {"#-F-1-1", "#+1+1+1", "#-1-1-1-1", "# 12345", "#0x1234", "#GG0000", "#12345",
                             "#1234567", "#123456789", "878787", "#", ""}) {
        SCOPED_TRACE(text);
        const nlohmann::json bad = {{"color", text}};
        // Read directly, a bad colour throws. Met while a copy is being built, the same fault
        // becomes a null result and a log entry, as the Image below shows.
        EXPECT_THROW(static_cast<void>(TemplateProperties(bad, {}).Colour("color", {})), TemplateError);
        const auto image = Template::FromJson(
            nlohmann::json{{"components", {{{"type", "Image"}, {"properties", bad}}}}}.dump(), "Tinted");
        EXPECT_FALSE(image->Instantiate());
        EXPECT_TRUE(console.Contains(LogType::Error, "property \"color\""));
    }
}

// Binds the way generated screen bases do: a field for the widget, a member function as its handler.
class BoundCtrl : public Component {
public:
    void OnCloseClick() {}

protected:
    void Awake() override {
        close_ = node()->Find("Content/Close")->GetComponent<Button>();
        // The listener leads back to the controller while close_ leads to the button, so the two
        // refer to each other. Bind takes a Ref made from this object, unlike the bare this
        // captured in PanelCtrl.
        close_->onClick().AddListener(Delegate<void()>::Bind<&BoundCtrl::OnCloseClick>(RefOf(*this)));
    }

private:
    Ref<Button> close_;
};

// Destroying the tree has to let its objects go although the controller's field and the button's
// listener form a ring. Weak pointers observe this without keeping anything alive themselves.
TEST_F(TemplateFixture, DestroyedCopyIsFreedThoughItsWidgetsAndControllerReferToEachOther) {
    ComponentRegistry::Register<BoundCtrl>("BoundCtrl");
    nlohmann::json document = nlohmann::json::parse(kPanelTemplate);
    // Added beside PanelCtrl on the root, so Close gets a listener from both controllers.
    document["components"].push_back({{"type", "BoundCtrl"}});
    std::weak_ptr<Node> content;
    std::weak_ptr<Component> controller;
    {
        // Held in an inner block so that this reference ends before the checks; one still in scope
        // could keep the node alive and hide what is being tested.
        const auto copy = Template::FromJson(document.dump(), "Panel")->Instantiate();
        ASSERT_TRUE(copy);
        content = copy->Find("Content").shared();
        controller = copy->GetComponent<BoundCtrl>().shared();
        world.DestroyImmediate(copy);
    }
    EXPECT_TRUE(content.expired());
    EXPECT_TRUE(controller.expired());
}

// Lookups go by name or by type, and an unknown name gives null. A registration ties one name to
// one type: repeating the pair does nothing, while a second name for PanelCtrl or a second type
// under its name throws.
TEST_F(TemplateFixture, RegistryKnowsTheWidgetsAndRefusesConflicts) {
    EXPECT_NE(ComponentRegistry::Find("Button"), nullptr);
    EXPECT_EQ(ComponentRegistry::Find(std::type_index(typeid(Text)))->name, "Text");
    EXPECT_EQ(ComponentRegistry::Find("Sparkle"), nullptr);
    ComponentRegistry::Register<PanelCtrl>("PanelCtrl"); // again: nothing happens
    EXPECT_THROW(ComponentRegistry::Register<PanelCtrl>("OtherName"), std::logic_error);
    EXPECT_THROW(ComponentRegistry::Register<Text>("PanelCtrl"), std::logic_error);
}

// The tree is changed after it was instantiated, so the values checked below must come from the
// live components and not from the template. References are treated by where they point: a target
// inside the copied tree is replaced by its counterpart in the copy, a target outside is kept.
TEST_F(TemplateFixture, LiveCopyPointsIntoItselfAndKeepsOutsideReferences) {
    const auto original = PanelTemplate()->Instantiate();
    const auto outsideGroup = world.CreateNode("Outside")->AddComponent<ToggleGroup>();
    // Loose lies inside the tree that is copied, but its group lies outside, so the copied toggle
    // must still name the original group object.
    const auto loose = world.CreateNode("Loose", original->Find("Content"))->AddComponent<Toggle>();
    loose->SetGroup(outsideGroup);
    original->Find("Content/Title")->GetComponent<Text>()->SetText("Changed");
    original->Find("Content/Close")->GetComponent<Button>()->SetInteractable(false);
    original->GetComponent<PanelCtrl>()->greeting = "bye";

    const auto holder = world.CreateNode("Holder");
    const auto copy = NodeCopier::Copy(original, holder);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->name(), "Panel");
    EXPECT_EQ(copy->parent(), holder);
    const auto controller = copy->GetComponent<PanelCtrl>();
    EXPECT_TRUE(controller->awoken);
    // Proves the order within a live copy: Title's text was already carried over when the new
    // controller's Awake read it.
    EXPECT_EQ(controller->titleSeenAtAwake, "Changed");
    EXPECT_EQ(controller->greeting, "bye");
    EXPECT_FALSE(copy->Find("Content/Close")->GetComponent<Button>()->interactable());
    // The original has a group at the same path, and a reference copied as it stands would point
    // there and fail this comparison.
    EXPECT_EQ(copy->Find("Content/Tabs/First")->GetComponent<Toggle>()->group(),
              copy->Find("Content/Tabs")->GetComponent<ToggleGroup>());
    EXPECT_EQ(copy->Find("Content/List")->GetComponent<ScrollRect>()->content()->node(),
              copy->Find("Content/List/Items"));
    EXPECT_EQ(copy->Find("Content/Loose")->GetComponent<Toggle>()->group(), outsideGroup);
    // The sprite is not duplicated: original and copy show the same object.
    EXPECT_EQ(copy->Find("Content")->GetComponent<Image>()->sprite(),
              original->Find("Content")->GetComponent<Image>()->sprite());
}

// Materials and sprite lists as effect components read them; a copy shares its original's material.
TEST_F(TemplateFixture, MaterialsAndSpriteListsAreReadAndMaterialsShared) {
    // A material is written either as an object with a name and float values or as a name alone;
    // the child Plain uses the short form.
    const auto asset = Template::FromJson(R"({
      "name": "Sheet",
      "components": [{"type": "Image", "properties": {"material": {"name": "BoxLine", "floats": {"_ScaleRate": 2.5}}}}],
      "children": [{"name": "Plain", "components": [{"type": "Image", "properties": {"material": "Glow"}}]}]
    })",
                                          "Sheet");
    const auto original = asset->Instantiate();
    const auto material = original->GetComponent<Image>()->material();
    ASSERT_TRUE(material);
    EXPECT_EQ(material->name(), "BoxLine");
    EXPECT_FLOAT_EQ(material->GetFloat("_ScaleRate"), 2.5F);
    // A float that was not set reads as 0, so HasProperty is what tells it apart from one set to
    // 0.
    EXPECT_FALSE(material->HasProperty("_Speed"));
    EXPECT_EQ(material->GetFloat("_Speed"), 0.0F);
    EXPECT_EQ(original->Find("Plain")->GetComponent<Image>()->material()->name(), "Glow");
    // The empty parent makes this copy a root. As both images hold the same material object, a
    // float changed through one would show in the other too.
    EXPECT_EQ(NodeCopier::Copy(original, {})->GetComponent<Image>()->material(), material);

    const nlohmann::json values = nlohmann::json::parse(
        R"({"frames": [{"sheet": "Sprite/Sheet", "name": "Coin"}, {"sheet": "Sprite/Sheet", "name": "Gem"}],
            "wrong": [{"sheet": "Sprite/Sheet", "name": "Ruby"}], "bad": {"name": 3}})");
    // Reads the JSON directly, with no component involved. An absent key gives an empty list or a
    // null material, while a key that is present with an unusable value throws: Ruby is not on the
    // sheet, and 3 is not a name.
    const TemplateProperties properties(values, original);
    const auto pictures = properties.SpritesAt("frames");
    ASSERT_EQ(pictures.size(), 2U);
    EXPECT_EQ(pictures[1]->name(), "Gem");
    EXPECT_TRUE(properties.SpritesAt("absent").empty());
    EXPECT_THROW((void)properties.SpritesAt("wrong"), TemplateError);
    EXPECT_THROW((void)properties.MaterialAt("bad"), TemplateError);
    EXPECT_FALSE(properties.MaterialAt("absent"));
}

// A trail is placed by templates with its sorting order and enabled flag, and a copy keeps both.
TEST_F(TemplateFixture, TrailRendererKeepsItsSortingOrderAndEnabledFlag) {
    // The enabled flag stands beside the type, not among the properties. The child's trail gives
    // neither value and so shows the defaults, order 0 and enabled.
    const auto asset = Template::FromJson(R"({
      "name": "Flyer",
      "components": [{"type": "TrailRenderer", "enabled": false, "properties": {"sortingOrder": 3}}],
      "children": [{"name": "Plain", "components": [{"type": "TrailRenderer"}]}]
    })",
                                          "Flyer");
    const auto original = asset->Instantiate();
    ASSERT_TRUE(original);
    const auto trail = original->GetComponent<TrailRenderer>();
    ASSERT_TRUE(trail);
    EXPECT_EQ(trail->sortingOrder(), 3);
    EXPECT_FALSE(trail->enabled());
    const auto plain = original->Find("Plain")->GetComponent<TrailRenderer>();
    EXPECT_EQ(plain->sortingOrder(), 0);
    EXPECT_TRUE(plain->enabled());

    // Moves the live value away from the template's 3, so a 2 in the copy can only have come from
    // the component.
    trail->SetSortingOrder(2);
    const auto copy = NodeCopier::Copy(original, world.CreateNode("Holder"));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetComponent<TrailRenderer>()->sortingOrder(), 2);
    EXPECT_FALSE(copy->GetComponent<TrailRenderer>()->enabled());
}

} // namespace
} // namespace plat::ui::test
