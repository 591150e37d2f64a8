/*
 * Routes the replaced global new and delete through malloc and free, keeping three atomic counters
 * that Heap reads and ResetHeapPeak restarts from the live figure.
 */
#include "AllocationCounter.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<uint64_t> allocations{0};
std::atomic<size_t> live{0};
std::atomic<size_t> peak{0};

void* Allocate(size_t size) {
    void* p = std::malloc(size == 0 ? 1 : size);
    if (!p) throw std::bad_alloc();
    allocations.fetch_add(1, std::memory_order_relaxed);
    // The usable size may exceed the request; Release subtracts the same measure, so the two
    // balance. Since fetch_add returns the old total, the size is added again.
    size_t now = live.fetch_add(malloc_usable_size(p), std::memory_order_relaxed) + malloc_usable_size(p);
    size_t top = peak.load(std::memory_order_relaxed);
    // A failed exchange reloads `top`, so the loop ends once this total is stored or another
    // thread's peak is as high.
    while (now > top && !peak.compare_exchange_weak(top, now, std::memory_order_relaxed)) {
    }
    return p;
}

void Release(void* p) noexcept {
    if (!p) return;
    live.fetch_sub(malloc_usable_size(p), std::memory_order_relaxed);
    std::free(p);
}
}  // namespace

void* operator new(size_t size) {
    return Allocate(size);
}
void* operator new[](size_t size) {
    return Allocate(size);
}
void operator delete(void* p) noexcept {
    Release(p);
}
void operator delete[](void* p) noexcept {
    Release(p);
}
void operator delete(void* p, size_t) noexcept {
    Release(p);
}
void operator delete[](void* p, size_t) noexcept {
    Release(p);
}

namespace bench {

HeapFigures Heap() {
    return {allocations.load(), live.load(), peak.load()};
}

void ResetHeapPeak() {
    peak.store(live.load());
}

}  // namespace bench
