#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/analysis_base.h"

namespace talvex {

struct CommandLine;
struct Context;

enum class ImputationMethod : std::uint8_t {
  kMean = 0,
  kSpline = 1,
  kRegression = 2,
  kReflect = 3
};
// What the regression keeps when data are missing: the objects or the predictor points.
enum class RegressionMaximize : std::uint8_t { kObjs = 0, kVars = 1 };
enum class ImputationFit : std::uint8_t { kNone = 0, kOpa = 1, kGpa = 2 };
// Whether the fit uses every point (full) or only the points the target object has (partial).
enum class Inclusion : std::uint8_t { kFull = 0, kPartial = 1 };

// The largest iteration limit `set pmissing maxiterations` accepts.
inline constexpr std::int32_t kMaxIterationsLimit = 1'000'000;

// The missing-landmark settings: they exist from program start and outlive the analysis
// object, except the reflection map, whose point numbers belong to the data loaded when it was
// set and which therefore goes with the analysis object.
struct PMissingOptions : ModuleSettings {
  ImputationMethod imputation = ImputationMethod::kMean;
  RegressionMaximize maximize = RegressionMaximize::kObjs;
  ImputationFit superimposition = ImputationFit::kNone;
  Inclusion inclusion = Inclusion::kPartial;
  std::int32_t maxIterations = 1;
  double convergenceLimit = 1.0e-6;
  // For each point number i (1-based, entry i - 1) the number of its mirror image.
  std::optional<std::vector<int>> reflectionMap;
};

PMissingOptions& pmissingOptions(Context& context);

const char* imputationName(ImputationMethod method);
// "3,2,1,4", or "NULL" without a map.
std::string reflectionMapText(const std::optional<std::vector<int>>& map);

// The options listing; with `record` also added (without the possible values) to the loaded
// data set's program comments.
void listPMissingOptions(Context& context, bool record);

// "list pmissing ..." and "set pmissing ...".
void listPMissingCommand(Context& context, CommandLine& line);
void setPMissingCommand(Context& context, CommandLine& line);

}  // namespace talvex
