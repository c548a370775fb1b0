/*
 * Makes a randomly named folder for the lifetime of one object and deletes it at the end.
 */
#include "tools/roundsim/ScratchDataRoot.h"

#include "tools/roundsim/RoundSimError.h"

#include <random>
#include <string>
#include <system_error>

namespace bingo::tools {

ScratchDataRoot::ScratchDataRoot() {
    constexpr int kAttempts = 16;
    std::random_device entropy;
    std::error_code error;
    const std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
    for (int attempt = 0; attempt < kAttempts && !error; ++attempt) {
        const std::filesystem::path candidate = temporary / ("bingo-roundsim-" + std::to_string(entropy()));
        // A name already taken answers false without an error, so another is tried; a real error
        // ends the loop and leads to the throw.
        if (std::filesystem::create_directory(candidate, error)) {
            path_ = candidate;
            return;
        }
    }
    throw RoundSimError("cannot make a data root in the temporary folder");
}

ScratchDataRoot::~ScratchDataRoot() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

} // namespace bingo::tools
