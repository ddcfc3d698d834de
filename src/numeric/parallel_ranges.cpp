/*
 * Splits the index range [0, count) across threads for callers that pass a plain function and a
 * state pointer. parallelRanges gives each thread one contiguous range, and the calling thread
 * takes the first. parallelChunks hands fixed-size chunks from a shared atomic counter to the
 * calling thread and to whichever threads started. Both join every started thread before
 * returning.
 */
#include "numeric/parallel_ranges.h"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>
#include <vector>

namespace talvex {
namespace {

// The threads asked for, or as many as the machine has (0), at most 16.
std::size_t workerCount(int threads) {
  const std::size_t wanted = threads > 0 ? static_cast<std::size_t>(threads)
                                         : std::max(1u, std::thread::hardware_concurrency());
  return std::min<std::size_t>(wanted, 16);
}

}  // namespace

void parallelRanges(std::size_t count, int threads, std::size_t minimumPerThread,
                    void (*body)(void* state, std::size_t begin, std::size_t end), void* state) {
  std::size_t workers = workerCount(threads);
  // Caps the workers so that each gets at least minimumPerThread indexes: count 10 with a minimum
  // of 4 allows 2 workers, and a count below the minimum still leaves one.
  if (minimumPerThread > 0)
    workers = std::min(workers, std::max<std::size_t>(1, count / minimumPerThread));
  if (workers <= 1 || count < 2) {
    body(state, 0, count);
    return;
  }
  std::vector<std::thread> pool;
  pool.reserve(workers - 1);
  // Ceiling division: a count of 10 over 4 workers gives ranges of 3, so worker 3 gets [9, 10).
  const std::size_t chunk = (count + workers - 1) / workers;
  for (std::size_t w = 1; w < workers; ++w) {
    const std::size_t begin = std::min(count, w * chunk);
    const std::size_t end = std::min(count, begin + chunk);
    // Later workers would also begin at or past count: with count 5 and 4 workers the chunk is 2,
    // and worker 3's begin is clipped to 5.
    if (begin >= end) break;
    try {
      pool.emplace_back(body, state, begin, end);
    } catch (const std::system_error&) {
      body(state, begin, end);  // no thread to be had: this one does the range
    }
  }
  body(state, 0, std::min(count, chunk));
  for (std::thread& t : pool) t.join();
}

void parallelChunks(std::size_t count, std::size_t chunk, int threads,
                    void (*body)(void* state, std::size_t begin, std::size_t end), void* state) {
  chunk = std::max<std::size_t>(chunk, 1);
  const std::size_t chunks = (count + chunk - 1) / chunk;
  const std::size_t workers = std::min(workerCount(threads), chunks);
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    // Each fetch-and-increment claims a distinct chunk, and a thread stops once the counter
    // reaches chunks.
    for (std::size_t c = next++; c < chunks; c = next++) {
      body(state, c * chunk, std::min(count, c * chunk + chunk));
    }
  };
  std::vector<std::thread> pool;
  if (workers > 1) pool.reserve(workers - 1);
  for (std::size_t w = 1; w < workers; ++w) {
    try {
      pool.emplace_back(work);
    } catch (const std::system_error&) {
      break;  // the threads that did start, and this one, share the chunks
    }
  }
  work();
  for (std::thread& t : pool) t.join();
}

}  // namespace talvex
