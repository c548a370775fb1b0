#pragma once

#include "framework/MyLogLevel.h"
#include "framework/SingleObject.h"
#include "platform/core/Console.h"
#include "platform/core/HookId.h"

#include <chrono>
#include <cstddef>
#include <deque>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bingo {

// The queued logging layer: any thread posts lines, the main thread forwards at most 20 a frame to Util.
// On phones it also writes every console message, formatted with time and level, to the log file,
// flushed every 2 seconds.
class LogManger : public SingleObject<LogManger> {
public:
    struct LogItem {
        MyLogLevel type = MyLogLevel::Log;
        std::string message;
        std::chrono::system_clock::time_point time;
    };

    static constexpr int kPerFrameMaxLogsCount = 20;
    static constexpr double kLogToFileSpeedSeconds = 2.0;
    static constexpr std::uintmax_t kMaxLogFileBytes = 5'242'880;
    // Lines kept for the file while writing fails; older ones are dropped first.
    static constexpr std::size_t kMaxCachedFileLines = 10'000;
    static constexpr std::string_view kLogFileName = "app.log";
    static constexpr std::string_view kStackTraceSeparator = " \r\n  StackTrace:-->";

    // Any thread.
    static void Log(std::string_view text);
    static void LogWarning(std::string_view text);
    static void LogException(std::string_view text);
    static void LogException(const std::exception& exception);
    static void LogError(std::string_view text);

    // For tests: drops the posted lines not yet forwarded.
    static void DropQueued();

    void Init(bool isLogToFile, MyLogLevel logLevel);

    [[nodiscard]] static MyLogLevel EngineLogToMyLogLevel(plat::LogType type);
    // One line of the log file, without its line break.
    [[nodiscard]] static std::string FormatFileLine(std::string_view text, std::string_view stackTrace,
                                                    MyLogLevel level);
    [[nodiscard]] static std::string logFilePath();

    [[nodiscard]] MyLogLevel loglevel() const { return _loglevel; }
    [[nodiscard]] bool islogToFile() const { return _islogToFile; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    static void Post(MyLogLevel type, std::string_view text);
    [[nodiscard]] static std::vector<LogItem> TakeQueued(std::size_t maxCount);
    static void Forward(const LogItem& item);

    void WriteToFileCache(const std::string& text, const std::string& stackTrace, plat::LogType type);
    // The flush condition: always goes on polling.
    bool FlushToFile();

    int _perframeMaxLogsCount = kPerFrameMaxLogsCount;
    int _nowLogCount = 0;
    MyLogLevel _loglevel = MyLogLevel::Exception;
    bool _islogToFile = true;
    double _logToFileSpeed = kLogToFileSpeedSeconds;
    std::deque<std::string> _logToFileLogCache;
    std::optional<plat::HookId> consoleHook_;
};

} // namespace bingo
