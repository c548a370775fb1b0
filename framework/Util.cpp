/*
 * Filters log messages by one threshold before they reach the console, and wraps the platform's
 * hashing, random numbers and folders in the forms the game uses. Every logging method asks
 * IsLogged first, which compares the level's number with AppConfigs::logLevel, so the numeric
 * order of MyLogLevel decides what is shown. The folder methods return text that ends in "/", so a
 * caller can append a file name directly.
 */
#include "framework/Util.h"

#include "framework/AppConfigs.h"
#include "framework/AppConst.h"
#include "platform/core/Console.h"
#include "platform/core/Md5.h"
#include "platform/core/Random.h"
#include "platform/core/TypeName.h"
#include "platform/io/AppPaths.h"
#include "platform/io/Resources.h"

#include <algorithm>
#include <cctype>
#include <typeinfo>

namespace bingo {
namespace {

// The lambda takes unsigned char because std::tolower is undefined for negative values, which
// bytes above 127 become where char is signed.
std::string Lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The empty test comes first because back() on an empty string is undefined; an empty path becomes
// "/".
std::string WithTrailingSlash(std::string path) {
    if (path.empty() || path.back() != '/') {
        path += '/';
    }
    return path;
}

} // namespace

bool Util::IsLogged(MyLogLevel level) {
    return static_cast<int>(level) >= static_cast<int>(AppConfigs::logLevel);
}

void Util::Log(std::string_view message) {
    if (IsLogged(MyLogLevel::Log)) {
        plat::Console::Log(message);
    }
}

void Util::LogWarning(std::string_view message) {
    if (IsLogged(MyLogLevel::Warning)) {
        plat::Console::Warning(message);
    }
}

void Util::LogException(std::string_view message) {
    if (IsLogged(MyLogLevel::Exception)) {
        plat::Console::Exception(message);
    }
}

void Util::LogException(const std::exception& exception) {
    if (IsLogged(MyLogLevel::Exception)) {
        // typeid on a reference yields the dynamic type, so a derived exception is logged under
        // its own name.
        plat::Console::Exception(plat::DemangledName(typeid(exception)) + ": " + exception.what());
    }
}

void Util::LogCurrentException(std::string_view context) {
    if (!IsLogged(MyLogLevel::Exception)) {
        return;
    }
    try {
        // Rethrows the exception being handled to recover its type; with none being handled, this
        // ends the program through std::terminate.
        throw;
    } catch (const std::exception& exception) {
        if (context.empty()) {
            LogException(exception);
        } else {
            LogException(std::string(context) + exception.what());
        }
    } catch (...) {
        LogException(std::string(context) + "unknown exception");
    }
}

void Util::LogError(std::string_view message) {
    if (IsLogged(MyLogLevel::Error)) {
        plat::Console::Error(message);
    }
}

void Util::ClearMemory() {
    plat::Resources::UnloadUnusedAssets();
}

int Util::Random(int min, int max) {
    return plat::Random::Range(min, max);
}

std::string Util::Md5String(std::string_view text) {
    return plat::Md5::Hex(text);
}

std::string Util::MD5Bytes(std::optional<std::span<const std::byte>> bytes) {
    // An array that is present but empty is still hashed; only a missing one gives empty text.
    return bytes ? plat::Md5::Hex(*bytes) : std::string();
}

std::string Util::persistentDataPath() {
    const std::string root = WithTrailingSlash(plat::AppPaths::PersistentDataPath().string());
    const std::string name = Lowered(AppConst::AppName());
    // With root "/data/" and name "Bingo" the result is "/data/bingo/"; an empty name returns the
    // root alone, which avoids a double slash.
    return name.empty() ? root : root + name + "/";
}

std::string Util::streamingAssetsPath() {
    return WithTrailingSlash(plat::AppPaths::StreamingAssetsPath().string());
}

std::string Util::GetFilePathToWWWPath(std::string_view path) {
    if (path.find("file://") != std::string_view::npos) {
        return std::string(path);
    }
    return "file:///" + std::string(path);
}

} // namespace bingo
