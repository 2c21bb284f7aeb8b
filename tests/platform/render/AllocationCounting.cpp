// Counts heap allocations through operator new, for the steady-state frame test. Weak, so that a
// counting operator new defined elsewhere in the test program takes precedence; the test then
// finds this counter idle and skips. Left out under AddressSanitizer, which has its own.
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace TestAllocations {
std::atomic<std::size_t> count{0};
}

#if !defined(__SANITIZE_ADDRESS__)
__attribute__((weak)) void* operator new(std::size_t size) {
    TestAllocations::count.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

__attribute__((weak)) void* operator new[](std::size_t size) {
    return operator new(size);
}

__attribute__((weak)) void operator delete(void* p) noexcept {
    std::free(p);
}
__attribute__((weak)) void operator delete[](void* p) noexcept {
    std::free(p);
}
__attribute__((weak)) void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
__attribute__((weak)) void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
#endif
