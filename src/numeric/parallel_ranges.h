#pragma once

#include <cstddef>

namespace talvex {

// Runs body(begin, end) over [0, count) split into contiguous ranges, on up to `threads`
// threads (0 means as many as the machine has); each index is handled by exactly one call, so
// results do not depend on the number of threads. When no thread can be started, the calling
// thread does all the work.
void parallelRanges(std::size_t count, int threads, std::size_t minimumPerThread,
                    void (*body)(void* state, std::size_t begin, std::size_t end), void* state);

// Runs body(begin, end) over [0, count) in ranges of `chunk` indexes, handed out one at a time
// to whichever of up to `threads` threads (0: as many as the machine has) is free, so that a
// thread on a busy or slower core takes fewer of them. For work whose every index stands on
// its own: which thread handles a range never changes a result.
void parallelChunks(std::size_t count, std::size_t chunk, int threads,
                    void (*body)(void* state, std::size_t begin, std::size_t end), void* state);

}  // namespace talvex
