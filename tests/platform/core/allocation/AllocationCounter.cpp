/*
 * Replaces the global operator new and delete of the program it is linked into, so that tests can
 * count heap allocations. The replaced forms of new add to one process-wide counter before they
 * ask the C library for memory. An AllocationCounter remembers the total at its construction, and
 * count() returns the growth since then, including allocations from other threads.
 */
#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace plat::test {
namespace {

std::atomic<std::size_t>& Allocations() {
    // A function-local static is ready at its first use, even when another file allocates during
    // static initialisation.
    static std::atomic<std::size_t> allocations{0};
    return allocations;
}

void* Allocate(std::size_t size) {
    // Relaxed order is enough because only the total matters; no other data is published through
    // it.
    Allocations().fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like a failure here, so one byte is requested
    // instead.
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
    Allocations().fetch_add(1, std::memory_order_relaxed);
    const auto align = static_cast<std::size_t>(alignment);
    // aligned_alloc wants a size that is a whole number of alignments.
    const std::size_t rounded = (size + align - 1) / align * align;
    // With alignment 16, a size of 20 is rounded to 35 / 16 * 16 = 32. A size of 0 stays 0 and is
    // replaced by one full alignment.
    if (void* memory = std::aligned_alloc(align, rounded == 0 ? align : rounded)) {
        return memory;
    }
    throw std::bad_alloc();
}

} // namespace

AllocationCounter::AllocationCounter() : start_(Allocations().load()) {}

std::size_t AllocationCounter::count() const {
    // Freed memory is not subtracted, so a new followed by a delete still counts as one.
    return Allocations().load() - start_;
}

} // namespace plat::test

// The nothrow forms of the standard library call these.
void* operator new(std::size_t size) {
    return plat::test::Allocate(size);
}
void* operator new[](std::size_t size) {
    return plat::test::Allocate(size);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return plat::test::AllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return plat::test::AllocateAligned(size, alignment);
}
// Memory from malloc and from aligned_alloc is both released with free, so the delete forms need
// neither size nor alignment.
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t /*size*/) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t /*size*/) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t /*alignment*/) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t /*alignment*/) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t /*size*/, std::align_val_t /*alignment*/) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t /*size*/, std::align_val_t /*alignment*/) noexcept {
    std::free(memory);
}
