#pragma once

#include <any>
#include <string>
#include <vector>

namespace bingo {

// A keyed piece of work with its parameters, for background work.
struct ThreadEvent {
    std::string Key;
    std::vector<std::any> evParams;
};

} // namespace bingo
