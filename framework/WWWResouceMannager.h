#pragma once

#include "framework/SingleObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/io/Sprite.h"
#include "platform/io/Texture.h"
#include "platform/net/HttpForm.h"
#include "platform/net/HttpRequest.h"
#include "platform/ui/Image.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace bingo {

// The game's shared HTTP client: picture downloads made into sprites with a cache per address, GET
// requests shared by everyone who asks for the same address while one is under way, and form posts.
// Callbacks run on the main thread when the transfer ends (never inside the call, except for answers
// known at once: a cached sprite, a form without data). Logged addresses leave out their query. Main
// thread only.
class WWWResouceMannager : public SingleObject<WWWResouceMannager> {
public:
    using SpriteCallback = std::function<void(const plat::Ref<plat::Sprite>& sprite)>;
    // The request on success; none on failure.
    using RequestCallback =
        std::function<void(bool ok, const std::shared_ptr<const plat::net::HttpRequest>& request)>;
    // The response text on success, the error text on failure.
    using FormCallback = std::function<void(bool ok, const std::string& text)>;

    // What a typed load makes of its response.
    enum class ResourceType { Texture, Text, Bytes, AudioClip };
    using Resource =
        std::variant<std::monostate, plat::Ref<plat::Texture>, std::string, std::vector<std::uint8_t>>;
    using ResourceCallback = std::function<void(const Resource& resource)>;

    struct RequestItem {
        std::string url;
        std::vector<ResourceCallback> Callbacks;
        ResourceType type = ResourceType::Bytes;
        float timeOut = -1.0F;
    };

    // The sprite of the picture at url (web or file address), or none on failure. A cached address answers
    // before this returns; a download under way gains one more waiter. Failures are not cached.
    void LoadSprite(const std::string& url, const SpriteCallback& callBack);
    void RemoveCache(const std::string& url);
    // Puts the sprite of url, or none, into the image.
    void SetIcon(const std::string& url, const plat::Ref<plat::ui::Image>& image);
    // HTTP GET; every waiter of the address gets (true, request) or (false, none) once, in order.
    void RequestWebServer(const std::string& url, const RequestCallback& onFinish);
    // Posts the form {"file": data, "extend": extend}; no data answers (false, "") at once.
    void UpLoadFile(const std::string& url, std::optional<std::span<const std::uint8_t>> data,
                    std::string_view extend, const FormCallback& onFinish);
    // Posts the caller's form; none answers (false, "") at once.
    void RequestServerForm(const std::string& url, std::optional<plat::net::HttpForm> form,
                           const FormCallback& onFinish);
    // A typed load with a result cache per address; a time-out greater than 0 (seconds of real time)
    // answers none when the response takes longer (the transfer is not stopped). Pictures give a texture,
    // texts a text, bytes the bytes; sound clips are not made from downloads and give none.
    void LoadRes(const std::string& url, ResourceType type, const ResourceCallback& callback,
                 float timeOut = -1.0F);

    [[nodiscard]] bool IsSpriteCached(const std::string& url) const;
    [[nodiscard]] bool IsLoading(const std::string& url) const;

private:
    void OnSpriteLoaded(const std::string& url, const plat::net::HttpRequest& request);
    void OnWebRequestDone(const std::string& url,
                          const std::shared_ptr<const plat::net::HttpRequest>& request);
    void PostForm(const std::string& url, plat::net::HttpForm form, const FormCallback& onFinish);
    plat::Routine LoadResRoutine(std::string url, std::shared_ptr<plat::net::HttpRequest> request);
    void FinishLoadRes(const std::string& url, const Resource& resource);

    std::map<std::string, RequestItem, std::less<>> allRequest;
    std::map<std::string, Resource, std::less<>> allLoadedRequest;
    std::map<std::string, plat::Ref<plat::Sprite>, std::less<>> m_AllLoaedSprite;
    std::map<std::string, std::vector<SpriteCallback>, std::less<>> m_LoadingList;
    std::map<std::string, std::vector<RequestCallback>, std::less<>> downloadings;
};

} // namespace bingo
