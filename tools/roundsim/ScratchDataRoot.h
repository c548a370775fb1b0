#pragma once

#include <filesystem>

namespace bingo::tools {

// A new, empty folder under the system's temporary folder, removed with everything in it when this goes.
class ScratchDataRoot {
public:
    // Throws RoundSimError when no folder can be made.
    ScratchDataRoot();
    ~ScratchDataRoot();

    ScratchDataRoot(const ScratchDataRoot&) = delete;
    ScratchDataRoot& operator=(const ScratchDataRoot&) = delete;

    [[nodiscard]] const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace bingo::tools
