#pragma once

#include "platform/core/Color.h"
#include "platform/core/Node.h"
#include "platform/core/Ref.h"
#include "platform/render/CanvasWalk.h"
#include "platform/render/RenderTarget.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Rect.h"
#include "platform/ui/UIMesh.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include <SDL.h>

namespace plat::ui {
class Image;
class RawImage;
class Text;
} // namespace plat::ui

namespace plat::render {

class TextRenderer;
class TextureCache;

// Draws the world's UI into a target: every active root canvas of the loaded scenes, by sorting order
// then creation, each tree in hierarchy order, fitted into the target and letterboxed with the scale and
// centring the raycaster uses for the screen size (plat::ui::CanvasScreen). Images draw their meshes,
// raw images their texture's uv rectangle, labels the text renderer's layers, effects their own meshes,
// and queued line strips their lines; scroll views clip their viewport's subtree. Textures are uploaded
// once per texture and kept while it lives. Main thread; bound to the target's SDL renderer.
class Renderer {
public:
    // A graphic or effect as drawn in the last frame: the bounding box of what it drew in target pixels,
    // inside its clip (empty when nothing of it showed), and in the node's own space before clipping (a
    // label's: its text layers).
    struct DrawnGraphic {
        Ref<Node> node;
        Ref<ui::Graphic> graphic; // empty for an effect
        SDL_Rect pixels{};
        ui::Rect local;
    };

    static constexpr Color kDefaultClearColor{0.0F, 0.0F, 0.0F, 1.0F};

    explicit Renderer(RenderTarget& target);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Clears (letterbox bars included) and draws the frame, leaving it in the target (a window's target
    // presents it).
    void DrawFrame();

    [[nodiscard]] Color clearColor() const noexcept { return clearColor_; }
    void SetClearColor(Color color) noexcept { clearColor_ = color; }

    [[nodiscard]] std::span<const DrawnGraphic> drawnGraphics() const noexcept { return drawn_; }
    // Textures uploaded and held for the images that use them.
    [[nodiscard]] std::size_t uploadedTextureCount() const noexcept;

private:
    using Item = CanvasWalk::Item;

    void Draw(const Item& item);
    void DrawImage(const Item& item, ui::Image& image);
    void DrawRawImage(const Item& item, const ui::RawImage& image);
    void DrawText(const Item& item, const ui::Text& text);
    void DrawEffect(const Item& item);
    void DrawLines(const Item& item);
    // Maps the mesh into the vertex buffer (node space to target pixels, colours times the item's alpha,
    // v flipped); false when it has no triangles.
    bool LoadMesh(const Item& item, const ui::UIMesh& mesh);
    // Draws the vertex buffer with the texture (none: vertex colours alone) and records what it covered.
    // Quads of one colour whose sides and texture coordinates are axis-aligned are copied as rectangles:
    // the software renderer samples those texel-exactly and fills them many times faster than triangles.
    void Submit(const Item& item, SDL_Texture* texture);
    // A quad drawn as a rectangle copy (or fill, without a texture).
    struct QuadCopy {
        SDL_FRect destination;
        SDL_Rect source;
        SDL_Color color;
        SDL_RendererFlip flip;
    };
    // The quad of the six indices as a rectangle copy; none when they make no such quad.
    [[nodiscard]] std::optional<QuadCopy> QuadAt(SDL_Texture* texture, const int* six) const;
    void Copy(SDL_Texture* texture, const QuadCopy& quad);
    void FlushTriangles(SDL_Texture* texture);
    void WarnOnce(const std::string& materialName);

    RenderTarget& target_;
    Color clearColor_ = kDefaultClearColor;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<TextRenderer> text_;
    CanvasWalk walk_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<int> pendingTriangles_;
    ui::Rect meshBounds_;
    // The mesh of the raw image, label layer or effect being drawn.
    ui::UIMesh scratchMesh_;
    std::set<std::string, std::less<>> warnedMaterials_;
    std::vector<DrawnGraphic> drawn_;
};

} // namespace plat::render
