#pragma once

#include <stdexcept>

namespace bingo {

// A JSON value that cannot be converted to what was asked for, or JSON text that cannot be mapped.
class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace bingo
