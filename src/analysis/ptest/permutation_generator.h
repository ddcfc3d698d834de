#pragma once

#include <cstdint>

namespace talvex {

// The generator that draws every permutation of the tests: a 32-bit linear congruential
// generator whose draws are bits 16 to 30 of the new state (0 to 32767). Its stream is part of
// the program's behaviour, so that a seeded run can be repeated exactly.
class PermutationGenerator {
 public:
  static constexpr int kMaxDraw = 32767;

  // Every run seeds it first, from runSeed.
  void seed(std::uint32_t state) { state_ = state; }
  std::uint32_t state() const { return state_; }

  int next() {
    state_ = state_ * 1103515245u + 12345u;
    return static_cast<int>((state_ >> 16) & 0x7fffu);
  }

 private:
  std::uint32_t state_ = 0;
};

}  // namespace talvex
