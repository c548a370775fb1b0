/*
 * Checks the tweens that write to UI widgets and to nodes under a parent. Each test makes a small
 * tree, starts its tweens and compares exact end values, with the linear ones also checked half
 * way. The first step after a tween is made only starts it, and the following ones move it.
 */
#include "AnimFixture.h"
#include "platform/anim/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

namespace plat::anim::test {
namespace {

constexpr double kFrame = 0.125;

class WidgetTweenTest : public AnimFixture {};

TEST_F(WidgetTweenTest, ColoursAndAlphasOfImagesTextsAndGroups) {
    const auto node = MakeNode("Cup");
    const auto image = node->AddComponent<ui::Image>();
    const auto label = MakeNode("Label", node)->AddComponent<ui::Text>();
    const auto group = node->AddComponent<ui::CanvasGroup>();
    group->SetAlpha(0.0F);
    Tweens::Color(image, {0.0F, 0.5F, 1.0F, 0.5F}, 0.25F)->SetEase(Ease::Linear);
    Tweens::Fade(label, 0.0F, 0.25F)->SetEase(Ease::Linear);
    Tweens::Fade(group, 1.0F, 0.25F)->SetEase(Ease::Linear);
    Step(kFrame, 2);
    // Half way from white, a channel going from 1 to 0 is at 0.5 and one going from 1 to 0.5 is at
    // 0.75. The label's fade touches alpha alone, so its other channels stay 1.
    EXPECT_EQ(image->color(), (Color{0.5F, 0.75F, 1.0F, 0.75F}));
    EXPECT_EQ(label->color(), (Color{1.0F, 1.0F, 1.0F, 0.5F}));
    EXPECT_EQ(group->alpha(), 0.5F);
    Step(kFrame);
    EXPECT_EQ(image->color(), (Color{0.0F, 0.5F, 1.0F, 0.5F}));
    EXPECT_EQ(label->color().a, 0.0F);
    EXPECT_EQ(group->alpha(), 1.0F);
    // A fade is aimed at its widget, not at the node.
    EXPECT_EQ(Tweens::Kill(node), 0);
}

TEST_F(WidgetTweenTest, AnchoredPositions) {
    const auto parent = MakeNode("Canvas");
    parent->AddComponent<ui::RectTransform>();
    const auto rect = MakeNode("List", parent)->AddComponent<ui::RectTransform>();
    rect->SetAnchoredPosition({10.0F, -20.0F});
    Tweens::AnchorPos(rect, {30.0F, 20.0F}, 0.25F)->SetEase(Ease::Linear);
    Step(kFrame, 2);
    EXPECT_EQ(rect->anchoredPosition(), (Vector2{20.0F, 0.0F}));
    Step(kFrame);
    EXPECT_EQ(rect->anchoredPosition(), (Vector2{30.0F, 20.0F}));

    // Both tweens start from (30, 20) and run together on one rect. Each may write only its own
    // axis, or one would put back the other's old value.
    Tweens::AnchorPosY(rect, 60.0F, 0.125F);
    Tweens::AnchorPosX(rect, -10.0F, 0.125F);
    Step(kFrame, 2);
    EXPECT_EQ(rect->anchoredPosition(), (Vector2{-10.0F, 60.0F}));
}

TEST_F(WidgetTweenTest, WorldMovesFollowTheParents) {
    const auto parent = MakeNode("Parent");
    parent->SetLocalPosition({100.0F, 0.0F, 0.0F});
    parent->SetLocalScale(2.0F);
    const auto icon = MakeNode("Icon", parent);
    Tweens::Move(icon, {140.0F, 20.0F, 0.0F}, 0.25F);
    Tweens::MoveY(MakeNode("Other", parent), 50.0F, 0.25F);
    Step(kFrame, 3);
    EXPECT_EQ(icon->position(), Vector3(140.0F, 20.0F, 0.0F));
    // With the parent at x = 100 and scaled by 2, the local end is (140 − 100) / 2 = 20 and 20 / 2
    // = 10.
    EXPECT_EQ(icon->localPosition(), Vector3(20.0F, 10.0F, 0.0F));
    EXPECT_EQ(parent->Find("Other")->position().y, 50.0F);
}

} // namespace
} // namespace plat::anim::test
