#pragma once

#include "server/HttpService.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace bingo::server {

// The resource server: head-picture upload "/uploadpic" (multipart "file" and "extend"; answers the
// picture's code, stored as the code followed by the extension) and download "/downloadpic/<stored name>".
// Names are checked before they reach the file system; uploads are capped in size.
class ResourceServer {
public:
    static constexpr std::uint16_t kDefaultPort = 5866;
    static constexpr std::size_t kMaxUploadBytes = 2 * 1024 * 1024;

    // Pictures are kept in the folder (created when missing).
    explicit ResourceServer(std::filesystem::path pictureFolder);

    std::uint16_t Start(const std::string& address, std::uint16_t port) { return http_.Start(address, port); }
    void Stop() { http_.Stop(); }

    // An extension the server stores: ".jpg", ".jpeg" or ".png".
    [[nodiscard]] static bool IsPictureExtension(std::string_view extension);
    // A stored name: 1 to 64 letters, digits, '-' or '_', then a picture extension.
    [[nodiscard]] static bool IsStoredName(std::string_view name);

private:
    std::filesystem::path pictureFolder_;
    HttpService http_;
};

} // namespace bingo::server
