#pragma once

namespace bingo {

// A visitor made of several lambdas, one per alternative: std::visit(Overloaded{[](int) {}, [](auto) {}}, v).
template <class... Lambdas>
struct Overloaded : Lambdas... {
    using Lambdas::operator()...;
};

} // namespace bingo
