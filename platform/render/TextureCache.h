#pragma once

#include "platform/io/Texture.h"
#include "platform/render/SdlHandles.h"

#include <memory>
#include <unordered_map>

#include <SDL.h>

namespace plat::render {

// The renderer's copies of plat::Textures: each uploaded once and shared while the texture lives; the
// copy of a texture that died is dropped at the next Prune.
class TextureCache {
public:
    explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}

    // The uploaded copy; null when SDL cannot make it.
    [[nodiscard]] SDL_Texture* Get(const std::shared_ptr<Texture>& texture);
    // Drops the copies of textures nobody holds any more.
    void Prune();
    [[nodiscard]] std::size_t size() const noexcept { return entries_.size(); }

private:
    struct Entry {
        std::weak_ptr<Texture> source;
        TextureHandle uploaded;
    };
    SDL_Renderer* renderer_;
    std::unordered_map<const Texture*, Entry> entries_;
};

} // namespace plat::render
