/*
 * Flattens the active canvas trees into one sorted list of draw items. Collect clears what the
 * last call left, files the line strips under their owner nodes and sends each root canvas through
 * Walk, which recurses depth first and appends to items_. The Context is passed by value, so
 * transform, alpha, clip and sorting order reach a node's children but not its siblings. The
 * returned list is the member itself: the next Collect overwrites it, and its strip pointers refer
 * to the line strips without copying them.
 */
#include "platform/render/CanvasWalk.h"

#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScreen.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace plat::render {
namespace {

// The product of the enabled canvas groups at the node, given the product above it.
float GroupAlpha(const Node& node, float above) {
    float alpha = above;
    for (const auto& group : node.GetComponents<ui::CanvasGroup>()) {
        if (group->enabled()) {
            // A group that ignores its parents restarts the product at 1: with 0.5 above, a group
            // of 0.8 gives 0.4, or 0.8 when it ignores them.
            alpha = (group->ignoreParentGroups() ? 1.0F : alpha) * group->alpha();
        }
    }
    return alpha;
}

std::optional<SDL_Rect> Intersect(const std::optional<SDL_Rect>& outer, SDL_Rect inner) {
    if (!outer) {
        return inner;
    }
    SDL_Rect both{};
    if (SDL_IntersectRect(&*outer, &inner, &both) == SDL_FALSE) {
        // An empty rectangle, not nullopt, since nullopt would lift the clip altogether.
        return SDL_Rect{outer->x, outer->y, 0, 0};
    }
    return both;
}

} // namespace

const std::vector<CanvasWalk::Item>& CanvasWalk::Collect(int targetWidth, int targetHeight) {
    width_ = targetWidth;
    height_ = targetHeight;
    items_.clear();
    clipNodes_.clear();
    strips_.clear();
    for (const ui::LineDrawing::Strip& strip : ui::LineDrawing::strips()) {
        if (strip.owner) {
            strips_.emplace(strip.owner.TryGet(), &strip);
        }
    }
    for (const Ref<Node>& root : World::Instance().rootNodes()) {
        if (!root || !root->GetComponent<ui::Canvas>()) {
            continue;
        }
        // The root's own transform places the canvas in the world; drawing is in the root's space.
        Walk(root, {root.TryGet(), AffineTransform::Identity(), 1.0F, std::nullopt, 0});
    }
    // Stable, so items of equal order keep the hierarchy order in which Walk added them.
    std::ranges::stable_sort(items_, {}, &Item::sortingOrder);
    return items_;
}

float CanvasWalk::Scale(const Node& root) const {
    return ui::CanvasScreen::Scale(root, {static_cast<float>(width_), static_cast<float>(height_)});
}

SDL_FPoint CanvasWalk::RootToTarget(const Node& root, Vector3 rootPoint) const {
    const float scale = Scale(root);
    // The root's origin falls on the target's centre: at 800 by 600 and scale 2, the point (10,
    // 20) lands on (420, 260).
    return {rootPoint.x * scale + static_cast<float>(width_) / 2.0F,
            static_cast<float>(height_) / 2.0F - rootPoint.y * scale};
}

void CanvasWalk::Walk(const Ref<Node>& node, Context context) {
    if (!node->activeSelf()) {
        return;
    }
    if (node.TryGet() != context.root) {
        context.toRoot =
            context.toRoot * AffineTransform::FromTranslationRotationScale(
                                 node->localPosition(), node->localEulerAngles(), node->localScale());
    }
    context.alpha = GroupAlpha(*node, context.alpha);
    // Leaving here drops the whole subtree, its line strips included.
    if (context.alpha <= 0.0F) {
        return;
    }
    context.sortingOrder = ui::CanvasScreen::SortingOrderAt(*node, context.sortingOrder);
    for (const auto& scroll : node->GetComponents<ui::ScrollRect>()) {
        if (scroll->enabled()) {
            const Ref<ui::RectTransform>& viewport = scroll->viewport();
            // Recorded before the recursion below, so a viewport further down is already known
            // when the walk reaches it; without a viewport the scroll node clips itself.
            clipNodes_.insert(viewport ? viewport->node().TryGet() : node.TryGet());
        }
    }
    if (clipNodes_.contains(node.TryGet())) {
        context.clip = ClipOf(*node, context);
    }
    const auto item = [&](Item::Kind kind) {
        return Item{kind,
                    node,
                    {},
                    {},
                    nullptr,
                    context.root,
                    context.toRoot,
                    context.alpha,
                    context.clip,
                    context.sortingOrder};
    };
    if (const Ref<ui::Graphic> graphic = node->GetComponent<ui::Graphic>(); graphic && graphic->enabled()) {
        Item drawn = item(Item::Kind::Graphic);
        drawn.graphic = graphic;
        items_.push_back(std::move(drawn));
    }
    for (const auto& effect : node->GetComponents<ui::DrawnEffect>()) {
        if (effect->enabled()) {
            Item drawn = item(Item::Kind::Effect);
            drawn.effect = effect;
            items_.push_back(std::move(drawn));
        }
    }
    for (int index = 0; index < node->childCount(); ++index) {
        Walk(node->GetChild(index), context);
    }
    // Added after the children, so at equal sorting order a node's lines are drawn over its whole
    // subtree.
    const auto [first, last] = strips_.equal_range(node.TryGet());
    for (auto strip = first; strip != last; ++strip) {
        Item drawn = item(Item::Kind::Lines);
        drawn.strip = strip->second;
        items_.push_back(std::move(drawn));
    }
}

std::optional<SDL_Rect> CanvasWalk::ClipOf(const Node& node, const Context& context) const {
    const Ref<ui::RectTransform> layout = node.GetComponent<ui::RectTransform>();
    if (!layout) {
        return context.clip;
    }
    const ui::Rect rect = layout->rect();
    constexpr float kFar = std::numeric_limits<float>::max();
    float left = kFar;
    float top = kFar;
    float right = -kFar;
    float bottom = -kFar;
    // All four corners are needed, as a rotated node can have any of them outermost; the clip is
    // then the upright box around it.
    for (const Vector2 corner :
         {rect.min(), rect.max(), Vector2{rect.xMin(), rect.yMax()}, Vector2{rect.xMax(), rect.yMin()}}) {
        const SDL_FPoint pixel =
            RootToTarget(*context.root, context.toRoot.TransformPoint({corner.x, corner.y, 0.0F}));
        left = std::min(left, pixel.x);
        right = std::max(right, pixel.x);
        top = std::min(top, pixel.y);
        bottom = std::max(bottom, pixel.y);
    }
    // Edges are held to the target and rounded one by one: on a target 800 wide, -12.4 to 100.6
    // gives x 0 and width 101.
    const int x = static_cast<int>(std::lround(std::max(left, 0.0F)));
    const int y = static_cast<int>(std::lround(std::max(top, 0.0F)));
    const int x1 = static_cast<int>(std::lround(std::min(right, static_cast<float>(width_))));
    const int y1 = static_cast<int>(std::lround(std::min(bottom, static_cast<float>(height_))));
    // A rectangle wholly off the target would come out with a negative size, so the size is held
    // at 0.
    return Intersect(context.clip, {x, y, std::max(x1 - x, 0), std::max(y1 - y, 0)});
}

} // namespace plat::render
