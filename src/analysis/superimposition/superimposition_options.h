#pragma once

#include <cstdint>
#include <optional>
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
// How the points of the primary curves take part in a generalized fit: not at all, or as
// semilandmarks sliding along their tangents to the least bending energy or the least
// Procrustes distance from the mean.
enum class SemilandmarkSliding : std::uint8_t { kOff = 0, kBending = 1, kProcD = 2 };
enum class TangentProjection : std::uint8_t { kNone = 0, kTangent = 1 };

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
  SemilandmarkSliding semilandmarks = SemilandmarkSliding::kOff;
  double slideCritical = 1e-4;
  std::int32_t maxSlides = 10;
  TangentProjection projection = TangentProjection::kNone;

  // Any of the semilandmark and projection settings away from its default: only then do the
  // listings and the configuration file show them, so that sessions without them read as
  // before.
  bool slidingSettingsChanged() const;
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
std::string_view slidingName(SemilandmarkSliding sliding);
std::string_view projectionName(TangentProjection projection);
// The words of the setting, case-insensitive; nullopt for any other.
std::optional<SemilandmarkSliding> slidingFrom(std::string_view word);
std::optional<TangentProjection> projectionFrom(std::string_view word);

// The full listing; with `record` each line also goes, without its list of possible values,
// to the data set's program comments.
void listSuperimpositionOptions(UiHooks& ui, const ProgramOptions& programOptions,
                                const SuperimpositionOptions& options, bool record,
                                DataSet* dataSet);

// Marks the loaded data set (if any) to give its curves to every analysis as semilandmarks
// while the semilandmarks setting is on; called whenever the setting or the data set changes.
void applySemilandmarksSetting(Context& context);

// "list superimposition ..." and "set superimposition ...".
void listSuperimpositionCommand(Context& context, CommandLine& line);
void setSuperimpositionCommand(Context& context, CommandLine& line);

}  // namespace talvex
