/*
 * Checks that parallelChunks and parallelRanges, which call a plain function with a void* state,
 * cover [0, count) with each index exactly once. Visits is that state. visit increments one
 * counter per index in each range it receives, so a gap or an overlap shows as a count other than
 * one.
 */
#include "numeric/parallel_ranges.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <vector>

namespace talvex {
namespace {

struct Visits {
  std::vector<std::atomic<int>> counts;
  explicit Visits(std::size_t n) : counts(n) {}
};

void visit(void* state, std::size_t begin, std::size_t end) {
  auto& visits = *static_cast<Visits*>(state);
  // The counters are atomic because ranges handed to different threads may run at the same time.
  for (std::size_t i = begin; i < end; ++i) ++visits.counts[i];
}

// Every index is handed to exactly one call, whatever the count, chunk and number of threads.
TEST(ParallelRanges, EveryIndexIsVisitedExactlyOnce) {
  for (std::size_t count : {0u, 1u, 31u, 32u, 33u, 1000u}) {
    for (int threads : {1, 2, 5}) {
      Visits chunked(count);
      // Counts of 31, 32 and 33 with a chunk of 32 cover a partial chunk, an exact chunk and one
      // index spilling into a second chunk.
      parallelChunks(count, 32, threads, visit, &chunked);
      Visits ranged(count);
      parallelRanges(count, threads, 0, visit, &ranged);
      for (std::size_t i = 0; i < count; ++i) {
        EXPECT_EQ(chunked.counts[i], 1) << "chunks: count " << count << ", index " << i;
        EXPECT_EQ(ranged.counts[i], 1) << "ranges: count " << count << ", index " << i;
      }
    }
  }
}

}  // namespace
}  // namespace talvex
