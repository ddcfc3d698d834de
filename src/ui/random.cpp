/*
 * Draws uniform deviates from a shuffled multiplicative sequence, and normal deviates from pairs
 * of them. Both share one RandomState and advance the caller's seed.
 */
#include "ui/random.h"

#include <cmath>

namespace talvex {
namespace {

constexpr std::int32_t kMultiplier = 16807;
constexpr std::int32_t kModulus = 2147483647;
constexpr std::int32_t kQuotient = 127773;
constexpr std::int32_t kRemainder = 2836;
constexpr std::int32_t kTableDivisor = 1 + (kModulus - 1) / 32;  // 67108864
constexpr double kScale = 1.0 / kModulus;
constexpr double kLargestResult = 0.99999988;

// seed = 16807 * seed mod (2^31 - 1), by Schrage's method so nothing overflows.
void step(std::int32_t& seed) {
  // 127773 and 2836 are the modulus divided by 16807 and its remainder, so both products stay
  // below 2^31.
  std::int32_t k = seed / kQuotient;
  seed = kMultiplier * (seed - k * kQuotient) - kRemainder * k;
  if (seed < 0) seed += kModulus;
}

}  // namespace

double randomUniform(RandomState& state, std::int32_t& seed) {
  if (seed <= 0 || state.last == 0) {
    // -INT32_MIN does not exist; such a seed starts like any other non-positive one.
    seed = seed < -kModulus ? 1 : -seed;
    // A zero seed, or any seed on a fresh state, becomes 1; a seed of -7 starts from 7.
    if (seed < 1) seed = 1;
    // Eight warm-up steps are discarded, then 32 fill the table from its end down.
    for (int j = 39; j >= 0; --j) {
      step(seed);
      if (j < 32) state.table[static_cast<std::size_t>(j)] = seed;
    }
    state.last = state.table[0];
  }
  step(seed);
  // last lies in 1..2147483646, so dividing by 67108864 picks an index from 0 to 31.
  auto j = static_cast<std::size_t>(state.last / kTableDivisor);
  state.last = state.table[j];
  state.table[j] = seed;
  double result = kScale * state.last;
  return result > kLargestResult ? kLargestResult : result;
}

double randomNormal(RandomState& state, std::int32_t& seed) {
  if (state.spareStored) {
    state.spareStored = false;
    return state.spare;
  }
  double v1 = 0.0;
  double v2 = 0.0;
  double r = 0.0;
  // Only pairs inside the unit circle and off its centre are kept. Each pair yields two deviates,
  // and the second is stored for the next call.
  do {
    v1 = 2.0 * randomUniform(state, seed) - 1.0;
    v2 = 2.0 * randomUniform(state, seed) - 1.0;
    r = v1 * v1 + v2 * v2;
  } while (r >= 1.0 || r == 0.0);
  double f = std::sqrt(-2.0 * std::log(r) / r);
  state.spare = v1 * f;
  state.spareStored = true;
  return v2 * f;
}

}  // namespace talvex
