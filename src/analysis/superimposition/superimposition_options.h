#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/analysis_base.h"

namespace talvex {

struct Context;
class DataSet;
class DataObject;
class UiHooks;
struct ProgramOptions;
struct CommandLine;

enum class PrescalingKind : std::uint8_t {
  kNone = 0,
  kLambda = 1,
  kLambdaPlus1 = 2,
  kTriarea = 3,
  kTriareaPlus1 = 4,
  kDistance = 5,
  kDistancePlus1 = 6,
  kArea = 7,
  kAreaPlus1 = 8,
  kPerimeter = 9,
  kPerimeterPlus1 = 10,
  kArclength = 11,
  kArclengthPlus1 = 12,
};

enum class FinalLsScaling : std::uint8_t { kCosRho = 1, kUnity = 2, kInvCosRho = 3 };
enum class UnityOrNone : std::uint8_t { kNone = 0, kUnity = 2 };
enum class ReferenceType : std::uint8_t { kLocal = 0, kFile = 1 };
enum class FinalOrientation : std::uint8_t { kNone = 0, kPca = 1, kBaseline = 2, kMaxBaseline = 3 };

// The superimposition settings. They live for the whole program run; every run reads them
// afresh.
struct SuperimpositionOptions : ModuleSettings {
  static constexpr std::size_t kMaxFileNameLength = 512;

  PrescalingKind prescaling = PrescalingKind::kNone;
  FinalLsScaling finalLSScaling = FinalLsScaling::kUnity;
  UnityOrNone finalRFScaling = UnityOrNone::kNone;
  UnityOrNone booksteinScaling = UnityOrNone::kUnity;
  ReferenceType initialRefType = ReferenceType::kLocal;
  std::int32_t initialRefI = 1;  // 1-based object number; 0 means random
  std::string initialRefFileName;
  FinalOrientation finalOrientation = FinalOrientation::kNone;
  double glsCritical = 0.001;
  double grfCritical = 0.001;
  std::int32_t maxIterations = 4;
  bool strictFit = false;
  bool allowReflections = false;
  bool grpScaleInd = true;
  bool grpTranslateInd = true;
  bool grpRotateInd = true;
};

// The settings record of the running program.
SuperimpositionOptions& superimpositionOptions(Context& context);

// An object number set as the initial reference names a specimen: when objects are deleted or
// reordered, the setting follows it (1, the default, stays "the first object"). Made before the
// change; `follow` after it updates the setting and says so.
class InitialReferenceFollower {
 public:
  explicit InitialReferenceFollower(Context& context);
  void follow();

 private:
  Context& context_;
  const DataObject* object_ = nullptr;
  int number_ = 0;
};

// "none", "lambda+1", ... as the set messages name them.
std::string_view prescalingName(PrescalingKind kind);

// The full listing; with `record` each line also goes, without its list of possible values,
// to the data set's program comments.
void listSuperimpositionOptions(UiHooks& ui, const ProgramOptions& programOptions,
                                const SuperimpositionOptions& options, bool record,
                                DataSet* dataSet);

// "list superimposition ..." and "set superimposition ...".
void listSuperimpositionCommand(Context& context, CommandLine& line);
void setSuperimpositionCommand(Context& context, CommandLine& line);

}  // namespace talvex
