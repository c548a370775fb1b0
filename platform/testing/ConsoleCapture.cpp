/*
 * Records console messages through a hook for as long as the object lives, so that they can be
 * counted and searched by type.
 */
#include "platform/testing/ConsoleCapture.h"

#include <algorithm>

namespace plat {

// The hook captures this, so the object must stay where it was built until the destructor removes
// the hook.
ConsoleCapture::ConsoleCapture(bool quiet)
    : hook_(Console::AddHook([this](const std::string& text, const std::string& stackTrace, LogType type) {
        entries_.push_back(Entry{type, text, stackTrace});
    }))
    , previousEcho_(Console::echo()) {
    if (quiet) {
        Console::SetEcho(false);
    }
}

ConsoleCapture::~ConsoleCapture() {
    Console::RemoveHook(hook_);
    // Runs for a capture that was not quiet too, which also undoes an echo change made meanwhile.
    Console::SetEcho(previousEcho_);
}

std::size_t ConsoleCapture::Count(LogType type) const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(),
                                                  [type](const Entry& entry) { return entry.type == type; }));
}

bool ConsoleCapture::Contains(LogType type, std::string_view text) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& entry) {
        return entry.type == type && entry.text.find(text) != std::string::npos;
    });
}

} // namespace plat
