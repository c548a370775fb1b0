/*
 * The first change to a variable saves its earlier value, and the destructor writes the saved
 * values back, so a test may set and unset the same name repeatedly.
 */
#pragma once

#include <map>
#include <optional>
#include <string>

#include <stdlib.h>

namespace plat::test {

// Sets and unsets environment variables for one test and restores their earlier values at the end.
class ScopedEnvironment {
public:
    ScopedEnvironment() = default;
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;
    ~ScopedEnvironment() {
        for (const auto& [name, value] : saved_) {
            if (value) {
                ::setenv(name.c_str(), value->c_str(), 1);
            } else {
                ::unsetenv(name.c_str());
            }
        }
    }

    void Set(const std::string& name, const std::string& value) {
        Remember(name);
        ::setenv(name.c_str(), value.c_str(), 1);
    }

    void Unset(const std::string& name) {
        Remember(name);
        ::unsetenv(name.c_str());
    }

private:
    void Remember(const std::string& name) {
        // Only the first value counts: with "a" at the start, Set to "b" and then "c" still
        // restores "a".
        if (saved_.contains(name)) {
            return;
        }
        const char* value = ::getenv(name.c_str());
        // Copied, as setenv may invalidate getenv's pointer; nullopt keeps unset apart from empty.
        saved_.emplace(name, value != nullptr ? std::optional<std::string>{value} : std::nullopt);
    }

    std::map<std::string, std::optional<std::string>> saved_;
};

} // namespace plat::test
