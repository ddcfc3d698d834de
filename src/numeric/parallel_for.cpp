#include "numeric/parallel_for.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <thread>
#include <vector>

namespace talvex {
namespace {

// Each range's exception, kept until every thread has been joined; a std::thread still
// joinable when an exception leaves its scope would end the program.
class RangeErrors {
 public:
  explicit RangeErrors(std::size_t ranges) : errors_(ranges) {}

  void run(const detail::RangeBody& body, std::size_t range, std::size_t begin, std::size_t end) {
    try {
      body(begin, end);
    } catch (...) {
      errors_[range] = std::current_exception();
      failed_.store(true, std::memory_order_relaxed);
    }
  }
  bool failed() const { return failed_.load(std::memory_order_relaxed); }
  void rethrowFirst() const {
    for (const std::exception_ptr& error : errors_) {
      if (error) std::rethrow_exception(error);
    }
  }

 private:
  std::vector<std::exception_ptr> errors_;
  std::atomic<bool> failed_{false};
};

// Starts work(w) for w in [1, workers) on threads of their own and runs work(0) here; a worker
// whose thread cannot be started runs here too. Returns once all of them have finished.
template <class Work>
void onWorkers(std::size_t workers, Work& work) {
  std::vector<std::thread> pool;
  try {
    pool.reserve(workers - 1);
  } catch (...) {
    // No room to keep the threads: this thread does every worker's share below.
  }
  std::size_t started = 1;
  for (; started < workers && pool.size() < pool.capacity(); ++started) {
    try {
      pool.emplace_back(work, started);
    } catch (...) {
      break;  // no thread to be had: this one takes over the shares left without one
    }
  }
  work(0);
  for (std::size_t w = started; w < workers; ++w) work(w);
  for (std::thread& t : pool) t.join();
}

}  // namespace

std::size_t parallelThreads(int requested, std::size_t shares) {
  const std::size_t wanted = requested > 0 ? static_cast<std::size_t>(requested)
                                           : std::max(1u, std::thread::hardware_concurrency());
  return std::max<std::size_t>(1, std::min({wanted, kMaxParallelThreads, shares}));
}

namespace detail {

void runParallel(std::size_t count, const ParallelShape& shape, RangeBody body) {
  if (count == 0) return;
  if (shape.chunk == 0) {
    const std::size_t shares = count / std::max<std::size_t>(shape.minimumPerThread, 1);
    const std::size_t workers = parallelThreads(shape.threads, shares);
    if (workers == 1) {
      body(0, count);
      return;
    }
    const std::size_t length = (count + workers - 1) / workers;
    RangeErrors errors(workers);
    auto work = [&](std::size_t w) {
      const std::size_t begin = std::min(count, w * length);
      const std::size_t end = std::min(count, begin + length);
      if (begin < end) errors.run(body, w, begin, end);
    };
    onWorkers(workers, work);
    errors.rethrowFirst();
    return;
  }
  const std::size_t chunks = (count + shape.chunk - 1) / shape.chunk;
  const std::size_t workers = parallelThreads(shape.threads, chunks);
  RangeErrors errors(chunks);
  std::atomic<std::size_t> next{0};
  // After a failure the chunks not yet taken are left alone: the caller gets the exception.
  auto work = [&](std::size_t) {
    for (std::size_t c = next++; c < chunks && !errors.failed(); c = next++)
      errors.run(body, c, c * shape.chunk, std::min(count, (c + 1) * shape.chunk));
  };
  onWorkers(workers, work);
  errors.rethrowFirst();
}

}  // namespace detail
}  // namespace talvex
