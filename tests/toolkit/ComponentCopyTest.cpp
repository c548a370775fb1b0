/*
 * Checks that copying a live node tree keeps the settings of the components in it. A table holds
 * one row per component type, with one function that adds and configures the component and another
 * that writes its settings out as name and text pairs. The parameterized test builds a small tree,
 * configures the component on its host node, copies the tree from the root and compares the two
 * lists of texts. It first makes sure that the configured values differ from a new component's,
 * and a separate test compares the table with the registry so that a registered type without a row
 * is noticed.
 */
#include "platform/anim/AnimComponents.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/ui/Button.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ComponentRegistry.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/NodeCopier.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/TrailRenderer.h"
#include "tests/toolkit/AnimationFixture.h"
#include "toolkit/CameraTest.h"
#include "toolkit/ColorAnimation.h"
#include "toolkit/CricleImage.h"
#include "toolkit/DragEventListener.h"
#include "toolkit/DragFixCountGrid.h"
#include "toolkit/DrawBoxLine.h"
#include "toolkit/DynamicScrollRect.h"
#include "toolkit/ExecuteParentScroll.h"
#include "toolkit/FixStopSpriteAnimation.h"
#include "toolkit/FollowSceneObject.h"
#include "toolkit/GustureCapture.h"
#include "toolkit/HightLinghtMask.h"
#include "toolkit/HoldEventListener.h"
#include "toolkit/ListSwapShowCtrl.h"
#include "toolkit/MenuButtonShowAni.h"
#include "toolkit/PointerDonwUpListener.h"
#include "toolkit/PointerInOutListener.h"
#include "toolkit/PointerMoveListener.h"
#include "toolkit/PrefabBase.h"
#include "toolkit/PrefabChild.h"
#include "toolkit/RotationBack.h"
#include "toolkit/ScaleWaveAnimation.h"
#include "toolkit/SpriteAnimaiton.h"
#include "toolkit/SpriteAnimatonCtrl.h"
#include "toolkit/SpriteAnimtionEvents.h"
#include "toolkit/ToolkitComponents.h"
#include "toolkit/UIAnimation.h"
#include "toolkit/UIEventTriggerListener.h"
#include "toolkit/UIObjScaleCtrl.h"
#include "toolkit/UISoundCtrl.h"
#include "toolkit/WaveAnimation.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace bingo::test {
namespace {

using plat::Ref;
using namespace plat::ui;

using Settings = std::vector<std::pair<std::string, std::string>>;

// The nodes and assets a component's settings refer to. Copies are made of the whole tree from root.
struct Tree {
    // The top of the tree that gets copied, and the point from which the original's reference
    // paths are written.
    Ref<plat::Node> root;
    // Sits inside the tree and carries a RectTransform, an Image and a ToggleGroup, so settings
    // can refer to components on a node other than their own.
    Ref<plat::Node> target;
    // A second node with a RectTransform, so a component with two such references can point them
    // at different nodes and a mix-up would show.
    Ref<plat::Node> other;
    // Receives the component under test. Its counterpart in the copy is found by the name "Host".
    Ref<plat::Node> host;
    // Has no parent and is not part of the copied tree, so a reference to it must still lead to
    // this same node after the copy.
    Ref<plat::Node> outside;
    // This and the next two are shared assets: the copy is expected to refer to the same objects,
    // not to duplicates.
    Ref<plat::Sprite> sprite;
    Ref<plat::Texture> texture;
    Ref<Material> material;
};

// Settings as texts, so that an original and its copy compare; references to nodes and components as
// paths from the root of their tree ("outside" for others), assets by identity.
class Describer {
public:
    // The root may be empty, as it is when a fresh component is described; a node reference would
    // then be written as outside.
    explicit Describer(Ref<plat::Node> root) : root_(std::move(root)) {}

    // Returns itself so that calls can be chained, as in describe("a", x)("b", y). The order of
    // the calls is the order of the list, which the test relies on when it compares entries by
    // index.
    template <class T>
    Describer& operator()(const char* name, const T& value) {
        settings_.emplace_back(name, Format(value));
        return *this;
    }

    // Can only be called on a describer that is being given up, since it moves the list out and
    // leaves nothing useful behind.
    [[nodiscard]] Settings settings() && { return std::move(settings_); }

private:
    // The overloads for plain values are static; those for references and lists are not, because
    // writing a path needs root_.
    static std::string Format(bool value) { return value ? "true" : "false"; }
    static std::string Format(int value) { return std::to_string(value); }
    // std::to_string writes six decimals, so 0.25 becomes "0.250000" and two values that differ
    // only beyond the sixth decimal look the same.
    static std::string Format(float value) { return std::to_string(value); }
    // The quotes keep a text apart from the bare words used for references: the string none is
    // written with quotes, a null reference without.
    static std::string Format(const std::string& value) { return "\"" + value + "\""; }
    static std::string Format(plat::Vector2 value) { return Format(value.x) + " " + Format(value.y); }
    static std::string Format(plat::Vector3 value) {
        return Format(value.x) + " " + Format(value.y) + " " + Format(value.z);
    }
    static std::string Format(plat::Color value) {
        return Format(value.r) + " " + Format(value.g) + " " + Format(value.b) + " " + Format(value.a);
    }
    static std::string Format(const Rect& value) {
        return Format(value.x) + " " + Format(value.y) + " " + Format(value.width) + " " +
               Format(value.height);
    }
    static std::string Format(const RectOffset& value) {
        return Format(value.left) + " " + Format(value.right) + " " + Format(value.top) + " " +
               Format(value.bottom);
    }
    // Scoped enums do not convert to int by themselves, so without this overload they would match
    // none of the plain ones.
    template <class E>
    requires std::is_enum_v<E>
    static std::string Format(E value) { return "#" + std::to_string(static_cast<int>(value)); }

