/*
 * Keeps two separate paths for log lines. Posted lines wait in a locked queue until Update hands a
 * limited batch per frame to Util; this needs no Init. Init with file logging on sets up the other
 * path: a console hook formats messages into _logToFileLogCache, and a repeating schedule appends
 * that cache to the log file.
 */
#include "framework/LogManger.h"

#include "framework/ProjectConstString.h"
#include "framework/SchudleManger.h"
#include "framework/Util.h"
#include "platform/core/Delegate.h"
#include "platform/core/TypeName.h"
#include "platform/core/WallClock.h"
#include "platform/io/FileSystem.h"

#include <cstdio>
#include <mutex>
#include <typeinfo>

namespace bingo {
namespace {

// Posted lines not yet forwarded, shared by every thread.
std::mutex& QueueLock() {
    // A function-local static is built on first use, so lines can be posted even while other
    // statics are still being initialized.
    static std::mutex lock;
    return lock;
}

std::deque<LogManger::LogItem>& Queue() {
    static std::deque<LogManger::LogItem> queue;
    return queue;
}

// "yy-MM-dd HH:mm:ss" of the local wall clock.
std::string LocalTimeText() {
    const plat::LocalDateTime now = plat::WallClock::Now();
    char text[32];
    // For example, 5 March 2031 at 9:07:02 gives "31-03-05 09:07:02".
    std::snprintf(text, sizeof text, "%02d-%02d-%02d %02d:%02d:%02d", now.year % 100, now.month, now.day,
                  now.hour, now.minute, now.second);
    return text;
}

} // namespace

void LogManger::Log(std::string_view text) {
    Post(MyLogLevel::Log, text);
}

void LogManger::LogWarning(std::string_view text) {
    Post(MyLogLevel::Warning, text);
}

void LogManger::LogException(std::string_view text) {
    Post(MyLogLevel::Exception, text);
}

void LogManger::LogException(const std::exception& exception) {
    // typeid on a reference to a polymorphic class gives the type of the object itself, so a
    // std::runtime_error passed as std::exception is logged under its own name.
    Post(MyLogLevel::Exception, plat::DemangledName(typeid(exception)) + ": " + exception.what());
}

void LogManger::LogError(std::string_view text) {
    Post(MyLogLevel::Error, text);
}

void LogManger::Post(MyLogLevel type, std::string_view text) {
    // The text is copied before the lock is taken, which keeps the time other threads may wait
    // short.
    LogItem item{type, std::string(text), std::chrono::system_clock::now()};
    std::lock_guard lock(QueueLock());
    Queue().push_back(std::move(item));
}

std::vector<LogManger::LogItem> LogManger::TakeQueued(std::size_t maxCount) {
    std::vector<LogItem> taken;
    std::lock_guard lock(QueueLock());
    auto& queue = Queue();
    // Takes the oldest lines first and leaves the rest for later frames: with a limit of 20, 50
    // waiting lines go out as 20, 20 and 10.
    while (!queue.empty() && taken.size() < maxCount) {
        taken.push_back(std::move(queue.front()));
        queue.pop_front();
    }
    return taken;
}

void LogManger::DropQueued() {
    std::lock_guard lock(QueueLock());
    Queue().clear();
}

void LogManger::Forward(const LogItem& item) {
    switch (item.type) {
    case MyLogLevel::Log:
        Util::Log(item.message);
        break;
    case MyLogLevel::Warning:
        Util::LogWarning(item.message);
        break;
    case MyLogLevel::Exception:
        Util::LogException(std::string_view(item.message));
        break;
    case MyLogLevel::Error:
        Util::LogError(item.message);
        break;
    // None of the posting functions creates this level.
    case MyLogLevel::Assert:
        break;
    }
}

void LogManger::Update() {
    // Lines are taken under the lock and forwarded outside it, so a console hook may log again.
    const std::vector<LogItem> lines = TakeQueued(static_cast<std::size_t>(_perframeMaxLogsCount));
    _nowLogCount = 0;
    for (const LogItem& item : lines) {
        Forward(item);
        ++_nowLogCount;
    }
}

void LogManger::Init(bool isLogToFile, MyLogLevel logLevel) {
    // Set even when file logging is off, so loglevel() reports it. The level filters only the
    // lines meant for the file; posted lines are forwarded whatever it is.
    _loglevel = logLevel;
    _islogToFile = isLogToFile;
    if (!isLogToFile) {
        return;
    }
    // A second Init must not add a second hook, or each message would be cached twice.
    if (!consoleHook_) {
        consoleHook_ =
            plat::Console::AddHook([this](const std::string& text, const std::string& stackTrace,
                                          plat::LogType type) { WriteToFileCache(text, stackTrace, type); });
    }
    if (auto created = plat::FileSystem::CreateDirectories(ProjectConstString::logPath()); !created) {
        Util::LogError("Log folder: " + created.Message());
    }
    const std::string path = logFilePath();
    // A file of exactly kMaxLogFileBytes is kept; a larger one is emptied as a whole, not trimmed.
    // The size is checked only here, not on each flush.
    if (const auto size = plat::FileSystem::FileSize(path); size && *size > kMaxLogFileBytes) {
        if (auto emptied = plat::FileSystem::WriteAtomically(path, std::string_view()); !emptied) {
            Util::LogError("Log file: " + emptied.Message());
        }
    }
    SchudleManger::instance().LoopSchudle(SchudleManger::LoopCondition::Bind<&LogManger::FlushToFile>(*this),
                                          _logToFileSpeed);
}

void LogManger::OnDestroy() {
    // The hook captures a plain this, so it has to be removed before the object goes away.
    if (consoleHook_) {
        plat::Console::RemoveHook(*consoleHook_);
        consoleHook_.reset();
    }
}

MyLogLevel LogManger::EngineLogToMyLogLevel(plat::LogType type) {
    switch (type) {
    case plat::LogType::Error:
        return MyLogLevel::Error;
    case plat::LogType::Assert:
        return MyLogLevel::Assert;
    case plat::LogType::Warning:
        return MyLogLevel::Warning;
    case plat::LogType::Log:
        return MyLogLevel::Log;
    case plat::LogType::Exception:
        return MyLogLevel::Exception;
    }
    // Reached only by a value outside the enum.
    return MyLogLevel::Log;
}

std::string LogManger::FormatFileLine(std::string_view text, std::string_view stackTrace, MyLogLevel level) {
    std::string message(text);
    // Assert gets no stack trace, although its value lies between these two.
    if (level == MyLogLevel::Error || level == MyLogLevel::Exception) {
        message += kStackTraceSeparator;
        message += stackTrace;
    }
    // A warning "disk full" becomes "31-03-05 09:07:02:Warning-->>>disk full".
    return LocalTimeText() + ":" + ToString(level) + "-->>>" + message;
}

std::string LogManger::logFilePath() {
    // Joined without a separator, so logPath() has to end with one for the file to land inside
    // that folder.
    return ProjectConstString::logPath() + std::string(kLogFileName);
}

void LogManger::WriteToFileCache(const std::string& text, const std::string& stackTrace, plat::LogType type) {
    if (!_islogToFile) {
        return;
    }
    const MyLogLevel level = EngineLogToMyLogLevel(type);
    // Compared as MyLogLevel numbers, hence the conversion above. With Exception (2) configured,
    // Warning (1) is dropped while Assert (3) and Error (4) are kept.
    if (static_cast<int>(level) < static_cast<int>(_loglevel)) {
        return;
    }
    _logToFileLogCache.push_back(FormatFileLine(text, stackTrace, level));
    while (_logToFileLogCache.size() > kMaxCachedFileLines) {
        _logToFileLogCache.pop_front();
    }
}

bool LogManger::FlushToFile() {
    if (_logToFileLogCache.empty()) {
        return true;
    }
    // Joined first, so that a flush costs one append however many lines are waiting.
    std::string text;
    for (const std::string& line : _logToFileLogCache) {
        text += line;
        text += '\n';
    }
    if (auto appended = plat::FileSystem::AppendText(logFilePath(), text); !appended) {
        // The lines stay cached (bounded) for the next flush.
        Util::LogWarning("Log file: " + appended.Message());
        return true;
    }
    // Cleared only after the append has succeeded, so a failed write does not lose the lines.
    _logToFileLogCache.clear();
    return true;
}

} // namespace bingo
