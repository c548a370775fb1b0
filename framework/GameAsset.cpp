/*
 * Compares asset names and builds their cache key; Equals respects letter case while the key
 * ignores it.
 */
#include "framework/GameAsset.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace bingo {

GameAsset::GameAsset(std::string abName, std::string assetName)
    : abName_(std::move(abName)), assetName_(std::move(assetName)) {}

bool GameAsset::Equals(const GameAsset& other) const {
    return abName_ == other.abName_ && assetName_ == other.assetName_;
}

std::string GameAsset::ToString() const {
    std::string key = abName_ + assetName_;
    // The unsigned char parameter matters because std::tolower is undefined for negative values
    // other than EOF.
    std::transform(key.begin(), key.end(), key.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return key;
}

} // namespace bingo
