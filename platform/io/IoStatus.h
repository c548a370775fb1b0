#pragma once

#include <string>

namespace plat {

// The outcome of a file operation: success, or a failure with a readable reason for the log.
class [[nodiscard]] IoStatus {
public:
    [[nodiscard]] static IoStatus Ok();
    [[nodiscard]] static IoStatus Failure(std::string message);

    [[nodiscard]] bool IsOk() const { return ok_; }
    explicit operator bool() const { return ok_; }
    // Empty on success.
    [[nodiscard]] const std::string& Message() const { return message_; }

private:
    IoStatus(bool ok, std::string message);

    bool ok_;
    std::string message_;
};

} // namespace plat