    // Picks the form by the static type of the reference: nodes and components are compared by
    // where they are, anything else by which object it is.
    template <class T>
    std::string Format(const Ref<T>& value) const {
        // Has to come first, as the branches below dereference the value.
        if (!value) {
            return "none";
        }
        if constexpr (std::derived_from<T, plat::Node>) {
            return Path(value);
        } else if constexpr (std::derived_from<T, plat::Component>) {
            // Only the node is written, so two components on the same node give the same text.
            return Path(value->node());
        } else {
            // The address tells apart two assets of the same name; an equal duplicate made by the
            // copy would therefore count as a difference.
            return value->name() + "@" + std::to_string(reinterpret_cast<std::uintptr_t>(value.identity()));
        }
    }

    // Each element is followed by a semicolon, so the frames 3 and 5 read "[3;5;]" and an empty
    // list reads "[]". Order and length therefore both count.
    template <class T>
    std::string Format(const std::vector<T>& values) const {
        std::string text = "[";
        for (const auto& value : values) {
            text += Format(value) + ";";
        }
        return text + "]";
    }

    // Climbs from the node to the root, putting each name in front. The target gives "/Target" in
    // the original and, measured from the copy's root, in the copy as well. A reference in the
    // copy that still led to the original's target would never meet the copy's root and would read
    // "outside Target".
    [[nodiscard]] std::string Path(const Ref<plat::Node>& node) const {
        std::string path;
        for (Ref<plat::Node> current = node; current; current = current->parent()) {
            // The root's own name is left out, so the root itself is written as "/".
            if (current == root_) {
                return "/" + path;
            }
            // The separator is added only when something already follows, which keeps a slash off
            // the end of the path.
            path = current->name() + (path.empty() ? "" : "/") + path;
        }
        return "outside " + node->name();
    }

