#pragma once

#include <stdexcept>

namespace bingo::tools {

// A template whose markers cannot give a compilable binder (bad name, duplicate member, kind without a
// widget), or a bindings manifest that cannot be read.
class BindingGenError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace bingo::tools
