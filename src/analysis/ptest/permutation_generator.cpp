/*
 * Seeds the generator from the calendar clock: the time shifted right one bit and cut to 32 bits.
 */
#include "analysis/ptest/permutation_generator.h"

#include <ctime>

namespace talvex {

void PermutationGenerator::seedFromClock() {
  seed(static_cast<std::uint32_t>(static_cast<std::uint64_t>(std::time(nullptr)) >> 1));
}

}  // namespace talvex