    Ref<plat::Node> root_;
    Settings settings_;
};

// One component type's entry in the table, with the type hidden behind std::function so that rows
// for different classes fit in one vector.
struct Row {
    // The name looked up in the registry. It also becomes part of the test's name, so it may hold
    // only letters, digits and underscores.
    std::string type;
    // Adds the component to tree.host and gives it settings that differ from a new component's.
    std::function<Ref<plat::Component>(const Tree&)> makeConfigured;
    // The root is passed in because the same function describes the original, its copy and a fresh
    // component, each measured from a different root.
    std::function<Settings(plat::Component&, const Ref<plat::Node>& root)> describe;
};

// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter; otherwise
// it would fall back to dumping the row's bytes.
void PrintTo(const Row& row, std::ostream* out) {
    *out << row.type;
}

// Wraps two typed functions into the untyped ones of a row. They are plain function pointers, so
// the lambdas in the table cannot capture anything and must take what they need from the tree. T
// has to be named in the call, because a lambda does not help to deduce it.
template <class T>
Row MakeRow(std::string type, void (*configure)(T&, const Tree&), void (*describe)(T&, Describer&)) {
    return {std::move(type),
            [configure](const Tree& tree) {
                // The component is attached before it is configured, so setters that need its node
                // find one.
                auto component = tree.host->AddComponent<T>();
                configure(*component, tree);
                return Ref<plat::Component>(component);
            },
            [describe](plat::Component& component, const Ref<plat::Node>& root) {
                Describer describer(root);
                // The cast is unchecked, so the component must really be a T. The test compares
                // the exact types of the original and of the copied component before it describes
                // either.
                describe(static_cast<T&>(component), describer);
                return std::move(describer).settings();
            }};
}

// A type without settings of its own: nothing to compare but its presence in the copy.
template <class T>
Row BareRow(std::string type) {
    // Both lists stay empty, so the comparisons of settings hold trivially and the row tests only
    // that the component turns up in the copy and that no problem is logged.
    return MakeRow<T>(
        std::move(type), [](T&, const Tree&) {}, [](T&, Describer&) {});
}

// The part that the image, raw image and text rows have in common; each of them adds its own
// settings after these.
void DescribeGraphic(Graphic& graphic, Describer& describe) {
    describe("color", graphic.color())("raycastTarget", graphic.raycastTarget())("material",
                                                                                 graphic.material());
}

void ConfigureGraphic(Graphic& graphic, const Tree& tree) {
    // Each value here must differ from a new graphic's, or the test's check against the defaults
    // fails for the rows built on it.
    graphic.SetColor({1.0F, 0.0F, 0.0F, 0.5F});
    graphic.SetRaycastTarget(false);
    graphic.SetMaterial(tree.material);
}

// Takes the base class, so the rows for types derived from Image call it too and append their
// extra settings.
void DescribeImage(Image& image, Describer& describe) {
    DescribeGraphic(image, describe);
    describe("sprite", image.sprite())("type", image.type())("fillMethod", image.fillMethod())(
        "fillAmount", image.fillAmount())("fillOrigin", image.fillOrigin())(
        "fillClockwise", image.fillClockwise())("preserveAspect", image.preserveAspect());
}

// Counterpart of DescribeImage: a setting listed there has to be changed here or in
// ConfigureGraphic, or it would equal the default.
void ConfigureImage(Image& image, const Tree& tree) {
    ConfigureGraphic(image, tree);
    image.SetSprite(tree.sprite);
    image.SetType(Image::Type::Filled);
    image.SetFillMethod(Image::FillMethod::Vertical);
    image.SetFillAmount(0.25F);
    image.SetFillOrigin(2);
    image.SetFillClockwise(false);
    image.SetPreserveAspect(true);
}

// Builds the table anew on each call. It is called while tests are being registered, before a
// fixture exists, so building a row must not touch the world; the scene work waits inside the
// row's functions until a test calls them.
std::vector<Row> Rows() {
    using plat::Color;
    using plat::Vector2;
    using plat::Vector3;
    using plat::anim::Animation;
    return {
        MakeRow<RectTransform>(
            "RectTransform",
            [](RectTransform& rect, const Tree&) {
                // The four anchor numbers all differ, so a swap of axes or of minimum and maximum
                // would change the texts.
                rect.SetAnchors({0.1F, 0.2F}, {0.3F, 0.4F});
                rect.SetPivot({0.0F, 1.0F});
                rect.SetSizeDelta({30.0F, 40.0F});
                rect.SetAnchoredPosition({5.0F, 6.0F});
            },
            [](RectTransform& rect, Describer& describe) {
                describe("anchorMin", rect.anchorMin())("anchorMax", rect.anchorMax())("pivot", rect.pivot())(
                    "sizeDelta", rect.sizeDelta())("anchoredPosition", rect.anchoredPosition());
            }),
        MakeRow<Canvas>(
            "Canvas",
            [](Canvas& canvas, const Tree&) {
                // The two sides differ so that exchanged axes would show.
                canvas.SetReferenceResolution({800.0F, 600.0F});
                canvas.SetOverrideSorting(true);
                canvas.SetSortingOrder(7);
            },
            [](Canvas& canvas, Describer& describe) {
                describe("referenceResolution", canvas.referenceResolution())(
                    "overrideSorting", canvas.overrideSorting())("sortingOrder", canvas.sortingOrder());
            }),
        // No template properties: its size is set by code.
        BareRow<Camera>("Camera"),
        MakeRow<CanvasGroup>(
            "CanvasGroup",
            [](CanvasGroup& group, const Tree&) {
                // Alpha drops to a half and the three flags are turned away from a new group's
                // values.
                group.SetAlpha(0.5F);
                group.SetInteractable(false);
                group.SetBlocksRaycasts(false);
                group.SetIgnoreParentGroups(true);
            },
            [](CanvasGroup& group, Describer& describe) {
                describe("alpha", group.alpha())("interactable", group.interactable())(
                    "blocksRaycasts", group.blocksRaycasts())("ignoreParentGroups",
                                                              group.ignoreParentGroups());
            }),
        MakeRow<Image>("Image", ConfigureImage, DescribeImage),
        MakeRow<RawImage>(
            "RawImage",
            [](RawImage& image, const Tree& tree) {
                // The graphic settings are set and compared here as well, because a raw image has
                // them in addition to its texture and its UV rectangle.
                ConfigureGraphic(image, tree);
                image.SetTexture(tree.texture);
                image.SetUvRect({0.1F, 0.2F, 0.5F, 0.5F});
            },
            [](RawImage& image, Describer& describe) {
                DescribeGraphic(image, describe);
                describe("texture", image.texture())("uvRect", image.uvRect());
            }),
        MakeRow<TrailRenderer>(
            "TrailRenderer", [](TrailRenderer& trail, const Tree&) { trail.SetSortingOrder(2); },
            [](TrailRenderer& trail, Describer& describe) {
                describe("sortingOrder", trail.sortingOrder());
            }),
        MakeRow<Text>(
            "Text",
            [](Text& text, const Tree& tree) {
                ConfigureGraphic(text, tree);
                text.SetText("Hi");
                // The three sizes are distinct and ordered, with 20 between the best-fit limits of
                // 12 and 30, so the limits do not conflict with the size.
                text.SetFontSize(20);
                text.SetAlignment(TextAnchor::LowerRight);
                text.SetOutline(true);
                text.SetFontStyle(Text::FontStyle::Bold);
                text.SetLineSpacing(1.5F);
                text.SetHorizontalOverflow(Text::HorizontalWrapMode::Overflow);
                text.SetVerticalOverflow(Text::VerticalWrapMode::Overflow);
                text.SetResizeTextForBestFit(true);
                text.SetResizeTextMinSize(12);
                text.SetResizeTextMaxSize(30);
            },
            [](Text& text, Describer& describe) {
                DescribeGraphic(text, describe);
                // Alignment, font style and the overflow modes are enums and appear as numbers, so
                // a failure shows for example "#1" instead of the mode's name.
                describe("text", text.text())("fontSize", text.fontSize())("alignment", text.alignment())(
                    "outline", text.outline())("fontStyle", text.fontStyle())(
                    "lineSpacing", text.lineSpacing())("horizontalOverflow", text.horizontalOverflow())(
                    "verticalOverflow", text.verticalOverflow())("resizeTextForBestFit",
                                                                 text.resizeTextForBestFit())(
                    "resizeTextMinSize", text.resizeTextMinSize())("resizeTextMaxSize",
                                                                   text.resizeTextMaxSize());
            }),
        MakeRow<Button>(
            "Button", [](Button& button, const Tree&) { button.SetInteractable(false); },
            [](Button& button, Describer& describe) { describe("interactable", button.interactable()); }),
        MakeRow<Toggle>(
            "Toggle",
            [](Toggle& toggle, const Tree& tree) {
                toggle.SetInteractable(false);
                // Off is the value that differs from a new toggle's, which the test requires. It
                // is set without notification, so no change handler is called while the tree is
                // being set up.
                toggle.SetIsOnWithoutNotify(false);
                // The group sits on the target node, so the copied toggle must belong to the group
                // of the copied target, not to the original's.
                toggle.SetGroup(tree.target->GetComponent<ToggleGroup>());
            },
            [](Toggle& toggle, Describer& describe) {
                describe("interactable", toggle.interactable())("isOn", toggle.isOn())("group",
                                                                                       toggle.group());
            }),
        MakeRow<ToggleGroup>(
            "ToggleGroup", [](ToggleGroup& group, const Tree&) { group.SetAllowSwitchOff(true); },
            [](ToggleGroup& group, Describer& describe) {
                describe("allowSwitchOff", group.allowSwitchOff());
            }),
        MakeRow<Slider>(
            "Slider",
            [](Slider& slider, const Tree& tree) {
                slider.SetInteractable(false);
                slider.SetMinValue(2.0F);
                slider.SetMaxValue(12.0F);
                slider.SetWholeNumbers(true);
                slider.SetDirection(Slider::Direction::TopToBottom);
                // The fill and the handle go to different nodes, so the texts "/Target" and
                // "/Other" would reveal references that were swapped or not carried over.
                slider.SetFillRect(tree.target->GetComponent<RectTransform>());
                slider.SetHandleRect(tree.other->GetComponent<RectTransform>());
                // The value comes after the range and the whole-number mode. 7 lies between 2 and
                // 12 and is whole, so neither clamping nor rounding would alter it, whether on the
                // original or on the copy.
                slider.SetValue(7.0F);
            },
            [](Slider& slider, Describer& describe) {
                describe("interactable", slider.interactable())("minValue", slider.minValue())(
                    "maxValue", slider.maxValue())("wholeNumbers", slider.wholeNumbers())(
                    "direction", slider.direction())("fillRect", slider.fillRect())(
                    "handleRect", slider.handleRect())("value", slider.value());
            }),
        MakeRow<InputField>(
            "InputField",
            [](InputField& field, const Tree&) {
                field.SetInteractable(false);
                field.SetCharacterLimit(5);
                // "hello" has exactly the five characters the limit allows, so the limit leaves it
                // whole.
                field.SetText("hello");
            },
            [](InputField& field, Describer& describe) {
                describe("interactable", field.interactable())("characterLimit",
                                                               field.characterLimit())("text", field.text());
            }),
        MakeRow<ScrollRect>(
            "ScrollRect",
            [](ScrollRect& scroll, const Tree& tree) {
                // Content and viewport are taken from two different nodes, which makes an exchange
                // of the two visible.
                scroll.SetContent(tree.target->GetComponent<RectTransform>());
                scroll.SetViewport(tree.other->GetComponent<RectTransform>());
                scroll.SetHorizontal(false);
                scroll.SetVertical(false);
            },
            [](ScrollRect& scroll, Describer& describe) {
                describe("content", scroll.content())("viewport", scroll.viewport())(
                    "horizontal", scroll.horizontal())("vertical", scroll.vertical());
            }),
        MakeRow<GridLayoutGroup>(
            "GridLayoutGroup",
            [](GridLayoutGroup& grid, const Tree&) {
                // The settings are handed over as one struct, listed in its member order. The four
                // padding values differ from each other, as do the two numbers in each size, so
                // values in the wrong place would show.
                grid.SetSettings({{1, 2, 3, 4},
                                  {20.0F, 30.0F},
                                  {4.0F, 5.0F},
                                  GridLayoutGroup::Corner::LowerRight,
                                  GridLayoutGroup::Axis::Vertical,
                                  TextAnchor::MiddleCenter,
                                  GridLayoutGroup::Constraint::FixedRowCount,
                                  3});
            },
            [](GridLayoutGroup& grid, Describer& describe) {
                const auto& s = grid.settings();
                describe("padding", s.padding)("cellSize", s.cellSize)("spacing", s.spacing)(
                    "startCorner", s.startCorner)("startAxis", s.startAxis)(
                    "childAlignment", s.childAlignment)("constraint", s.constraint)("constraintCount",
                                                                                    s.constraintCount);
            }),
        MakeRow<Animation>(
            "Animation",
            [](Animation& animation, const Tree&) {
                // The clip has no curves and lasts one second; it is needed only as an asset with
                // a name under which a state can be found.
                auto clip = std::make_shared<plat::anim::AnimationClip>(
                    "Pop", std::vector<plat::anim::AnimationCurve>{}, 1.0F);
                // The clip must be set before the next line, which looks up the state by the
                // clip's name and dereferences the result at once.
                animation.SetClip(clip);
                animation.GetState("Pop")->SetSpeed(2.0F);
                animation.SetPlayAutomatically(true);
            },
            [](Animation& animation, Describer& describe) {
                // A fresh component has no clip and therefore no such state, so the pointer is
                // tested and the speed is written as 0, which differs from the configured 2.
                const auto* state = animation.GetState("Pop");
                // The cast selects the int form of Format; another integer type would convert
                // equally well to bool, int or float and make the call ambiguous.
                describe("clip", animation.clip())("clipCount", static_cast<int>(animation.clipCount()))(
                    "speed", state != nullptr ? state->speed() : 0.0F)("playAutomatically",
                                                                       animation.playAutomatically());
            }),
        BareRow<MyUITools::UIEventTriggerListener>("UIEventTriggerListener"),
        MakeRow<PointerDonwUpListener>(
            "PointerDonwUpListener",
            [](PointerDonwUpListener& listener, const Tree&) { listener.interactable = false; },
            [](PointerDonwUpListener& listener, Describer& describe) {
                describe("interactable", listener.interactable);
            }),
        MakeRow<PointerInOutListener>(
            "PointerInOutListener",
            [](PointerInOutListener& listener, const Tree&) { listener.interactable = false; },
            [](PointerInOutListener& listener, Describer& describe) {
                describe("interactable", listener.interactable);
            }),
        MakeRow<PointerMoveListener>(
            "PointerMoveListener",
            [](PointerMoveListener& listener, const Tree&) { listener.interactable = false; },
            [](PointerMoveListener& listener, Describer& describe) {
                describe("interactable", listener.interactable);
            }),
        MakeRow<HoldEventListener>(
            "HoldEventListener", [](HoldEventListener& listener, const Tree&) { listener.holdTimes = 0.5F; },
            [](HoldEventListener& listener, Describer& describe) {
                // The one setting compared here; 0.5 has to differ from a new listener's time.
                describe("holdTimes", listener.holdTimes);
            }),
        BareRow<DragEventListener>("DragEventListener"),
        MakeRow<GustureCapture>(
            "GustureCapture",
            [](GustureCapture& capture, const Tree&) {
                // The direction is an enum and is compared as a number, the rate as text with six
                // decimals.
                capture.dir = GustureDir::Vert;
                capture.missRate = 0.2F;
            },
            [](GustureCapture& capture, Describer& describe) {
                describe("dir", capture.dir)("missRate", capture.missRate);
            }),
        // Its handlers are set by code.
        BareRow<ExecuteParentScroll>("ExecuteParentScroll"),
        MakeRow<SpriteAnimaiton>(
            "SpriteAnimaiton",
            [](SpriteAnimaiton& animation, const Tree& tree) {
                // A list with a single sprite, written as the sprite's name and address, so the
                // copy must list the same sprite object.
                animation.sprites = {tree.sprite};
                animation.speech = 0.3F;
                animation.playType = SpriteAnimaiton::PlayType::LoopPingPong;
                animation.isNeedSetNativeSize = true;
                animation.isAtuoPlay = true;
                animation.autoPalyDealy = 2.0F;
                animation.noPlayIsHidden = false;
                // The test runs no frames between configuring and copying, so the index and the
                // step are compared as they were set, not as playback would leave them.
                animation.nowIndex = 1;
                animation.step = 2;
            },
            [](SpriteAnimaiton& animation, Describer& describe) {
                describe("sprites", animation.sprites)("speech", animation.speech)(
                    "playType", animation.playType)("isNeedSetNativeSize", animation.isNeedSetNativeSize)(
                    "isAtuoPlay", animation.isAtuoPlay)("autoPalyDealy", animation.autoPalyDealy)(
                    "noPlayIsHidden", animation.noPlayIsHidden)("nowIndex",
                                                                animation.nowIndex)("step", animation.step);
            }),
        MakeRow<SpriteAnimtionEvents>(
            "SpriteAnimtionEvents",
            [](SpriteAnimtionEvents& events, const Tree&) {
                // The handlers are left empty; only the frame numbers matter to this row.
                events.frameEvents.push_back({3, {}});
                events.frameEvents.push_back({5, {}});
            },
            [](SpriteAnimtionEvents& events, Describer& describe) {
                // Gathers the frame numbers into a list of ints, since Format has no form for an
                // entry. Handlers are not compared, so a copy that lost them would still pass.
                std::vector<int> frames;
                for (const auto& entry : events.frameEvents) {
                    frames.push_back(entry.frame);
                }
                describe("frames", frames);
            }),
        MakeRow<FixStopSpriteAnimation>(
            "FixStopSpriteAnimation",
            [](FixStopSpriteAnimation& spin, const Tree& tree) {
                spin.sprites = {tree.sprite};
                spin.startSpeed = 0.2F;
                // A negative step differs from a new component's and shows that the sign is kept.
                spin.step = -1;
            },
            [](FixStopSpriteAnimation& spin, Describer& describe) {
                describe("sprites", spin.sprites)("startSpeed", spin.startSpeed)("step", spin.step);
            }),
        MakeRow<SpriteAnimatonCtrl>(
            "SpriteAnimatonCtrl",
            [](SpriteAnimatonCtrl& sheet, const Tree& tree) {
                // Four by two makes eight cells, while the total is 7, so a copy that worked the
                // total out from the other two would be noticed.
                sheet.widthCount = 4;
                sheet.heightCount = 2;
                sheet.allCount = 7;
                sheet.speed = 2.5F;
                sheet.animationMaterial = tree.material;
            },
            [](SpriteAnimatonCtrl& sheet, Describer& describe) {
                describe("widthCount", sheet.widthCount)("heightCount", sheet.heightCount)(
                    "allCount", sheet.allCount)("speed", sheet.speed)("animationMaterial",
                                                                      sheet.animationMaterial);
            }),
        MakeRow<UIAnimation>(
            "UIAnimation",
            [](UIAnimation& book, const Tree&) {
                // Both fields are public and are written directly, without a setter that could
                // adjust them.
                book.m_TimeInterval = 0.25F;
                book.isAutoPlay = false;
            },
            [](UIAnimation& book, Describer& describe) {
                describe("m_TimeInterval", book.m_TimeInterval)("isAutoPlay", book.isAutoPlay);
            }),
        MakeRow<WaveAnimation>(
            "WaveAnimation",
            [](WaveAnimation& wave, const Tree&) {
                // The times differ from one another, so two fields exchanged in the copy would not
                // cancel out.
                wave.moveUseTime = 0.5F;
                wave.waveSpeed = 0.25F;
                wave.interval = 2.0F;
                wave.isAutoPlay = false;
                wave.playDelay = 3.0F;
                wave.isLoop = false;
                wave.height = 20.0F;
            },
            [](WaveAnimation& wave, Describer& describe) {
                describe("moveUseTime", wave.moveUseTime)("waveSpeed", wave.waveSpeed)(
                    "interval", wave.interval)("isAutoPlay", wave.isAutoPlay)("playDelay", wave.playDelay)(
                    "isLoop", wave.isLoop)("height", wave.height);
            }),
        MakeRow<ScaleWaveAnimation>(
            "ScaleWaveAnimation",
            [](ScaleWaveAnimation& wave, const Tree&) {
                wave.moveUseTime = 0.5F;
                wave.waveSpeed = 0.25F;
                wave.interval = 2.0F;
                wave.isAutoPlay = false;
                wave.playDelay = 3.0F;
                wave.isLoop = false;
                // Three different factors, one per axis, so that a copy that spread one factor
                // over all axes would fail. The other settings match those of the row above.
                wave.scale = {2.0F, 3.0F, 1.5F};
            },
            [](ScaleWaveAnimation& wave, Describer& describe) {
                describe("moveUseTime", wave.moveUseTime)("waveSpeed", wave.waveSpeed)(
                    "interval", wave.interval)("isAutoPlay", wave.isAutoPlay)("playDelay", wave.playDelay)(
                    "isLoop", wave.isLoop)("scale", wave.scale);
            }),
        MakeRow<ColorAnimation>(
            "ColorAnimation",
            [](ColorAnimation& animation, const Tree&) {
                // Start and end are distinct colours, and both must differ from those of a new
                // component.
                animation.startColor = Color::black();
                animation.endColor = {1.0F, 0.0F, 0.0F, 1.0F};
                animation.time = 2.0F;
                animation.loopType = ColorAnimation::LoopType::Reset;
            },
            [](ColorAnimation& animation, Describer& describe) {
                describe("startColor", animation.startColor)("endColor", animation.endColor)(
                    "time", animation.time)("loopType", animation.loopType);
            }),
        MakeRow<RotationBack>(
            "RotationBack",
            [](RotationBack& rotation, const Tree&) {
                // A different speed per axis shows that each one arrives in its own place.
                rotation.rotatSpeed = Vector3{1.0F, 2.0F, 3.0F};
            },
            [](RotationBack& rotation, Describer& describe) { describe("rotatSpeed", rotation.rotatSpeed); }),
        MakeRow<FollowSceneObject>(
            "FollowSceneObject",
            [](FollowSceneObject& follower, const Tree& tree) { follower.SetFollowTran(tree.target); },
            [](FollowSceneObject& follower, Describer& describe) {
                // The flag is never set directly: the row only names a node to follow. As the test
                // wants a value other than the default here too, SetFollowTran has to change the
                // flag as well.
                describe("_followTran", follower.followTran())("isFllow", follower.isFllow());
            }),
        MakeRow<CameraTest>(
            "CameraTest",
            [](CameraTest& fit, const Tree&) {
                // Width and height differ, so an exchange of the two would show.
                fit.m_RefenceWidth = 1000.0F;
                fit.m_RefenceHeight = 500.0F;
            },
            [](CameraTest& fit, Describer& describe) {
                describe("m_RefenceWidth", fit.m_RefenceWidth)("m_RefenceHeight", fit.m_RefenceHeight);
            }),
        MakeRow<UIObjScaleCtrl>(
            "UIObjScaleCtrl", [](UIObjScaleCtrl& scaler, const Tree&) { scaler.DoScale(2.0F); },
            [](UIObjScaleCtrl& scaler, Describer& describe) { describe("_nowScale", scaler.nowScale()); }),
        MakeRow<DragFixCountGrid>(
            "DragFixCountGrid",
            [](DragFixCountGrid& grid, const Tree& tree) {
                // The prefab is a node inside the copied tree, so the copy must refer to its own
                // target, written as "/Target" in both lists.
                grid.nodePrefab = tree.target;
                // Columns and rows differ, as do the starting width and height below, which keeps
                // the two directions apart.
                grid.dataHoriCount = 3;
                grid.dataVertCount = 4;
                grid.nodeStartWidth = 10.0F;
                grid.nodeStartHeight = 12.0F;
                grid.nowScale = 1.5F;
            },
            [](DragFixCountGrid& grid, Describer& describe) {
                describe("nodePrefab", grid.nodePrefab)("dataHoriCount", grid.dataHoriCount)(
                    "dataVertCount", grid.dataVertCount)("nodeStartWidth", grid.nodeStartWidth)(
                    "nodeStartHeight", grid.nodeStartHeight)("nowScale", grid.nowScale);
            }),
        MakeRow<DrawBoxLine>(
            "DrawBoxLine",
            [](DrawBoxLine& line, const Tree& tree) {
                // Refers to a component on another node, while the material below is an asset: the
                // first must be redirected to the copy, the second shared with the original.
                line.image = tree.target->GetComponent<Image>();
                line.isDrawBox = true;
                line.boxlineMatri = tree.material;
            },
            [](DrawBoxLine& line, Describer& describe) {
                describe("image", line.image)("isDrawBox", line.isDrawBox)("boxlineMatri", line.boxlineMatri);
            }),
        MakeRow<UISoundCtrl>(
            "UISoundCtrl",
            [](UISoundCtrl& sounds, const Tree& tree) {
                // Mixes a node inside the tree with one outside it. Both lists should read
                // "[/Target;outside Outside;]": the first reference moves to the copied target,
                // the second stays with the same node.
                sounds.exceptObjs = {tree.target, tree.outside};
                sounds.backgroundSound = "bgm";
                sounds.isAutoPlayBackGroundSound = true;
                sounds.isAutoStopBackGroundSound = true;
                // The three sound names are all different, so a name copied into the wrong field
                // would be found.
                sounds.buttonSound = "tap";
                sounds.toggleSound = "flip";
                sounds.toggleIsOnlyOn = false;
                sounds.isAutoInit = false;
                sounds.delayInit = 1.0F;
            },
            [](UISoundCtrl& sounds, Describer& describe) {
                describe("exceptObjs", sounds.exceptObjs)("backgroundSound", sounds.backgroundSound)(
                    "isAutoPlayBackGroundSound", sounds.isAutoPlayBackGroundSound)(
                    "isAutoStopBackGroundSound", sounds.isAutoStopBackGroundSound)("buttonSound",
                                                                                   sounds.buttonSound)(
                    "toggleSound", sounds.toggleSound)("toggleIsOnlyOn", sounds.toggleIsOnlyOn)(
                    "isAutoInit", sounds.isAutoInit)("delayInit", sounds.delayInit);
            }),
        MakeRow<DynamicScrollRect>(
            "DynamicScrollRect",
            [](DynamicScrollRect& list, const Tree&) { list.direction = DynamicScrollRect::Direction::Vert; },
            [](DynamicScrollRect& list, Describer& describe) { describe("direction", list.direction); }),
        MakeRow<ListSwapShowCtrl>(
            "ListSwapShowCtrl",
            [](ListSwapShowCtrl& carousel, const Tree&) {
                // Each flag is the opposite of a new component's value; for a bool that is the
                // only way to show that it was copied and not merely left alone.
                carousel.isAutoInit = false;
                carousel.isLoop = true;
                carousel.canChangePage = false;
            },
            [](ListSwapShowCtrl& carousel, Describer& describe) {
                describe("isAutoInit", carousel.isAutoInit)("isLoop", carousel.isLoop)(
                    "canChangePage", carousel.canChangePage);
            }),
        MakeRow<MenuButtonShowAni>(
            "MenuButtonShowAni", [](MenuButtonShowAni& menu, const Tree&) { menu.SetButtonHeight(100.0F); },
            [](MenuButtonShowAni& menu, Describer& describe) {
                describe("_buttonHeight", menu.buttonHeight());
            }),
        MakeRow<PrefabBase>(
            "PrefabBase",
            [](PrefabBase& holder, const Tree&) {
                holder.isInstanceAwake = false;
                holder.isSingleBundle = true;
                // The path goes in through a setter and comes back through a getter; the row
                // compares it as text and loads nothing itself.
                holder.SetPrefabsPath("Prefabs/Items/Badge");
            },
            [](PrefabBase& holder, Describer& describe) {
                describe("isInstanceAwake", holder.isInstanceAwake)("isSingleBundle", holder.isSingleBundle)(
                    "_prefabsPath", holder.prefabsPath());
            }),
        BareRow<PrefabChild>("PrefabChild"),
        MakeRow<CricleImage>(
            "CricleImage",
            [](CricleImage& image, const Tree& tree) {
                // The inherited image settings are set first, then the one this type adds, so the
                // row covers what comes from the base class too.
                ConfigureImage(image, tree);
                image.segements = 12;
            },
            [](CricleImage& image, Describer& describe) {
                DescribeImage(image, describe);
                describe("segements", image.segements);
            }),
        MakeRow<HightLinghtMask>(
            "HightLinghtMask",
            [](HightLinghtMask& overlay, const Tree& tree) {
                ConfigureImage(overlay, tree);
                // The mask is a RectTransform on the target and must lead to the copied target
                // afterwards.
                overlay.mask = tree.target->GetComponent<RectTransform>();
                overlay.uvCenter = {0.1F, 0.2F};
            },
            [](HightLinghtMask& overlay, Describer& describe) {
                DescribeImage(overlay, describe);
                describe("mask", overlay.mask)("uvCenter", overlay.uvCenter);
            }),
    };
}

// The animation components and the toolkit's.
void RegisterTemplateComponents() {
    // Runs for each parameterized test and again for the table test, so registering twice in one
    // process must not add a name twice, or the table would no longer match the registry.
    plat::anim::RegisterAnimComponents();
    RegisterToolkitComponents();
}

// Joins the headless game fixture, with its world and console capture, to the row parameter.
class ComponentCopyTest : public AnimationFixture, public ::testing::WithParamInterface<Row> {
protected:
    // Registers the types before the test body runs, since the body starts with a lookup by name.
    ComponentCopyTest() { RegisterTemplateComponents(); }

