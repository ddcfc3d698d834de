#include "numeric/parallel_for.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

namespace talvex {
namespace {

// Every index is handed to exactly one call, whatever the count, the shape and the number of
// threads.
TEST(ParallelFor, EveryIndexIsVisitedExactlyOnce) {
  for (std::size_t count : {0u, 1u, 31u, 32u, 33u, 1000u}) {
    for (int threads : {1, 2, 5, 100}) {
      for (ParallelShape shape : {ParallelShape{.minimumPerThread = 0, .threads = threads},
                                  ParallelShape{.minimumPerThread = 300, .threads = threads},
                                  ParallelShape{.chunk = 32, .threads = threads}}) {
        std::vector<std::atomic<int>> visits(count);
        parallelFor(count, shape, [&](std::size_t begin, std::size_t end) {
          for (std::size_t i = begin; i < end; ++i) ++visits[i];
        });
        for (std::size_t i = 0; i < count; ++i) {
          EXPECT_EQ(visits[i], 1) << "count " << count << ", threads " << threads << ", chunk "
                                  << shape.chunk << ", index " << i;
        }
      }
    }
  }
}

// A range that throws, on the calling thread or on another, hands its exception to the caller
// after every thread has been joined (a joinable thread left behind would end the program).
TEST(ParallelFor, AnExceptionInAnyRangeReachesTheCaller) {
  for (ParallelShape shape : {ParallelShape{.threads = 4}, ParallelShape{.chunk = 8, .threads = 4},
                              ParallelShape{.threads = 1}}) {
    for (std::size_t failing : {0u, 57u, 99u}) {
      auto body = [&](std::size_t begin, std::size_t end) {
        if (begin <= failing && failing < end) throw std::bad_alloc();
      };
      EXPECT_THROW(parallelFor(100, shape, body), std::bad_alloc)
          << "index " << failing << ", chunk " << shape.chunk;
    }
  }
  // Of several failures the caller sees the one from the lowest range, whatever the timing.
  try {
    parallelFor(4, {.threads = 4}, [](std::size_t begin, std::size_t) {
      throw std::runtime_error("range " + std::to_string(begin));
    });
    ADD_FAILURE() << "no exception reached the caller";
  } catch (const std::runtime_error& error) {
    EXPECT_EQ(std::string(error.what()), "range 0");
  }
}

TEST(ParallelFor, OneRuleForTheThreadCount) {
  EXPECT_EQ(parallelThreads(3), 3u);
  EXPECT_EQ(parallelThreads(500), kMaxParallelThreads);
  EXPECT_EQ(parallelThreads(8, 2), 2u);
  EXPECT_EQ(parallelThreads(8, 0), 1u);
  EXPECT_GE(parallelThreads(), 1u);
  EXPECT_LE(parallelThreads(), kMaxParallelThreads);
}

}  // namespace
}  // namespace talvex
