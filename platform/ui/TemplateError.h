#pragma once

#include <stdexcept>

namespace plat::ui {

// A template that cannot be read or copied: malformed JSON, a wrong value, a path that names nothing.
class TemplateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace plat::ui
