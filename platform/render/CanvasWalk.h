#pragma once

#include "platform/core/AffineTransform.h"
#include "platform/core/Node.h"
#include "platform/core/Ref.h"
#include "platform/ui/DrawnEffect.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LineDrawing.h"

#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <SDL.h>

namespace plat::render {

// What one frame draws, in drawing order: the walk of every active root canvas, by sorting order then
// creation, each tree in hierarchy order (the raycaster's order), skipping inactive nodes, disabled
// graphics and effects, and subtrees whose canvas group alpha comes to 0.
class CanvasWalk {
public:
    struct Item {
        enum class Kind { Graphic, Effect, Lines };
        Kind kind = Kind::Graphic;
        Ref<Node> node;
        Ref<ui::Graphic> graphic;                      // Kind::Graphic
        Ref<ui::DrawnEffect> effect;                   // Kind::Effect
        const ui::LineDrawing::Strip* strip = nullptr; // Kind::Lines
        const Node* root = nullptr;
        // The node's space to its root canvas's space.
        AffineTransform toRoot = AffineTransform::Identity();
        // The product of the canvas group alphas above and at the node.
        float alpha = 1.0F;
        // Target pixels drawing is limited to; none for the whole target.
        std::optional<SDL_Rect> clip;
        int sortingOrder = 0;
    };

    // The frame's items, from the world's loaded roots, for a target of that size in pixels.
    [[nodiscard]] const std::vector<Item>& Collect(int targetWidth, int targetHeight);

    // Where a point of the root's space lies in target pixels (origin top-left, y down).
    [[nodiscard]] SDL_FPoint RootToTarget(const Node& root, Vector3 rootPoint) const;
    // Target pixels per unit of the root's space.
    [[nodiscard]] float Scale(const Node& root) const;

private:
    struct Context {
        const Node* root;
        AffineTransform toRoot;
        float alpha;
        std::optional<SDL_Rect> clip;
        int sortingOrder;
    };

    void Walk(const Ref<Node>& node, Context context);
    [[nodiscard]] std::optional<SDL_Rect> ClipOf(const Node& node, const Context& context) const;

    int width_ = 0;
    int height_ = 0;
    std::vector<Item> items_;
    // Nodes whose subtree a scroll view clips to their rectangle, found as the walk passes the scroll views.
    std::unordered_set<const Node*> clipNodes_;
    std::unordered_multimap<const Node*, const ui::LineDrawing::Strip*> strips_;
};

} // namespace plat::render
