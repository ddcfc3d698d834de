#pragma once

#include <array>
#include <cstdint>

namespace talvex {

// State of the shared random generators. A caller that wants a reproducible stream passes a
// negative seed first.
struct RandomState {
  std::array<std::int32_t, 32> table{};
  std::int32_t last = 0;
  bool spareStored = false;
  double spare = 0.0;
};

// Park and Miller's minimal standard generator with a Bays-Durham shuffle; in (0, 1).
double randomUniform(RandomState& state, std::int32_t& seed);

// Standard normal deviates by the polar Box-Muller method over randomUniform.
double randomNormal(RandomState& state, std::int32_t& seed);

}  // namespace talvex
