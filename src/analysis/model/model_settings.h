#pragma once

#include <cstdint>
#include <optional>

#include "core/context.h"

namespace talvex {

// The linear models' own settings; they outlive the results and are not saved in the
// configuration file.
struct ModelSettings : ModuleSettings {
  int permutations = 999;
  // "set model seed N": the seed every run starts from; absent, "set random seed" or a fresh one.
  std::optional<std::uint32_t> seed;
};

inline ModelSettings& modelSettings(Context& context) {
  return moduleSettings<ModelSettings>(context, AnalysisKind::kModel);
}

}  // namespace talvex
