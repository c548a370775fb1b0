#pragma once

#include <cstddef>

namespace plat::test {

// Counts the heap allocations that operator new makes, on every thread, while it lives. The program that
// links AllocationCounter.cpp replaces the global operator new and delete.
class AllocationCounter {
public:
    AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;
    ~AllocationCounter() = default;

    [[nodiscard]] std::size_t count() const;

private:
    std::size_t start_;
};

} // namespace plat::test
