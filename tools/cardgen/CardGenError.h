#pragma once

#include <stdexcept>

namespace bingo::tools {

// A command line or a plan file that bingo-cardgen cannot use; the text says why.
class CardGenError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace bingo::tools
