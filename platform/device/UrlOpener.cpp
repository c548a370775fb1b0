/*
 * Records every URL it is asked to open and, when the system handler is on, starts xdg-open for
 * those that pass a scheme check and a control-character check. The list and the switch live in
 * one static state, so a reset empties the list and turns the handler off together. Opening does
 * not wait for the started program to end, and a failed start only logs a warning.
 */
#include "platform/device/UrlOpener.h"

#include "platform/core/Console.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <thread>

#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>

extern char** environ;

namespace plat {
namespace {

constexpr const char* kDesktopOpener = "xdg-open";
constexpr std::array<std::string_view, 3> kDesktopSchemes = {"http://", "https://", "mailto:"};

struct OpenerState {
    std::vector<std::string> opened;
    bool useSystemHandler = false;
};

OpenerState& State() {
    static OpenerState state;
    return state;
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::ranges::equal(text.substr(0, prefix.size()), prefix, [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

bool HasControlCharacters(std::string_view text) {
    return std::ranges::any_of(text, [](char c) { return std::iscntrl(static_cast<unsigned char>(c)) != 0; });
}

void LaunchDesktopOpener(const std::string& url) {
    // argv needs mutable, null-terminated texts and a null pointer at its end, so both texts are
    // copied into local strings.
    std::string program = kDesktopOpener;
    std::string argument = url;
    std::array<char*, 3> argv = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    // Looks the program up in PATH and returns an error number, with 0 for success, instead of
    // setting errno.
    if (posix_spawnp(&child, kDesktopOpener, nullptr, nullptr, argv.data(), environ) != 0) {
        Console::Warning("UrlOpener: the desktop opener could not be started");
        return;
    }
    // Reaps the opener when it ends, so that no zombie is left behind.
    std::thread([child] {
        int status = 0;
        waitpid(child, &status, 0);
    }).detach();
}

} // namespace

bool UrlOpener::IsDesktopScheme(std::string_view url) {
    return std::ranges::any_of(
        kDesktopSchemes, [url](std::string_view scheme) { return StartsWithIgnoringCase(url, scheme); });
}

void UrlOpener::Open(std::string_view url) {
    OpenerState& state = State();
    // Recorded before the checks, so a URL that is not launched is in the list too.
    state.opened.emplace_back(url);
    if (state.useSystemHandler && IsDesktopScheme(url) && !HasControlCharacters(url)) {
        // Passes the stored copy because the launcher takes a std::string, while the parameter is
        // only a view.
        LaunchDesktopOpener(state.opened.back());
    }
}

void UrlOpener::UseSystemHandler(bool use) {
    State().useSystemHandler = use;
}

const std::vector<std::string>& UrlOpener::opened() {
    return State().opened;
}

void UrlOpener::Reset() {
    State() = OpenerState{};
}

} // namespace plat
