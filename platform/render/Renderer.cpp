/*
 * Draws one frame of canvas items through the target's SDL renderer. DrawFrame clears the target,
 * takes the ordered items from the walk and has Draw pass each to the method for its kind. Images,
 * texts and effects go through LoadMesh, which leaves target-pixel vertices, indices and bounds in
 * members, and then Submit, which draws those members and appends a record to drawn_; no other
 * mesh may be loaded between the two. Lines go straight to SDL and leave no record. The frame is
 * not presented here.
 */
#include "platform/render/Renderer.h"

#include "platform/core/Console.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteSheetAnimation.h"
#include "platform/render/TextRenderer.h"
#include "platform/render/TextureCache.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace plat::render {
namespace {

constexpr float kChannelMax = 255.0F;

Uint8 Channel(float value) {
    // Clamping first keeps the cast in range: 1.2 gives 255, and 0.5 gives 127.5, rounded to 128.
    return static_cast<Uint8>(std::lround(std::clamp(value, 0.0F, 1.0F) * kChannelMax));
}

SDL_Color ToSdl(Color color, float alpha) {
    // The group alpha scales only the alpha channel; the colour stays unmultiplied, as SDL's blend
    // mode expects.
    return {Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a * alpha)};
}

// Design units to target pixels along the node's axes (their mean, for a stretched node).
float NodeScale(const AffineTransform& toRoot, float rootScale) {
    const Vector3 across = toRoot.TransformVector({1.0F, 0.0F, 0.0F});
    const Vector3 up = toRoot.TransformVector({0.0F, 1.0F, 0.0F});
    // The root of this product is the geometric mean of the two lengths: 4 and 1 at root scale 2
    // give 2 * sqrt(4) = 4. An axis scaled to 0 makes the result 0, which DrawText tests for.
    const float lengths = std::hypot(across.x, across.y) * std::hypot(up.x, up.y);
    return rootScale * std::sqrt(lengths);
}

ui::Rect Union(const ui::Rect& a, const ui::Rect& b) {
    const float left = std::min(a.xMin(), b.xMin());
    const float bottom = std::min(a.yMin(), b.yMin());
    return {left, bottom, std::max(a.xMax(), b.xMax()) - left, std::max(a.yMax(), b.yMax()) - bottom};
}

} // namespace

Renderer::Renderer(RenderTarget& target)
    : target_(target)
    , textures_(std::make_unique<TextureCache>(target.sdlRenderer()))
    , text_(std::make_unique<TextRenderer>(target.sdlRenderer())) {}

Renderer::~Renderer() = default;

std::size_t Renderer::uploadedTextureCount() const noexcept {
    return textures_->size();
}

