/*
 * Holds the superimposition settings record that lives in the context, and the command handlers
 * that list and change it. Name tables and small converters turn the setting enums into the words
 * that listings and replies show, and turn typed words back into enums. The "set superimposition"
 * handler first asks to invalidate results whenever a superimposition object is present, then
 * edits one field, and pushes the semilandmarks switch onto the loaded data set.
 * InitialReferenceFollower keeps the initial reference number on the same object across deletions
 * or reordering.
 */
#include "analysis/superimposition/superimposition_options.h"

#include <array>
#include <string>

#include "core/command_line.h"
#include "core/context.h"
#include "core/program_options.h"
#include "core/results_guard.h"
#include "data/data_set.h"
#include "ui/formatting.h"
#include "ui/text_services.h"
#include "ui/ui_hooks.h"

namespace talvex {
namespace {

// Indexed by the underlying value of PrescalingKind, 0 to 12, so the order of the names must match
// the order of the enum.
constexpr auto kPrescalingNames = std::to_array<std::string_view>(
    {"none", "lambda", "lambda+1", "triarea", "triarea+1", "distance", "distance+1", "area",
     "area+1", "perimeter", "perimeter+1", "arclength", "arclength+1"});
// The prescaling listing shows every name in one width.
constexpr auto kPaddedPrescalingNames = std::to_array<std::string_view>(
    {"none       ", "lambda     ", "lambda+1   ", "triarea    ", "triarea+1  ", "distance   ",
     "distance+1 ", "area       ", "area+1     ", "perimeter  ", "perimeter+1", "arcl       ",
     "arcl+1     "});

// The names of the recorded comment and of the printed line of a listing differ only in the
// list of possible values.
constexpr std::size_t kListedFileNameLength = 128;

// kUnity and any value outside the switch fall through to "unity".
std::string_view lsScalingName(FinalLsScaling s) {
  switch (s) {
    case FinalLsScaling::kCosRho:
      return "cos(rho)";
    case FinalLsScaling::kInvCosRho:
      return "inv(cos(rho))";
    case FinalLsScaling::kUnity:
      break;
  }
  return "unity";
}

// Every value other than kUnity reads as "none".
std::string_view unityOrNoneName(UnityOrNone s) {
  return s == UnityOrNone::kUnity ? "unity" : "none";
}

// kBaseline and kMaxBaseline have names here, but the set command only ever chooses none or pca.
std::string_view orientationName(FinalOrientation o) {
  switch (o) {
    case FinalOrientation::kPca:
      return "pca";
    case FinalOrientation::kBaseline:
      return "baseline";
    case FinalOrientation::kMaxBaseline:
      return "maxbaseline";
    case FinalOrientation::kNone:
      break;
  }
  return "none";
}

// Anything but kFile reads as "local".
std::string_view referenceTypeName(ReferenceType t) {
  return t == ReferenceType::kFile ? "file" : "local";
}

std::string_view onOff(bool flag) {
  return flag ? "ON" : "OFF";
}

// The set command picks some choices by this lowercased first character; an empty value gives
// '\0', which matches no letter and so selects each choice's fallback.
char firstLetter(const std::string& value) {
  return value.empty() ? '\0' : lowerCased(value.substr(0, 1))[0];
}

// Case-insensitive match on the first three letters, with "+1" recognised by a '1' anywhere in the
// value. For example, "Distance+1" gives the head "dis" and base 5, and the '1' raises it to 6,
// kDistancePlus1. An unknown head stays at 0, kNone, even when a '1' is present.
PrescalingKind prescalingFrom(const std::string& value) {
  bool plusOne = value.find('1') != std::string::npos;
  std::string head = lowerCased(value.substr(0, 3));
  int base = 0;
  if (head == "lam") {
    base = 1;
  } else if (head == "tri") {
    base = 3;
  } else if (head == "dis") {
    base = 5;
  } else if (head == "are") {
    base = 7;
  } else if (head == "per") {
    base = 9;
  } else if (head == "arc") {
    base = 11;
  }
  // Each base is the odd enum value of a plain kind, and its "+1" form is the next value, so
  // adding one maps to it.
  if (base != 0 && plusOne) ++base;
  return static_cast<PrescalingKind>(base);
}

void listPrescaling(UiHooks& ui, const SuperimpositionOptions& options) {
  ui.showText(" Superimposition options [possible]...");
  ui.showText("");
  // The padded name keeps the list of possibilities at one column whatever the current setting;
  // the cast indexes that table, so the setting must be within 0 to 12.
  ui.showText("  prescaling: " +
              std::string(kPaddedPrescalingNames[static_cast<std::size_t>(options.prescaling)]) +
              "  [ none lambda lambda+1 triarea triarea+1");
  ui.showText("                             distance distance+1 area area+1");
  ui.showText("                             perimeter perimeter+1");
  ui.showText("                             arclength arclength+1 ]");
}

// The semilandmark and projection lines of a listing, each given to `line` with its possible
// values.
template <typename Line>
void listSlidingLines(const ProgramOptions& programOptions, const SuperimpositionOptions& options,
                      Line&& line) {
  // Used both by the full listing, which may record, and by "list superimposition semilandmarks",
  // which only prints; `line` decides where each text goes.
  line("      semilandmarks: " + std::string(slidingName(options.semilandmarks)),
       "[off|bending|procd]");
  line("      slideCritical: " + formatNumber(programOptions, options.slideCritical, true), "");
  line("          maxSlides: " + std::to_string(options.maxSlides), "");
  line("         projection: " + std::string(projectionName(options.projection)), "[none|tangent]");
}

// "<label> set to: <name>" with a value, "<label> is currently: <name>" without.
void reportChoice(UiHooks& ui, std::string_view label, bool changed, std::string_view name) {
  ui.showText(" " + std::string(label) + (changed ? " set to: " : " is currently: ") +
              std::string(name));
}

}  // namespace

// Returns a reference to the record kept in the context under the superimposition kind, so edits
// made through it last across commands and runs.
SuperimpositionOptions& superimpositionOptions(Context& context) {
  return moduleSettings<SuperimpositionOptions>(context, AnalysisKind::kSuperimposition);
}

// Only a number from 2 to the object count is followed: 1 means "the first object", 0 means
// random, and an out-of-range number names no object. With initialRefI 4 and ten objects, this
// remembers objectAt(4) and the number 4.
InitialReferenceFollower::InitialReferenceFollower(Context& context) : context_(context) {
  const DataSet* dataSet = context.options.dataSet.get();
  const int number = superimpositionOptions(context).initialRefI;
  if (dataSet == nullptr || number <= 1 || number > dataSet->objectCount()) return;
  object_ = dataSet->objectAt(number);
  number_ = number;
}

// Finds the remembered object by pointer identity in the data set as it is after the change. For
// example, if object 4 was remembered and objects 2 and 3 were deleted, it is found at k = 2, the
// setting becomes 2 and the message says "(was 4)". If it is found at its old number, nothing is
// said.
void InitialReferenceFollower::follow() {
  const DataSet* dataSet = context_.options.dataSet.get();
  // Without a remembered object or a data set, the setting is left untouched.
  if (object_ == nullptr || dataSet == nullptr) return;
  SuperimpositionOptions& options = superimpositionOptions(context_);
  for (int k = 1; k <= dataSet->objectCount(); ++k) {
    if (dataSet->objectAt(k) != object_) continue;
    if (k != number_) {
      options.initialRefI = k;
      context_.ui.showText(" Initial reference of the superimposition: object " +
                           std::to_string(k) + " (was " + std::to_string(number_) + ").");
    }
    return;
  }
  // No object matched, so the remembered one is gone and the setting falls back to the first
  // object.
  options.initialRefI = 1;
  context_.ui.showText(" Initial reference object " + std::to_string(number_) +
                       " was deleted: the superimposition starts from object 1 now.");
}

// Direct index by enum value, valid for 0 to 12 only.
std::string_view prescalingName(PrescalingKind kind) {
  return kPrescalingNames[static_cast<std::size_t>(kind)];
}

// Compares against a freshly built record, so the member initializers are the only place the
// defaults are defined; slideCritical is compared exactly.
bool SuperimpositionOptions::slidingSettingsChanged() const {
  const SuperimpositionOptions defaults;
  return semilandmarks != defaults.semilandmarks || slideCritical != defaults.slideCritical ||
         maxSlides != defaults.maxSlides || projection != defaults.projection;
}

// kOff and any unlisted value read as "off".
std::string_view slidingName(SemilandmarkSliding sliding) {
  switch (sliding) {
    case SemilandmarkSliding::kBending:
      return "bending";
    case SemilandmarkSliding::kProcD:
      return "procd";
    case SemilandmarkSliding::kOff:
      break;
  }
  return "off";
}

std::string_view projectionName(TangentProjection projection) {
  return projection == TangentProjection::kTangent ? "tangent" : "none";
}

// Accepts "none" as another word for off and "be" as a short form of bending.
std::optional<SemilandmarkSliding> slidingFrom(std::string_view word) {
  const std::string w = lowerCased(word);
  if (w == "off" || w == "none") return SemilandmarkSliding::kOff;
  if (w == "bending" || w == "be") return SemilandmarkSliding::kBending;
  if (w == "procd") return SemilandmarkSliding::kProcD;
  return std::nullopt;
}

// "off" is accepted as another word for none.
std::optional<TangentProjection> projectionFrom(std::string_view word) {
  const std::string w = lowerCased(word);
  if (w == "none" || w == "off") return TangentProjection::kNone;
  if (w == "tangent") return TangentProjection::kTangent;
  return std::nullopt;
}

void listSuperimpositionOptions(UiHooks& ui, const ProgramOptions& programOptions,
                                const SuperimpositionOptions& options, bool record,
                                DataSet* dataSet) {
  // Recording needs a data set to write the comments into, so a null one turns recording off.
  record = record && dataSet != nullptr;
  // Prints the text, followed by two spaces and the possible values when there are any; records
  // only the text.
  auto line = [&](const std::string& text, std::string_view possible) {
    ui.showText(possible.empty() ? text : text + "  " + std::string(possible));
    if (record) dataSet->addProgramComment(text);
  };
  ui.showText(" Superimposition options [possible]...");
  ui.showText("");
  // The headings go to the program comments only, without "[possible]".
  if (record) {
    dataSet->addProgramComment(" Superimposition options...");
    dataSet->addProgramComment("");
  }
  line("      intialRefType: " + std::string(referenceTypeName(options.initialRefType)),
       "[local(for now)]");
  // 0 is the random setting, so it is listed by that word.
  line("        initialRefI: " +
           (options.initialRefI == 0 ? std::string("random") : std::to_string(options.initialRefI)),
       "[i|random]");
  // The listing shows at most kListedFileNameLength characters, while the setting itself can hold
  // up to kMaxFileNameLength.
  line(" initialRefFileName: \"" + options.initialRefFileName.substr(0, kListedFileNameLength) +
           "\"",
       "");
  line("   allowReflections: " + std::string(onOff(options.allowReflections)), "");
  line("        glsCritical: " + formatNumber(programOptions, options.glsCritical, true), "");
  line("        grfCritical: " + formatNumber(programOptions, options.grfCritical, true), "");
  line("      maxIterations: " + std::to_string(options.maxIterations), "");
  line("     finalLSScaling: " + std::string(lsScalingName(options.finalLSScaling)),
       "[cos(rho)|unity|inv(cos(rho))]");
  line("     finalRFScaling: " + std::string(unityOrNoneName(options.finalRFScaling)),
       "[none|unity]");
  line("   booksteinScaling: " + std::string(unityOrNoneName(options.booksteinScaling)),
       "[none|unity]");
  line("   finalOrientation: " + std::string(orientationName(options.finalOrientation)),
       "[none|pca]");
  line("          strictFit: " + std::string(onOff(options.strictFit)), "");
  line("        grpScaleInd: " + std::string(onOff(options.grpScaleInd)), "");
  line("       grpRotateInd: " + std::string(onOff(options.grpRotateInd)), "");
  line("    grpTranslateInd: " + std::string(onOff(options.grpTranslateInd)), "");
  // Reuses the same `line`, so the semilandmark lines are recorded under the same rule, and they
  // appear only when one of them differs from its default.
  if (options.slidingSettingsChanged()) listSlidingLines(programOptions, options, line);
}

void applySemilandmarksSetting(Context& context) {
  // With no data set loaded there is nothing to mark; callers run this again when a data set
  // arrives.
  if (!context.options.dataSet) return;
  // True for both bending and procd.
  context.options.dataSet->curvesAsSemilandmarks =
      superimpositionOptions(context).semilandmarks != SemilandmarkSliding::kOff;
}

void listSuperimpositionCommand(Context& context, CommandLine& line) {
  const SuperimpositionOptions& options = superimpositionOptions(context);
  const TokenArray& tokens = line.tokens;
  // Every token is scanned, command words included, and the first recognised keyword
  // (case-insensitive) decides the listing; if none matches, the error below is shown.
  for (int i = 0; i < tokens.count(); ++i) {
    std::string word = lowerCased(tokens[i]);
    if (word == "options" || word == "option" || word == "opts" || word == "opt") {
      // This listing is never recorded.
      listSuperimpositionOptions(context.ui, context.options, options, false, nullptr);
      return;
    }
    if (word == "prescale" || word == "prescaling") {
      listPrescaling(context.ui, options);
      return;
    }
    if (word == "semilandmarks" || word == "sliding" || word == "projection") {
      context.ui.showText(" Superimposition options [possible]...");
      context.ui.showText("");
      listSlidingLines(
          context.options, options, [&](const std::string& text, std::string_view possible) {
            context.ui.showText(possible.empty() ? text : text + "  " + std::string(possible));
          });
      return;
    }
  }
  context.ui.showError("Unrecognized request. See 'help list superimposition'.");
}

void setSuperimpositionCommand(Context& context, CommandLine& line) {
  UiHooks& ui = context.ui;
  // Changing a setting with a superimposition object present may invalidate its results; if the
  // user declines, nothing is changed.
  if (context.slot(AnalysisKind::kSuperimposition) && !confirmResultsInvalidation(context, true)) {
    return;
  }
  const TokenArray& tokens = line.tokens;
  if (tokens.count() < 3) {
    ui.showError("Too few parameters. See 'help set superimposition'.");
    return;
  }
  SuperimpositionOptions& o = superimpositionOptions(context);
  // tokens[2] names the setting and tokens[3] holds its new value.
  const std::string item = lowerCased(tokens[2]);
  const std::string value = tokens[3];
  // An empty value changes nothing, and each reply then shows the current value with "is
  // currently".
  const bool given = !value.empty();
  const char letter = firstLetter(value);

  if (item == "prescaling" || item == "prescale") {
    if (given) o.prescaling = prescalingFrom(value);
    reportChoice(ui, "Prescaling", given, prescalingName(o.prescaling));
  } else if (item == "initialreftype") {
    // Only a reference from the loaded data exists for now; any value means local.
    if (given) o.initialRefType = ReferenceType::kLocal;
    reportChoice(ui, "Reference file type", given, referenceTypeName(o.initialRefType));
  } else if (item == "initialreffilename") {
    bool changed = false;
    // "none", in any case, clears the reference file name.
    if (given && lowerCased(value) == "none") {
      o.initialRefFileName.clear();
      changed = true;
    } else if (given) {
      // The file must exist under the data directory; the stored name is cut to kMaxFileNameLength
      // characters.
      if (fileExists(makePath(context.options.dtaDir, value))) {
        o.initialRefFileName = value.substr(0, SuperimpositionOptions::kMaxFileNameLength);
        changed = true;
      } else {
        // A missing file leaves the old name, which the reply below shows as current.
        ui.showError("File not found.");
      }
    }
    reportChoice(ui, "Configuration file", changed, "\"" + o.initialRefFileName + "\"");
  } else if (item == "initialrefi") {
    // Any case of "random" stores 0; every other value goes to the integer setter.
    if (lowerCased(value) == "random") {
      o.initialRefI = 0;
      ui.showText(" Initial reference set to: random");
    } else {
      int v = o.initialRefI;
      setIntegerSetting(ui, "Initial reference", v, value, false);
      o.initialRefI = v;
    }
  } else if (item == "glscritical" || item == "grfcritical") {
    bool gls = item == "glscritical";
    // Both criteria share one branch by binding the chosen field by reference.
    double& setting = gls ? o.glsCritical : o.grfCritical;
    std::string_view label = gls ? "GLS criterion" : "GRF criterion";
    if (given) {
      setRealSetting(ui, label, setting, value, false);
    } else {
      ui.showText(" " + std::string(label) +
                  " is currently: " + formatNumber(context.options, setting, true));
    }
  } else if (item == "maxiterations") {
    if (given) {
      int v = o.maxIterations;
      setIntegerSetting(ui, "Max. number of iterations", v, value, false);
      o.maxIterations = v;
    } else {
      ui.showText(" Max. number of iterations: " + std::to_string(o.maxIterations));
    }
  } else if (item == "finallsscaling") {
    if (given) {
      // 'c' gives cos(rho), 'i' gives inv(cos(rho)), and any other letter gives unity; for
      // example, "Inv" has first letter 'i' and gives kInvCosRho.
      o.finalLSScaling = letter == 'c'   ? FinalLsScaling::kCosRho
                         : letter == 'i' ? FinalLsScaling::kInvCosRho
                                         : FinalLsScaling::kUnity;
    }
    reportChoice(ui, "Final least-squares scaling", given, lsScalingName(o.finalLSScaling));
  } else if (item == "finalrfscaling") {
    // Only a value starting with 'u' gives unity; every other value gives none.
    if (given) o.finalRFScaling = letter == 'u' ? UnityOrNone::kUnity : UnityOrNone::kNone;
    reportChoice(ui, "Final resistant-fit scaling", given, unityOrNoneName(o.finalRFScaling));
  } else if (item == "booksteinscaling") {
    if (given) o.booksteinScaling = letter == 'u' ? UnityOrNone::kUnity : UnityOrNone::kNone;
    reportChoice(ui, "Bookstein scaling", given, unityOrNoneName(o.booksteinScaling));
  } else if (item == "finalorientation") {
    if (given)
      o.finalOrientation = letter == 'n' ? FinalOrientation::kNone : FinalOrientation::kPca;
    reportChoice(ui, "Final orientation", given, orientationName(o.finalOrientation));
  } else if (item == "strictfit" || item == "strict") {
    setSwitchSetting(ui, "Strict fitting", o.strictFit, value, false);
  } else if (item == "allowreflections") {
    setSwitchSetting(ui, "Allow reflections", o.allowReflections, value, false);
  } else if (item == "semilandmarks" || item == "semilandmark" || item == "sliding") {
    if (given) {
      const std::optional<SemilandmarkSliding> sliding = slidingFrom(value);
      // An unknown word leaves the setting and the data set as they are, with no reply about the
      // current value.
      if (!sliding) {
        ui.showError("Semilandmarks are off, bending or procd. See 'help semilandmarks'.");
        return;
      }
      o.semilandmarks = *sliding;
    }
    reportChoice(ui, "Semilandmarks", given, slidingName(o.semilandmarks));
    // Applied even when nothing changed, which keeps the data set's flag in step with the setting.
    applySemilandmarksSetting(context);
  } else if (item == "slidecritical") {
    if (given) {
      setRealSetting(ui, "Sliding criterion", o.slideCritical, value, false);
    } else {
      ui.showText(" Sliding criterion is currently: " +
                  formatNumber(context.options, o.slideCritical, true));
    }
  } else if (item == "maxslides") {
    // The integer setter is called with or without a value.
    int v = o.maxSlides;
    setIntegerSetting(ui, "Max. number of sliding iterations", v, value, false);
    o.maxSlides = v;
  } else if (item == "projection") {
    if (given) {
      const std::optional<TangentProjection> projection = projectionFrom(value);
      if (!projection) {
        ui.showError("Projection is none or tangent. See 'help semilandmarks'.");
        return;
      }
      o.projection = *projection;
    }
    reportChoice(ui, "Projection", given, projectionName(o.projection));
  } else if (item == "defaults" || item == "default") {
    ui.showText(" Resetting to defaults.");
    // Replaces the whole record, so every field returns to its member initializer; the
    // semilandmarks flag is then applied again because the default is off.
    o = SuperimpositionOptions{};
    applySemilandmarksSetting(context);
    // The listing after a reset is only printed, never recorded.
    listSuperimpositionOptions(ui, context.options, o, false, nullptr);
  } else if (item == "grpscaleind") {
    setSwitchSetting(ui, "Scaling of individuals when fitting groups", o.grpScaleInd, value, false);
  } else if (item == "grprotateind") {
    setSwitchSetting(ui, "Rotation of individuals when fitting groups", o.grpRotateInd, value,
                     false);
  } else if (item == "grptranslateind") {
    setSwitchSetting(ui, "Translation of individuals when fitting groups", o.grpTranslateInd, value,
                     false);
  } else {
    ui.showError("Unrecognized request. Use \"list set\" to view a list of setable");
    ui.showText(" items.");
  }
}

}  // namespace talvex
