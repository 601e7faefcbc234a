#pragma once
// Replaces operator new and delete with ones that count every allocation,
// for checks that a steady loop asks nothing of the heap. The replacements
// are defined here, not declared: include this in one source file of a
// program only. SDL and the other C libraries call malloc, which is not
// counted.
#include <atomic>
#include <cstdlib>
#include <new>

namespace test_support {

inline std::atomic<long long> g_allocations{0};

// Allocations made with new so far in this program.
inline long long Allocations() { return g_allocations.load(std::memory_order_relaxed); }

inline void* CountedAllocate(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

inline void* CountedAllocateAligned(std::size_t size, std::align_val_t align) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    auto a = static_cast<std::size_t>(align);
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}

}  // namespace test_support

void* operator new(std::size_t size) { return test_support::CountedAllocate(size); }
void* operator new[](std::size_t size) { return test_support::CountedAllocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return test_support::CountedAllocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void* operator new(std::size_t size, std::align_val_t align) { return test_support::CountedAllocateAligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) {
    return test_support::CountedAllocateAligned(size, align);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
