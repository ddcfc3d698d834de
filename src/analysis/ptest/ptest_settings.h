#pragma once

#include <cstdint>
#include <optional>

#include "core/context.h"

namespace talvex {

// Shown and set, but no test applies a projection.
enum class PtestProjection : std::uint8_t { kNone = 0, kWarps = 1, kOrtho = 2 };

// The permutation tests' own settings; they outlive the analysis object and are not saved in
// the configuration file.
struct PtestSettings : ModuleSettings {
  int nSamples = 999;  // random permutations per test
  int nTests = 10;     // simulated data sets per test-size analysis
  double alpha = 0.05;
  PtestProjection projection = PtestProjection::kNone;
  // "set ptest seed N": the seed every run starts from; absent, "set random seed" or a fresh one.
  std::optional<std::uint32_t> seed;
};

inline PtestSettings& ptestSettings(Context& context) {
  return moduleSettings<PtestSettings>(context, AnalysisKind::kPtest);
}

}  // namespace talvex
