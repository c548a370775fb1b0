#pragma once

namespace bingo {

// A visitor made of several lambdas, one per alternative: std::visit(Overloaded{[](int) {}, [](auto) {}}, v).
template <class... Lambdas>
struct Overloaded : Lambdas... {
    using Lambdas::operator()...;
};

// Spelled out for compilers without deduction from aggregate initialisation.
template <class... Lambdas>
Overloaded(Lambdas...) -> Overloaded<Lambdas...>;

} // namespace bingo