void Renderer::DrawFrame() {
    SDL_Renderer* const sdl = target_.sdlRenderer();
    SDL_RenderSetClipRect(sdl, nullptr);
    const SDL_Color clear = ToSdl(clearColor_, 1.0F);
    SDL_SetRenderDrawColor(sdl, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(sdl);
    // Applies to fills and lines, which would otherwise overwrite the target whatever their alpha.
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
    drawn_.clear();
    for (const Item& item : walk_.Collect(target_.width(), target_.height())) {
        // The clip stays set on the renderer, so an item without one must lift that of the item
        // before.
        if (item.clip) {
            SDL_RenderSetClipRect(sdl, &*item.clip);
        } else {
            SDL_RenderSetClipRect(sdl, nullptr);
        }
        Draw(item);
    }
    SDL_RenderSetClipRect(sdl, nullptr);
    text_->EndFrame();
    textures_->Prune();
}

void Renderer::Draw(const Item& item) {
    switch (item.kind) {
    case Item::Kind::Effect:
        DrawEffect(item);
        return;
    case Item::Kind::Lines:
        DrawLines(item);
        return;
    case Item::Kind::Graphic:
        break;
    }
    ui::Graphic* const graphic = item.graphic.TryGet();
    if (graphic == nullptr) {
        return;
    }
    if (auto* const image = dynamic_cast<ui::Image*>(graphic)) {
        DrawImage(item, *image);
    } else if (const auto* const raw = dynamic_cast<const ui::RawImage*>(graphic)) {
        DrawRawImage(item, *raw);
    } else if (const auto* const text = dynamic_cast<const ui::Text*>(graphic)) {
        DrawText(item, *text);
    }
}

void Renderer::DrawImage(const Item& item, ui::Image& image) {
    if (!LoadMesh(item, image.mesh())) {
        return;
    }
    const Sprite* const sprite = image.sprite().TryGet();
    // Without a sprite the texture is null, and Submit fills the mesh with its vertex colours
    // alone.
    SDL_Texture* const texture = sprite != nullptr ? textures_->Get(sprite->texture()) : nullptr;
    if (const ui::Material* const material = image.material().TryGet()) {
        if (material->name() == SpriteSheetAnimation::kMaterialName && sprite != nullptr) {
            // LoadMesh stored v counted from the top, so the sprite's edges are turned the same
            // way: a top of 0.75 becomes 0.25. The remapping works on vertices_ and so has to come
            // between LoadMesh and Submit.
            const Sprite::UvRect uv = sprite->outerUv();
            SpriteSheetAnimation::MapToFrame(*material, Time::time(), {uv.left, 1.0F - uv.top},
                                             {uv.right, 1.0F - uv.bottom}, vertices_);
        } else if (material->name() != SpriteSheetAnimation::kMaterialName) {
            // A sprite sheet material on an image with no sprite reaches neither branch and is
            // drawn plain without a warning.
            WarnOnce(material->name());
        }
    }
    Submit(item, texture);
}

void Renderer::DrawRawImage(const Item& item, const ui::RawImage& image) {
    const ui::Rect rect = image.GetPixelAdjustedRect();
    const ui::Rect uv = image.uvRect();
    ui::UIMesh& quad = scratchMesh_;
    quad.Clear();
    const Color tint = image.color();
    // This corner order, with the triangles (0, 1, 2) and (2, 3, 0), is the one QuadAt looks for;
    // a quad that it does not match is drawn as triangles instead.
    quad.AddVert({{rect.xMin(), rect.yMin()}, tint, {uv.xMin(), uv.yMin()}});
    quad.AddVert({{rect.xMin(), rect.yMax()}, tint, {uv.xMin(), uv.yMax()}});
    quad.AddVert({{rect.xMax(), rect.yMax()}, tint, {uv.xMax(), uv.yMax()}});
    quad.AddVert({{rect.xMax(), rect.yMin()}, tint, {uv.xMax(), uv.yMin()}});
    quad.AddTriangle(0, 1, 2);
    quad.AddTriangle(2, 3, 0);
    if (LoadMesh(item, quad)) {
        Submit(item, textures_->Get(image.texture().shared()));
    }
}

void Renderer::DrawText(const Item& item, const ui::Text& text) {
    // Layers are asked for at the label's final scale on the target, so a scaled node gets text
    // made for that scale.
    const float pixelsPerUnit = NodeScale(item.toRoot, walk_.Scale(*item.root));
    if (pixelsPerUnit <= 0.0F || text.text().empty()) {
        return;
    }
    const Color tint = text.color();
    SDL_Rect covered{};
    ui::Rect local;
    bool any = false;
    for (const TextLayer& layer : text_->Layers(text, pixelsPerUnit)) {
        ui::UIMesh& quad = scratchMesh_;
        quad.Clear();
        // An untinted layer keeps its own colours and takes only the label's alpha.
        const Color colour = layer.tinted ? tint : Color{1.0F, 1.0F, 1.0F, tint.a};
        const ui::Rect& rect = layer.rect;
        quad.AddVert({{rect.xMin(), rect.yMin()}, colour, {0.0F, 0.0F}});
        quad.AddVert({{rect.xMin(), rect.yMax()}, colour, {0.0F, 1.0F}});
        quad.AddVert({{rect.xMax(), rect.yMax()}, colour, {1.0F, 1.0F}});
        quad.AddVert({{rect.xMax(), rect.yMin()}, colour, {1.0F, 0.0F}});
        quad.AddTriangle(0, 1, 2);
        quad.AddTriangle(2, 3, 0);
        if (!LoadMesh(item, quad)) {
            continue;
        }
        Submit(item, layer.texture);
        // One record per label: the union of its layers.
        const DrawnGraphic drawnLayer = drawn_.back();
        drawn_.pop_back();
        if (any) {
            // SDL leaves an empty rectangle out of the union, so a layer that is clipped away does
            // not widen the result.
            SDL_UnionRect(&covered, &drawnLayer.pixels, &covered);
            local = Union(local, drawnLayer.local);
        } else {
            covered = drawnLayer.pixels;
            local = drawnLayer.local;
            any = true;
        }
    }
    // Also reached when no layer was drawn; the record then has an empty pixel rectangle.
    drawn_.push_back({item.node, item.graphic, covered, local});
}

void Renderer::DrawEffect(const Item& item) {
    scratchMesh_.Clear();
    item.effect->PopulateMesh(scratchMesh_);
    if (LoadMesh(item, scratchMesh_)) {
        Submit(item, textures_->Get(item.effect->effectTexture().shared()));
    }
}

void Renderer::DrawLines(const Item& item) {
    const ui::LineDrawing::Strip& strip = *item.strip;
    std::vector<SDL_FPoint> points;
    points.reserve(strip.worldPoints.size());
    for (const Vector3& point : strip.worldPoints) {
        // Strip points are in world space, so they pass through the root's inverse transform, not
        // item.toRoot, before the mapping to pixels.
        points.push_back(walk_.RootToTarget(*item.root, item.root->InverseTransformPoint(point)));
    }
    const SDL_Color colour = ToSdl(strip.color, item.alpha);
    SDL_Renderer* const sdl = target_.sdlRenderer();
    SDL_SetRenderDrawColor(sdl, colour.r, colour.g, colour.b, colour.a);
    SDL_RenderDrawLinesF(sdl, points.data(), static_cast<int>(points.size()));
}

bool Renderer::LoadMesh(const Item& item, const ui::UIMesh& mesh) {
    vertices_.clear();
    indices_.clear();
    // After false the vertices are empty and Submit must not follow, as its bounds would come from
    // no vertex at all.
    if (mesh.triangleCount() == 0 || item.alpha <= 0.0F) {
        return false;
    }
    // Starts inverted, so that the first vertex sets both corners. These bounds are in the mesh's
    // own units, before the transform.
    Vector2 low{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vector2 high = -low;
    for (const ui::UIMesh::Vertex& vertex : mesh.vertices()) {
        low = {std::min(low.x, vertex.position.x), std::min(low.y, vertex.position.y)};
        high = {std::max(high.x, vertex.position.x), std::max(high.y, vertex.position.y)};
        // Mesh v runs upwards and SDL's downwards, hence 1 - v: a top edge at v 1 becomes 0.
        vertices_.push_back({walk_.RootToTarget(*item.root, item.toRoot.TransformPoint(vertex.position)),
                             ToSdl(vertex.color, item.alpha),
                             {vertex.uv.x, 1.0F - vertex.uv.y}});
    }
    for (const ui::UIMesh::Triangle& triangle : mesh.triangles()) {
        indices_.insert(indices_.end(), triangle.begin(), triangle.end());
    }
    meshBounds_ = {low.x, low.y, high.x - low.x, high.y - low.y};
    return true;
}

void Renderer::Submit(const Item& item, SDL_Texture* texture) {
    pendingTriangles_.clear();
    const std::size_t triangles = indices_.size() / 3;
    for (std::size_t triangle = 0; triangle < triangles; ++triangle) {
        const int* const first = &indices_[triangle * 3];
        // QuadAt reads six indices, so it is asked only while another triangle follows.
        if (const auto quad = triangle + 1 < triangles ? QuadAt(texture, first) : std::nullopt) {
            // Triangles drawn before the quad stay beneath it.
            FlushTriangles(texture);
            Copy(texture, *quad);
            // The quad used two triangles; this skips the second.
            ++triangle;
            continue;
        }
        pendingTriangles_.insert(pendingTriangles_.end(), first, first + 3);
    }
    FlushTriangles(texture);
    constexpr float kFar = std::numeric_limits<float>::max();
    float left = kFar;
    float top = kFar;
    float right = -kFar;
    float bottom = -kFar;
    for (const SDL_Vertex& vertex : vertices_) {
        left = std::min(left, vertex.position.x);
        right = std::max(right, vertex.position.x);
        top = std::min(top, vertex.position.y);
        bottom = std::max(bottom, vertex.position.y);
    }
    const SDL_Rect area{0, 0, target_.width(), target_.height()};
    const SDL_Rect bounds = item.clip.value_or(area);
    // Rounded outwards to cover every touched pixel: 10.4 to 20.2 gives x 10 and width 21 - 10 =
    // 11.
    const SDL_Rect mesh{static_cast<int>(std::floor(left)), static_cast<int>(std::floor(top)),
                        static_cast<int>(std::ceil(right) - std::floor(left)),
                        static_cast<int>(std::ceil(bottom) - std::floor(top))};
    SDL_Rect shown{};
    if (SDL_IntersectRect(&mesh, &bounds, &shown) == SDL_FALSE) {
        // Nothing shows, but the record keeps the mesh's place with size 0.
        shown = {mesh.x, mesh.y, 0, 0};
    }
    drawn_.push_back({item.node, item.graphic, shown, meshBounds_});
}

void Renderer::FlushTriangles(SDL_Texture* texture) {
    if (!pendingTriangles_.empty()) {
        // The indices refer to the full vertex array, so it is passed whole for each batch.
        SDL_RenderGeometry(target_.sdlRenderer(), texture, vertices_.data(),
                           static_cast<int>(vertices_.size()), pendingTriangles_.data(),
                           static_cast<int>(pendingTriangles_.size()));
        pendingTriangles_.clear();
    }
}

// Finds out whether two triangles can be drawn as one SDL rectangle copy, which takes one upright
// destination, one source and one colour. With nullopt, Submit draws them as geometry.
std::optional<Renderer::QuadCopy> Renderer::QuadAt(SDL_Texture* texture, const int* six) const {
    // The quad pattern of ImageMesh::AddQuad: (a, b, c) and (c, d, a), a lower-left, b upper-left, c
    // upper-right, d lower-right (in any mirror image).
    if (six[3] != six[2] || six[5] != six[0]) {
        return std::nullopt;
    }
    const SDL_Vertex& a = vertices_[static_cast<std::size_t>(six[0])];
    const SDL_Vertex& b = vertices_[static_cast<std::size_t>(six[1])];
    const SDL_Vertex& c = vertices_[static_cast<std::size_t>(six[2])];
    const SDL_Vertex& d = vertices_[static_cast<std::size_t>(six[4])];
    constexpr float kSame = 1.0e-3F;
    const auto same = [](float first, float second) { return std::abs(first - second) <= kSame; };
    const auto sameColour = [](SDL_Color first, SDL_Color second) {
        return first.r == second.r && first.g == second.g && first.b == second.b && first.a == second.a;
    };
    // Rotation, skew, slanted texture coordinates or a colour gradient beyond the tolerance fail
    // here; the tolerance absorbs float rounding.
    if (!same(a.position.x, b.position.x) || !same(c.position.x, d.position.x) ||
        !same(b.position.y, c.position.y) || !same(a.position.y, d.position.y) ||
        !same(a.tex_coord.x, b.tex_coord.x) || !same(c.tex_coord.x, d.tex_coord.x) ||
        !same(b.tex_coord.y, c.tex_coord.y) || !same(a.tex_coord.y, d.tex_coord.y) ||
        !sameColour(a.color, b.color) || !sameColour(a.color, c.color) || !sameColour(a.color, d.color)) {
        return std::nullopt;
    }
    // A mirrored node can have a to the right of c or above b, so the corner is the minimum and
    // the size absolute.
    const SDL_FRect destination{std::min(a.position.x, c.position.x), std::min(a.position.y, b.position.y),
                                std::abs(c.position.x - a.position.x), std::abs(a.position.y - b.position.y)};
    if (texture == nullptr) {
        return QuadCopy{destination, {}, a.color, SDL_FLIP_NONE};
    }
    int width = 0;
    int height = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
    const auto texels = [](float from, float to, int size) {
        // On a texture 64 wide, 0.25 to 0.75 gives texels 16 to 48, in that order even when the
        // coordinates run backwards.
        const auto low = static_cast<int>(std::lround(std::min(from, to) * static_cast<float>(size)));
        const auto high = static_cast<int>(std::lround(std::max(from, to) * static_cast<float>(size)));
        return std::pair{low, high};
    };
    const auto [left, right] = texels(a.tex_coord.x, c.tex_coord.x, width);
    const auto [top, bottom] = texels(b.tex_coord.y, a.tex_coord.y, height);
    // Coordinates that round to texels outside the texture, or a span that rounds to no texel,
    // cannot be a source rectangle.
    if (left < 0 || top < 0 || right > width || bottom > height || right <= left || bottom <= top) {
        return std::nullopt;
    }
    const SDL_Rect source{left, top, right - left, bottom - top};
    int flip = SDL_FLIP_NONE;
    // Position and texture coordinate running in opposite directions mean a mirror image: a at 60
    // and c at 20, with u from 0 to 1, gives -40 and a flip. When both are reversed the product is
    // positive and no flip is needed.
    if ((c.position.x - a.position.x) * (c.tex_coord.x - a.tex_coord.x) < 0.0F) {
        flip |= SDL_FLIP_HORIZONTAL;
    }
    if ((a.position.y - b.position.y) * (a.tex_coord.y - b.tex_coord.y) < 0.0F) {
        flip |= SDL_FLIP_VERTICAL;
    }
    return QuadCopy{destination, source, a.color, static_cast<SDL_RendererFlip>(flip)};
}

void Renderer::Copy(SDL_Texture* texture, const QuadCopy& quad) {
    SDL_Renderer* const sdl = target_.sdlRenderer();
    const SDL_Color& colour = quad.color;
    if (texture == nullptr) {
        SDL_SetRenderDrawColor(sdl, colour.r, colour.g, colour.b, colour.a);
        SDL_RenderFillRectF(sdl, &quad.destination);
        return;
    }
    SDL_SetTextureColorMod(texture, colour.r, colour.g, colour.b);
    SDL_SetTextureAlphaMod(texture, colour.a);
    SDL_RenderCopyExF(sdl, texture, &quad.source, &quad.destination, 0.0, nullptr, quad.flip);
    // The modulation belongs to the texture, which other items may share through the cache, so it
    // is set back to keep this tint off the next use.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
}

void Renderer::WarnOnce(const std::string& materialName) {
    // insert reports true only for a new name, so a material drawn every frame logs one line.
    if (warnedMaterials_.insert(materialName).second) {
        Console::Warning("Renderer: the material \"" + materialName +
                         "\" is not known; drawn as the plain image");
    }
}

} // namespace plat::render
