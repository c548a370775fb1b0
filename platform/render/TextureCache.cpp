/*
 * Uploads a texture's pixels to SDL on the first request and answers later ones from a map keyed
 * by the source's address. The map holds its sources weakly, so caching does not keep them alive;
 * dead entries stay until Get replaces them or Prune removes them.
 */
#include "platform/render/TextureCache.h"

#include <iterator>

namespace plat::render {

SDL_Texture* TextureCache::Get(const std::shared_ptr<Texture>& texture) {
    if (!texture) {
        return nullptr;
    }
    const auto found = entries_.find(texture.get());
    // A live entry under this address is this texture: the weak handle dies before the address is reused.
    if (found != entries_.end() && !found->second.source.expired()) {
        return found->second.uploaded.get();
    }
    TextureHandle uploaded{SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                             texture->width(), texture->height())};
    if (!uploaded) {
        return nullptr;
    }
    SDL_UpdateTexture(uploaded.get(), nullptr, texture->pixels().data(),
                      texture->width() * Texture::kBytesPerPixel);
    SDL_SetTextureBlendMode(uploaded.get(), SDL_BLENDMODE_BLEND);
    // Taken before the move below empties the handle.
    SDL_Texture* const result = uploaded.get();
    // Assigns as well as inserts, since a dead entry may still sit under this address.
    entries_.insert_or_assign(texture.get(), Entry{texture, std::move(uploaded)});
    return result;
}

void TextureCache::Prune() {
    std::erase_if(entries_, [](const auto& entry) { return entry.second.source.expired(); });
}

} // namespace plat::render
