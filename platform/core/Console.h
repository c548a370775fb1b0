#pragma once

#include "platform/core/HookId.h"

#include <functional>
#include <string>
#include <string_view>

namespace plat {

// The engine's console message types.
enum class LogType { Error, Assert, Warning, Log, Exception };

[[nodiscard]] std::string_view ToString(LogType type);

// Receives every console message: its text, its stack-trace text and its type.
using ConsoleHook = std::function<void(const std::string& text, const std::string& stackTrace, LogType type)>;

// The engine console. Writes go to stderr (unless echo is off) and to the hooks. Hooks are called on the
// main thread only: a write on the main thread reaches them at once; a write from another thread, or
// from inside a hook, is queued and reaches them when the frame loop calls DeliverQueued (next frame).
class Console {
public:
    static void Log(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text, std::string_view stackTrace = {});
    static void Assert(std::string_view text, std::string_view stackTrace = {});
    static void Exception(std::string_view text, std::string_view stackTrace = {});
    static void Write(LogType type, std::string_view text, std::string_view stackTrace = {});

    // Main thread only. A hook that throws is reported at level Exception and stays registered.
    [[nodiscard]] static HookId AddHook(ConsoleHook hook);
    static bool RemoveHook(HookId id);

    static void SetEcho(bool echoToStderr);
    [[nodiscard]] static bool echo();

    // Main thread: hands the queued writes to the hooks, oldest first.
    static void DeliverQueued();

    // Removes every hook, drops queued writes and turns echo back on.
    static void Reset();
};

} // namespace plat
