#pragma once

#include <stdexcept>
#include <string>

namespace plat {

// Thrown when an empty or destroyed handle is used.
class MissingReference : public std::runtime_error {
public:
    enum class Reason { Empty, Destroyed };

    MissingReference(const std::string& typeName, Reason reason);

    [[nodiscard]] Reason reason() const noexcept { return reason_; }

private:
    Reason reason_;
};

} // namespace plat
