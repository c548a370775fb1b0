#pragma once

#include <stdexcept>

namespace bingo::tools {

// A command line bingo-roundsim cannot use, or a round it could not play; the text says why.
class RoundSimError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace bingo::tools
