/*
 * Sends downloads and form posts and hands each result to the callbacks waiting for it. Sprites,
 * plain web requests and typed resources each have their own map of waiters by address: the first
 * caller adds the entry and sends, later callers only join, and the completion step removes the
 * entry before calling anyone. Sprites and typed resources are also looked up in a result cache
 * first, while plain web requests keep nothing. The maps are separate, so one address asked for in
 * two of these ways is downloaded twice. Form posts are neither shared nor cached.
 */
#include "framework/WWWResouceMannager.h"

#include "framework/GuardedCall.h"
#include "framework/Util.h"
#include "platform/core/Time.h"
#include "platform/net/UrlText.h"

#include <utility>

namespace bingo {
namespace {

using plat::net::HttpRequest;
using plat::net::UrlText;

constexpr const char* kFileField = "file";
constexpr const char* kExtensionField = "extend";

// Turns a successful response into the requested type. The empty variant means no result, and
// FinishLoadRes relies on that to decide what enters the cache.
WWWResouceMannager::Resource MakeResource(const HttpRequest& request, WWWResouceMannager::ResourceType type) {
    using Type = WWWResouceMannager::ResourceType;
    switch (type) {
    case Type::Texture:
        if (auto texture = plat::Texture::Decode(request.bytes(), UrlText::WithoutQuery(request.url()))) {
            return plat::Ref<plat::Texture>(std::move(texture));
        }
        // A response that arrived but does not decode as a picture ends up the same as a failed
        // request.
        return {};
    case Type::Text:
        return request.text();
    case Type::Bytes:
        // Copies the bytes, so the resource does not depend on the request staying alive.
        return std::vector<std::uint8_t>(request.bytes().begin(), request.bytes().end());
    case Type::AudioClip:
        return {};
    }
    return {};
}

} // namespace

bool WWWResouceMannager::IsSpriteCached(const std::string& url) const {
    const auto found = m_AllLoaedSprite.find(url);
    // An entry can outlive its sprite until the next LoadSprite erases it, so finding the key is
    // not enough.
    return found != m_AllLoaedSprite.end() && found->second;
}

bool WWWResouceMannager::IsLoading(const std::string& url) const {
    // Covers the three shared kinds of download; form posts are not tracked and never count as
    // loading.
    return m_LoadingList.contains(url) || downloadings.contains(url) || allRequest.contains(url);
}

void WWWResouceMannager::LoadSprite(const std::string& url, const SpriteCallback& callBack) {
    if (const auto cached = m_AllLoaedSprite.find(url); cached != m_AllLoaedSprite.end()) {
        if (cached->second) {
            // A copy rather than a reference into the map: the callback may call RemoveCache for
            // this address, which would destroy the entry while it is in use.
            const plat::Ref<plat::Sprite> sprite = cached->second;
            GuardedCall("Execute LoadSprite Error url:" + UrlText::WithoutQuery(url) + " ----->>>: ",
                        callBack, sprite);
            return;
        }
        // The sprite was destroyed since: download the picture again.
        m_AllLoaedSprite.erase(cached);
    }
    if (const auto loading = m_LoadingList.find(url); loading != m_LoadingList.end()) {
        if (callBack) {
            loading->second.push_back(callBack);
        }
        return;
    }
    // The entry itself marks the download as under way, so it is made even without a callback.
    // Such a call simply fills the cache in advance.
    auto& waiters = m_LoadingList[url];
    if (callBack) {
        waiters.push_back(callBack);
    }
    Util::Log("request : " + UrlText::WithoutQuery(url));
    // The handler keeps its own copy of the address, since the caller's string may be gone by
    // then, and drops the answer if this object no longer exists.
    HttpRequest::Get(url)->Send([self = plat::RefOf(*this), url](const HttpRequest& request) {
        if (self) {
            self->OnSpriteLoaded(url, request);
        }
    });
}

void WWWResouceMannager::OnSpriteLoaded(const std::string& url, const HttpRequest& request) {
    // Stays none on both failure branches; the waiters are still called, so each of them learns
    // that the download ended.
    plat::Ref<plat::Sprite> sprite;
    if (!request.succeeded()) {
        Util::Log("request error : " + request.error());
    } else if (auto texture = plat::Texture::Decode(request.bytes(), UrlText::WithoutQuery(url))) {
        sprite = plat::Sprite::FromTexture(std::move(texture));
        // Stored before the waiters run, so one that asks for the same address again is answered
        // from the cache.
        m_AllLoaedSprite.insert_or_assign(url, sprite);
    } else {
        Util::Log("request error : the answer is not a picture");
    }
    // Taken out before the calls, so that a waiter asking for the address again is served anew.
    std::vector<SpriteCallback> waiters;
    if (const auto loading = m_LoadingList.find(url); loading != m_LoadingList.end()) {
        waiters = std::move(loading->second);
        m_LoadingList.erase(loading);
    }
    const std::string prefix = "Execute LoadSprite Error url:" + UrlText::WithoutQuery(url) + " ----->>>: ";
    for (const SpriteCallback& waiter : waiters) {
        GuardedCall(prefix, waiter, sprite);
    }
}

// Forgets only the stored sprite. A download under way goes on, and stores its sprite when it
// succeeds; the typed resources of LoadRes are not touched.
void WWWResouceMannager::RemoveCache(const std::string& url) {
    m_AllLoaedSprite.erase(url);
}

void WWWResouceMannager::SetIcon(const std::string& url, const plat::Ref<plat::ui::Image>& image) {
    // The image may be destroyed while the download runs, hence the test inside the callback.
    LoadSprite(url, [image](const plat::Ref<plat::Sprite>& sprite) {
        if (image) {
            image->SetSprite(sprite);
        }
    });
}

void WWWResouceMannager::RequestWebServer(const std::string& url, const RequestCallback& onFinish) {
    // Joins only a request still under way; once it has been answered, the next call downloads
    // again.
    if (const auto pending = downloadings.find(url); pending != downloadings.end()) {
        pending->second.push_back(onFinish);
        return;
    }
    downloadings[url].push_back(onFinish);
    Util::LogWarning("start DownloadFile ---> " + UrlText::WithoutQuery(url));
    HttpRequest::Get(url)->Send([self = plat::RefOf(*this), url](const HttpRequest& request) {
        if (self) {
            // Passes on shared ownership, so a waiter may keep the request after its callback
            // returns.
            self->OnWebRequestDone(url, request.shared_from_this());
        }
    });
}

void WWWResouceMannager::OnWebRequestDone(const std::string& url,
                                          const std::shared_ptr<const HttpRequest>& request) {
    // The list is moved out and its entry erased before the calls, so a waiter asking for the same
    // address starts a new request instead of growing the list being walked.
    std::vector<RequestCallback> waiters;
    if (const auto pending = downloadings.find(url); pending != downloadings.end()) {
        waiters = std::move(pending->second);
        downloadings.erase(pending);
    }
    const bool ok = request->succeeded();
    // On failure the waiters get a null request, so they must check ok before using it.
    const std::shared_ptr<const HttpRequest> answer = ok ? request : nullptr;
    const std::string prefix =
        "RequestWebServer callback Error url:" + UrlText::WithoutQuery(url) + " ----->>>: ";
    for (const RequestCallback& waiter : waiters) {
        GuardedCall(prefix, waiter, ok, answer);
    }
}

void WWWResouceMannager::UpLoadFile(const std::string& url, std::optional<std::span<const std::uint8_t>> data,
                                    std::string_view extend, const FormCallback& onFinish) {
    if (!data || data->empty()) {
        if (onFinish) {
            onFinish(false, "");
        }
        return;
    }
    plat::net::HttpForm form;
    form.AddBinaryData(kFileField, *data);
    form.AddField(kExtensionField, extend);
    PostForm(url, std::move(form), onFinish);
}

void WWWResouceMannager::RequestServerForm(const std::string& url, std::optional<plat::net::HttpForm> form,
                                           const FormCallback& onFinish) {
    // Only a missing form is turned away here; one that is present is posted even if it has no
    // fields.
    if (!form) {
        if (onFinish) {
            onFinish(false, "");
        }
        return;
    }
    PostForm(url, std::move(*form), onFinish);
}

void WWWResouceMannager::PostForm(const std::string& url, plat::net::HttpForm form,
                                  const FormCallback& onFinish) {
    Util::LogWarning("start UpLoadFile ---> " + UrlText::WithoutQuery(url));
    // Captures the callback but not this object, so the answer is delivered even if the manager is
    // gone by then.
    HttpRequest::Post(url, std::move(form))->Send([onFinish](const HttpRequest& request) {
        if (onFinish) {
            const bool ok = request.succeeded();
            onFinish(ok, ok ? request.text() : request.error());
        }
    });
}

void WWWResouceMannager::LoadRes(const std::string& url, ResourceType type, const ResourceCallback& callback,
                                 float timeOut) {
    // The address alone is the key, so the type given by the first successful load decides what
    // later callers receive.
    if (const auto loaded = allLoadedRequest.find(url); loaded != allLoadedRequest.end()) {
        // Copied so that the callback holds a resource independent of the map entry.
        const Resource resource = loaded->second;
        GuardedCall("wwwResManger LoadRes from " + UrlText::WithoutQuery(url) + " do callback Error------>",
                    callback, resource);
        return;
    }
    if (const auto pending = allRequest.find(url); pending != allRequest.end()) {
        // A joining caller adds only its callback; the type and time-out of the first caller
        // govern the shared load.
        pending->second.Callbacks.push_back(callback);
        return;
    }
    // Must come before the routine starts, because LoadResRoutine reads the type and time-out from
    // this entry.
    allRequest.insert_or_assign(url, RequestItem{url, {callback}, type, timeOut});
    auto request = HttpRequest::Get(url);
    request->Send();
    StartRoutine(LoadResRoutine(url, std::move(request)));
}

// Takes its arguments by value: the coroutine outlives the call that started it, and references
// would dangle after the first suspension.
plat::Routine WWWResouceMannager::LoadResRoutine(std::string url, std::shared_ptr<HttpRequest> request) {
    // The entry is read only before the wait and its values are copied, so no iterator is kept
    // while other code may change the map.
    const auto item = allRequest.find(url);
    const float timeOut = item != allRequest.end() ? item->second.timeOut : -1.0F;
    const ResourceType type = item != allRequest.end() ? item->second.type : ResourceType::Bytes;
    const double started = plat::Time::realtimeSinceStartup();
    // A named awaiter: the compiler mishandles a lambda temporary inside the co_await expression.
    plat::WaitUntil answered{[request, timeOut, started] {
        return request->isDone() ||
               (timeOut > 0.0F && plat::Time::realtimeSinceStartup() - started > timeOut);
    }};
    co_await answered;
    Resource resource;
    // The wait may have ended by time-out, so isDone is asked again before the result is read.
    if (request->isDone() && request->succeeded()) {
        resource = MakeResource(*request, type);
    } else {
        Util::LogWarning("wwwResManger LoadRes from " + UrlText::WithoutQuery(url) + "Error------>" +
                         (request->isDone() ? request->error() : std::string("time out")));
    }
    // Also runs after a time-out. That removes the entry, so the next LoadRes for the address
    // sends a new request, and a late answer to the old one is ignored.
    FinishLoadRes(url, resource);
}

void WWWResouceMannager::FinishLoadRes(const std::string& url, const Resource& resource) {
    std::vector<ResourceCallback> callbacks;
    if (const auto item = allRequest.find(url); item != allRequest.end()) {
        callbacks = std::move(item->second.Callbacks);
        allRequest.erase(item);
    }
    // Empty results are not cached, so the next call tries again. A real result is stored before
    // the callbacks run, and one that loads the same address again is answered at once.
    if (!std::holds_alternative<std::monostate>(resource)) {
        allLoadedRequest.insert_or_assign(url, resource);
    }
    const std::string prefix =
        "wwwResManger LoadRes from " + UrlText::WithoutQuery(url) + " do callback Error------>";
    for (const ResourceCallback& callback : callbacks) {
        GuardedCall(prefix, callback, resource);
    }
}

} // namespace bingo
