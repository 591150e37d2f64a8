#pragma once
// Counts the benchmark binary's heap allocations (the global operator new is replaced in
// AllocationCounter.cpp) and keeps the peak of the bytes held at once.
#include <cstddef>
#include <cstdint>

namespace bench {

struct HeapFigures {
    uint64_t allocations;  // calls of operator new since the start
    size_t liveBytes;      // held now
    size_t peakBytes;      // the most held at once since the last ResetHeapPeak
};

HeapFigures Heap();
// Starts a new peak from the bytes held now.
void ResetHeapPeak();

}  // namespace bench
