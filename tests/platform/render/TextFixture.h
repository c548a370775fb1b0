#pragma once

#include "platform/core/Node.h"
#include "platform/core/Ref.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/support/HeadlessWorld.h"

#include <string>
#include <utility>

namespace plat::render::test {

// A fresh world with the scene's canvas, where labels are placed by their rect transform values.
class TextFixture : public plat::test::HeadlessWorld {
protected:
    TextFixture() : canvas(ui::Canvas::CreateSceneCanvas()) {}

    Ref<ui::Text> AddLabel(std::string text, const ui::RectLayout& layout = {}) {
        const Ref<Node> node = World::Instance().CreateNode("Label", canvas);
        node->AddComponent<ui::RectTransform>()->Apply(layout);
        Ref<ui::Text> label = node->AddComponent<ui::Text>();
        label->SetText(std::move(text));
        return label;
    }

    Ref<Node> canvas;
};

} // namespace plat::render::test
