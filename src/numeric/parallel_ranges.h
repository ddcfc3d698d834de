#pragma once

#include <cstddef>

namespace talvex {

// Runs body(begin, end) over [0, count) split into contiguous ranges, on up to `threads`
// threads (0 means as many as the machine has); each index is handled by exactly one call, so
// results do not depend on the number of threads. When no thread can be started, the calling
// thread does all the work.
void parallelRanges(std::size_t count, int threads, std::size_t minimumPerThread,
                    void (*body)(void* state, std::size_t begin, std::size_t end), void* state);

}  // namespace talvex
