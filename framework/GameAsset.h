#pragma once

#include <string>

namespace bingo {

// Names a loadable asset or screen: a bundle (folder) name and the asset's name in it.
class GameAsset {
public:
    GameAsset() = default;
    GameAsset(std::string abName, std::string assetName);

    [[nodiscard]] const std::string& abName() const { return abName_; }
    [[nodiscard]] const std::string& assetName() const { return assetName_; }

    // Both texts equal, letter case included.
    [[nodiscard]] bool Equals(const GameAsset& other) const;
    // The cache key: bundle name directly followed by the asset name, lower-cased.
    [[nodiscard]] std::string ToString() const;

    bool operator==(const GameAsset& other) const { return Equals(other); }

private:
    std::string abName_;
    std::string assetName_;
};

} // namespace bingo
