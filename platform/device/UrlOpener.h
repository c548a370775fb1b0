#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace plat {

// The system's URL opener. Every address asked for is recorded; with the system handler turned on (the
// windowed game), a web or mail address is also handed to the desktop's opener as one program argument,
// never through a shell. Off by default, so that headless runs and tests open nothing. Main thread only.
class UrlOpener {
public:
    static void Open(std::string_view url);
    static void UseSystemHandler(bool use);

    [[nodiscard]] static const std::vector<std::string>& opened();
    static void Reset();

    // Schemes that the desktop opener is given; other addresses (store links) are only recorded.
    [[nodiscard]] static bool IsDesktopScheme(std::string_view url);
};

} // namespace plat
