#pragma once

#include <stdexcept>

namespace bingo::tools {

// A table source that cannot be packed; the text names the table, the row and the field.
class TablePackError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace bingo::tools
