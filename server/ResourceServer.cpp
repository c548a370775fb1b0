/*
 * Stores uploaded pictures in one folder and hands them out again over two HTTP routes. An upload
 * is named by the MD5 of its bytes plus the given extension, so sending the same picture again
 * writes the same file. A download name must have that shape before it is joined to the folder
 * path.
 */
#include "server/ResourceServer.h"

#include "platform/core/Md5.h"
#include "platform/io/FileSystem.h"

#include <algorithm>
#include <array>
#include <cctype>

#include <httplib.h>

namespace bingo::server {

namespace {

constexpr std::array<std::string_view, 3> kExtensions{".jpg", ".jpeg", ".png"};
constexpr std::size_t kLongestCode = 64;
constexpr int kBadRequest = 400;
constexpr int kNotFound = 404;
constexpr int kTooLarge = 413;
constexpr int kServerError = 500;

bool IsCodeCharacter(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '_';
}

} // namespace

bool ResourceServer::IsPictureExtension(std::string_view extension) {
    // The match is exact: ".PNG" and "png" are both refused.
    return std::find(kExtensions.begin(), kExtensions.end(), extension) != kExtensions.end();
}

bool ResourceServer::IsStoredName(std::string_view name) {
    // Splitting at the first dot makes the whole rest the extension: "ab.png" passes, "a.b.png"
    // fails on ".b.png". The dot's position is also the length of the code, so 64 characters pass
    // and 65 do not.
    const std::size_t dot = name.find('.');
    if (dot == std::string_view::npos || dot == 0 || dot > kLongestCode) {
        return false;
    }
    const std::string_view code = name.substr(0, dot);
    return std::all_of(code.begin(), code.end(), IsCodeCharacter) && IsPictureExtension(name.substr(dot));
}

ResourceServer::ResourceServer(std::filesystem::path pictureFolder)
    : pictureFolder_(std::move(pictureFolder)) {
    std::filesystem::create_directories(pictureFolder_);
    // This limit covers the whole request body, so it leaves an eighth on top for the multipart
    // framing: 2097152 + 262144 = 2359296 bytes. The picture alone is held to kMaxUploadBytes
    // below.
    http_.Routes().set_payload_max_length(kMaxUploadBytes + kMaxUploadBytes / 8);
    http_.Routes().Post("/uploadpic", [this](const httplib::Request& request, httplib::Response& response) {
        if (!request.has_file("file") || !request.has_file("extend")) {
            response.status = kBadRequest;
            return;
        }
        const std::string& picture = request.get_file_value("file").content;
        const std::string& extension = request.get_file_value("extend").content;
        if (picture.empty() || !IsPictureExtension(extension)) {
            response.status = kBadRequest;
            return;
        }
        if (picture.size() > kMaxUploadBytes) {
            response.status = kTooLarge;
            return;
        }
        const std::string code = plat::Md5::Hex(picture);
        if (!plat::FileSystem::WriteAtomically(pictureFolder_ / (code + extension), picture).IsOk()) {
            response.status = kServerError;
            return;
        }
        // The code goes out without the extension, which the client has to append for the
        // download.
        response.set_content(code, "text/plain");
    });
    http_.Routes().Get(
        R"(/downloadpic/(.*))", [this](const httplib::Request& request, httplib::Response& response) {
            // The pattern also matches slashes and an empty name; IsStoredName refuses both.
            const std::string name = request.matches[1];
            if (!IsStoredName(name)) {
                response.status = kBadRequest;
                return;
            }
            const auto bytes = plat::FileSystem::ReadAllBytes(pictureFolder_ / name);
            if (!bytes) {
                response.status = kNotFound;
                return;
            }
            response.set_content(std::string(bytes->begin(), bytes->end()), "application/octet-stream");
        });
}

} // namespace bingo::server