    Tree MakeTree() {
        // The root is created first because the others name it as their parent; only the outside
        // node is created without one. Components on the target and the other node must be in
        // place before a row's configure function asks for them.
        Tree tree;
        tree.root = world.CreateNode("Item");
        tree.root->AddComponent<RectTransform>();
        tree.target = world.CreateNode("Target", tree.root);
        tree.target->AddComponent<RectTransform>();
        tree.target->AddComponent<Image>();
        tree.target->AddComponent<ToggleGroup>();
        tree.other = world.CreateNode("Other", tree.root);
        tree.other->AddComponent<RectTransform>();
        tree.host = world.CreateNode("Host", tree.root);
        tree.outside = world.CreateNode("Outside");
        // One picture is enough for the rows; the texture below is a single pixel of four bytes.
        tree.sprite = MakeSprites(1).front();
        tree.texture = std::make_shared<plat::Texture>("Picture", 1, 1, std::vector<std::uint8_t>(4, 0xFF));
        tree.material = std::make_shared<Material>("BoxLine");
        return tree;
    }
};

// The component of the original's type on the copy's host.
Ref<plat::Component> CopiedComponent(const Ref<plat::Node>& copy, const plat::Component& original) {
    // The copy must contain a node named "Host", as the result of Find is used at once. The loop
    // goes through all components there, because the host may carry others besides the one under
    // test.
    for (const auto& component : copy->Find("Host")->GetComponents<plat::Component>()) {
        const plat::Component& candidate = *component;
        // typeid on a reference gives the object's real class, so the match is exact: a plain
        // Image is not accepted for a type derived from it, as a cast would allow.
        if (typeid(candidate) == typeid(original)) {
            return component;
        }
    }
    // An empty reference tells the caller that the copy lacks the component; the test stops there.
    return {};
}

// Every setting of a live component reaches its copy: the settings a list item or a screen opened again
// is made with.
TEST_P(ComponentCopyTest, ACopyOfALiveNodeKeepsEverySetting) {
    const Row& row = GetParam();
    // The entry is used further down for its type and its create function, so a missing name ends
    // the test here.
    const auto* entry = ComponentRegistry::Find(row.type);
    ASSERT_NE(entry, nullptr) << "not registered";
    const Tree tree = MakeTree();
    const auto original = row.makeConfigured(tree);
    const plat::Component& originalComponent = *original;
    // Makes sure the name is registered for the very class the row adds; otherwise the fresh
    // component would be described as the wrong type.
    ASSERT_EQ(std::type_index(typeid(originalComponent)), entry->type);

    const Settings configured = row.describe(*original, tree.root);
    // Made by the registry and not placed on a node of the tree, so it shows the values a
    // component starts with. It is described without a root because it belongs to no tree.
    const auto fresh = entry->create();
    const Settings defaults = row.describe(*fresh, {});
    // The loop below uses one index for both lists, so their lengths must agree first.
    ASSERT_EQ(configured.size(), defaults.size());
    for (std::size_t index = 0; index < configured.size(); ++index) {
        // A configured value equal to the default would make the final comparison useless, as a
        // copier that skipped it would still pass. With a sorting order of 7, for instance, only a
        // real copy can show 7.
        EXPECT_NE(configured[index].second, defaults[index].second)
            << configured[index].first << " is set as a new component has it, so its copy shows nothing";
    }

    // The whole tree is copied, not just the host, so that references to the target and the other
    // node have counterparts in the copy.
    const auto copy = NodeCopier::Copy(tree.root);
    ASSERT_TRUE(copy);
    const auto copied = CopiedComponent(copy, *original);
    ASSERT_TRUE(copied);
    // Paths are measured from the copy's root here and from the original's root above, so equal
    // texts mean that inner references were moved over to the copy.
    EXPECT_EQ(row.describe(*copied, copy), configured);
    EXPECT_FALSE(LoggedProblems());
}

// The lambda names each test after its component type, so a failure names the component and one
// type can be run with a filter. Two rows with the same type would clash here.
INSTANTIATE_TEST_SUITE_P(RegisteredTypes, ComponentCopyTest, ::testing::ValuesIn(Rows()),
                         [](const ::testing::TestParamInfo<Row>& param) { return param.param.type; });

TEST(ComponentCopyTable, HasARowForEveryRegisteredType) {
    // This test does not use the fixture, so it registers the types itself and gives the same
    // result when run alone.
    RegisterTemplateComponents();
    std::vector<std::string> rows;
    for (const Row& row : Rows()) {
        rows.push_back(row.type);
    }
    // The table is in no particular order, so it is sorted before the comparison, which expects
    // Names() in ascending order. It works both ways: a registered type without a row and a row
    // without a registered type both fail.
    std::ranges::sort(rows);
    EXPECT_EQ(rows, ComponentRegistry::Names());
}

} // namespace
} // namespace bingo::test
