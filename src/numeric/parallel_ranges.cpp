#include "numeric/parallel_ranges.h"

#include <algorithm>
#include <system_error>
#include <thread>
#include <vector>

namespace talvex {

void parallelRanges(std::size_t count, int threads, std::size_t minimumPerThread,
                    void (*body)(void* state, std::size_t begin, std::size_t end), void* state) {
  std::size_t workers = threads > 0 ? static_cast<std::size_t>(threads)
                                    : std::max(1u, std::thread::hardware_concurrency());
  workers = std::min<std::size_t>(workers, 16);
  if (minimumPerThread > 0)
    workers = std::min(workers, std::max<std::size_t>(1, count / minimumPerThread));
  if (workers <= 1 || count < 2) {
    body(state, 0, count);
    return;
  }
  std::vector<std::thread> pool;
  pool.reserve(workers - 1);
  const std::size_t chunk = (count + workers - 1) / workers;
  for (std::size_t w = 1; w < workers; ++w) {
    const std::size_t begin = std::min(count, w * chunk);
    const std::size_t end = std::min(count, begin + chunk);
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

}  // namespace talvex
