#pragma once

#include "platform/core/Console.h"
#include "platform/core/HookId.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// Records the console messages delivered while it lives (for tests). Quiet by default: echo to stderr
// is turned off meanwhile and restored afterwards.
class ConsoleCapture {
public:
    struct Entry {
        LogType type;
        std::string text;
        std::string stackTrace;
    };

    explicit ConsoleCapture(bool quiet = true);
    ~ConsoleCapture();
    ConsoleCapture(const ConsoleCapture&) = delete;
    ConsoleCapture& operator=(const ConsoleCapture&) = delete;

    [[nodiscard]] const std::vector<Entry>& entries() const { return entries_; }
    [[nodiscard]] std::size_t Count(LogType type) const;
    // True when a message of the type contains the text.
    [[nodiscard]] bool Contains(LogType type, std::string_view text) const;
    void Clear() { entries_.clear(); }

private:
    std::vector<Entry> entries_;
    HookId hook_;
    bool previousEcho_;
};

} // namespace plat
