#pragma once

namespace bingo {

// The visible area of a grid window in the view's local coordinates: the y of its top and bottom edges and
// the x of its left and right edges.
struct GridActiveSize {
    float top = 0.0f;
    float bottom = 0.0f;
    float left = 0.0f;
    float right = 0.0f;

    friend constexpr bool operator==(const GridActiveSize&, const GridActiveSize&) = default;
};

} // namespace bingo
