#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace talvex {

// A random stream of its own for each piece of work of a randomized run (each permutation of a
// permutation test): its state comes from the run's seed and the piece's index alone, so the
// draws do not depend on the order in which pieces run or on the number of threads. The state
// advances by a Weyl sequence and each draw is the SplitMix64 finaliser of it.
class IndexedStream {
 public:
  IndexedStream(std::uint64_t seed, std::uint64_t index);

  std::uint64_t next();
  // Uniform in [0, bound), bound >= 1, without modulo bias.
  std::uint64_t below(std::uint64_t bound);

 private:
  std::uint64_t state_;
};

// Fisher-Yates: every order of `values` equally likely.
void shuffle(std::span<int> values, IndexedStream& stream);

}  // namespace talvex
