/*
 * Builds the scene's root canvas node and the UIRoot node below it, each with its own rectangle.
 */
#include "platform/ui/Canvas.h"

#include "platform/core/World.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/RectTransform.h"

#include <string>

namespace plat::ui {

Ref<Node> Canvas::CreateSceneCanvas(Vector2 designSize) {
    auto& world = World::Instance();
    Ref<Node> canvas = world.CreateNode(std::string(kCanvasName));
    canvas->AddComponent<RectTransform>()->Apply({{0.0F, 0.0F}, {0.0F, 0.0F}, {0.5F, 0.5F}, designSize, {}});
    // Same size as the rectangle above: CanvasScreen::Scale fits this resolution, not the
    // rectangle, to the screen.
    canvas->AddComponent<Canvas>()->SetReferenceResolution(designSize);
    Ref<Node> uiRoot = world.CreateNode(std::string(kUIRootName), canvas);
    uiRoot->AddComponent<RectTransform>()->Apply({{0.0F, 0.0F}, {1.0F, 1.0F}, {0.5F, 0.5F}, {}, {}});
    return canvas;
}

} // namespace plat::ui
