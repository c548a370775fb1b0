#pragma once

#include "framework/MyLogLevel.h"

#include <cstddef>
#include <exception>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace bingo {

// The immediate logging layer (level-filtered console writes) and a few shared utilities.
class Util {
public:
    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogException(std::string_view message);
    static void LogException(const std::exception& exception);
    // Logs the exception being handled, as "<context><what()>", or, without a context, as the exception
    // itself; call only inside a catch block.
    static void LogCurrentException(std::string_view context = {});
    static void LogError(std::string_view message);
    // Whether messages of the level reach the console, so that costly texts are built only when shown.
    [[nodiscard]] static bool IsLogged(MyLogLevel level);

    // Frees what nothing uses any more: loaded assets that no one holds.
    static void ClearMemory();

    // The shared random generator: min inclusive, max exclusive.
    [[nodiscard]] static int Random(int min, int max);

    // MD5 of the text's UTF-8 bytes as 32 lower-case hexadecimal digits.
    [[nodiscard]] static std::string Md5String(std::string_view text);
    // Empty text for no array.
    [[nodiscard]] static std::string MD5Bytes(std::optional<std::span<const std::byte>> bytes);

    // The data root of the game, with a trailing slash.
    [[nodiscard]] static std::string persistentDataPath();
    // The packaged assets folder, with a trailing slash.
    [[nodiscard]] static std::string streamingAssetsPath();
    // The path unchanged when it holds "file://", otherwise "file:///" followed by the path.
    [[nodiscard]] static std::string GetFilePathToWWWPath(std::string_view path);
};

} // namespace bingo
