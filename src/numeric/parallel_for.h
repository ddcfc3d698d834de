#pragma once

#include <concepts>
#include <cstddef>
#include <memory>
#include <type_traits>

namespace talvex {

// The most threads any loop gets, however many cores the machine has.
inline constexpr std::size_t kMaxParallelThreads = 64;

// The one rule for the number of threads of a loop: `requested` when positive, otherwise one
// per core; at most kMaxParallelThreads, at most `shares` (the pieces of work big enough to be
// worth a thread of their own) and at least one.
std::size_t parallelThreads(int requested = 0, std::size_t shares = static_cast<std::size_t>(-1));

// How parallelFor shares [0, count) out among the threads.
struct ParallelShape {
  // The fewest indexes worth a thread of their own (0 or 1: any number).
  std::size_t minimumPerThread = 1;
  // 0: one contiguous range per thread. Otherwise ranges of this many indexes, handed one at a
  // time to whichever thread is free, for work whose cost varies from index to index.
  std::size_t chunk = 0;
  // Threads wanted (0: as parallelThreads decides).
  int threads = 0;
};

namespace detail {

// A borrowed reference to the caller's body, so that the loop itself is compiled once.
class RangeBody {
 public:
  template <class Body>
  explicit RangeBody(Body& body)
      : object_(std::addressof(body)), call_([](void* object, std::size_t begin, std::size_t end) {
          (*static_cast<Body*>(object))(begin, end);
        }) {}
  void operator()(std::size_t begin, std::size_t end) const { call_(object_, begin, end); }

 private:
  void* object_;
  void (*call_)(void*, std::size_t, std::size_t);
};

void runParallel(std::size_t count, const ParallelShape& shape, RangeBody body);

}  // namespace detail

// Runs body(begin, end) over [0, count) split into ranges; each index is in exactly one range,
// so work whose every index writes only its own results gives the same numbers on any number
// of threads. When a thread cannot be started, the calling thread does its ranges. An
// exception thrown by any range (std::bad_alloc included) is carried to the caller once every
// thread has been joined; of several, the one from the lowest range that failed.
template <class Body>
requires std::invocable<Body&, std::size_t, std::size_t>
void parallelFor(std::size_t count, const ParallelShape& shape, Body&& body) {
  detail::runParallel(count, shape, detail::RangeBody(body));
}

}  // namespace talvex
