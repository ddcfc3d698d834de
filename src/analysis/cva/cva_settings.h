#pragma once

#include <cstdint>
#include <optional>

#include "core/context.h"

namespace talvex {

// The canonical variate analysis' own settings; they outlive the analysis object and are not
// saved in the configuration file.
struct CvaSettings : ModuleSettings {
  // The principal components the analysis works in: 0 chooses them (those that carry variance,
  // as many as the within-group degrees of freedom allow); N takes the first N.
  int pcs = 0;
  int permutations = 10000;
  // Priors of the classification: equal, or the group proportions.
  bool proportionalPriors = false;
  // "set cva seed N"; absent: "set random seed", or a fresh seed each run.
  std::optional<std::uint32_t> seed;
};

inline CvaSettings& cvaSettings(Context& context) {
  return moduleSettings<CvaSettings>(context, AnalysisKind::kCva);
}

}  // namespace talvex
