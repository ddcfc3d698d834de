/*
 * Parses and shows the pmissing settings kept in the context, the same object that the imputation
 * reads through pmissingOptions(). The set command takes an item and an optional value; most
 * values are chosen by their first letter, and an unrecognized letter falls to a default choice
 * instead of an error. The reflection map is checked against the point count of the data loaded at
 * the time it is set. Listing can also record the settings as program comments in the data set.
 */
#include "analysis/pmissing/pmissing_settings.h"

#include <string>
#include <string_view>

#include "core/command_line.h"
#include "core/context.h"
#include "core/program_options.h"
#include "data/data_set.h"
#include "ui/set_spec.h"
#include "ui/text_services.h"
#include "ui/ui_hooks.h"

namespace talvex {
namespace {

constexpr std::string_view kSetHelp = "See 'help set pmissing'.";

// Any value other than kVars is shown as "objs".
const char* maximizeName(RegressionMaximize value) {
  return value == RegressionMaximize::kVars ? "vars" : "objs";
}

const char* fitName(ImputationFit value) {
  switch (value) {
    case ImputationFit::kOpa:
      return "opa";
    case ImputationFit::kGpa:
      return "gpa";
    case ImputationFit::kNone:
      break;
  }
  return "none";
}

const char* inclusionName(Inclusion value) {
  return value == Inclusion::kFull ? "full" : "partial";
}

// The set messages name the reflect method in full.
const char* imputationSetName(ImputationMethod method) {
  return method == ImputationMethod::kReflect ? "reflection" : imputationName(method);
}

// The first character is lower-cased; an empty value gives '\0', which matches no setting letter.
char firstLetter(std::string_view value) {
  return value.empty() ? '\0' : lowerCased(value.substr(0, 1))[0];
}

// Chooses the method by the first letter, so "s" and "spline" both select spline. Any letter other
// than m, s or r selects regression. After 'r', the prefix is compared case-sensitively, so
// "Regression" is refused as well as "Reflect".
void setImputation(UiHooks& ui, PMissingOptions& options, const std::string& value) {
  ImputationMethod method = ImputationMethod::kRegression;
  switch (firstLetter(value)) {
    case 'm':
      method = ImputationMethod::kMean;
      break;
    case 's':
      method = ImputationMethod::kSpline;
      break;
    case 'r':
      // Compared as typed: "Reflect" is refused.
      if (value.starts_with("refl")) {
        method = ImputationMethod::kReflect;
      } else if (value.starts_with("regr")) {
        method = ImputationMethod::kRegression;
      } else {
        ui.showError("Invalid imputation specification. See 'help set pmissing'.");
        return;
      }
      break;
    default:
      break;
  }
  options.imputation = method;
  ui.showText(std::string(" Imputation method set to: ") + imputationSetName(method));
}

// Zero iterations would leave the run without a pass to report on, and a limit beyond any run
// that could finish is a typing slip; the shared routine refuses only what is not a number.
void setMaxIterations(UiHooks& ui, int& value, const std::string& text) {
  int parsed = -1;
  // Only digit strings are checked here; signs, letters and empty text go straight to
  // setIntegerSetting(). "0" is refused as not positive, and a number above kMaxIterationsLimit,
  // or one too long to parse, is refused as too large.
  const bool digits = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
  const bool tooLarge = digits && (!parseInteger(parsed, text) || parsed > kMaxIterationsLimit);
  if (tooLarge || (digits && parsed == 0)) {
    ui.showError(tooLarge
                     ? "At most " + std::to_string(kMaxIterationsLimit) + " iterations are allowed."
                     : std::string("Only positive integers allowed."));
    ui.showText("");
    ui.showText(" Max. number of iterations unchanged at " + std::to_string(value) + ".");
    return;
  }
  setIntegerSetting(ui, "Max. number of iterations", value, text, false);
}

// The old map is cleared first, so any failure below leaves no map, and prepare() then refuses the
// reflect method.
void setReflectionMap(Context& context, PMissingOptions& options, const std::string& value) {
  UiHooks& ui = context.ui;
  options.reflectionMap.reset();
  const DataSet* dataSet = context.options.dataSet.get();
  if (dataSet == nullptr) {
    ui.showError("No data loaded.");
    return;
  }
  if (dataSet->objects.empty()) {
    ui.showError("No objects.");
    return;
  }
  const int points = dataSet->objects.front()->points.count();
  if (points == 0) {
    ui.showError("No points.");
    return;
  }
  // The map must give one entry per point of the first object; a shorter list is refused, not
  // padded.
  std::vector<int> map = parseSetSpec(ui, value, points, false);
  if (static_cast<int>(map.size()) != points) {
    ui.showError("Must explicitly map ALL points.");
    return;
  }
  options.reflectionMap = std::move(map);
  ui.showText(" Reflectionmap set to: " + reflectionMapText(options.reflectionMap));
}

}  // namespace

// There is one settings object per context, shared by the set and list commands and by the
// analysis.
PMissingOptions& pmissingOptions(Context& context) {
  return moduleSettings<PMissingOptions>(context, AnalysisKind::kPmissing);
}

const char* imputationName(ImputationMethod method) {
  switch (method) {
    case ImputationMethod::kSpline:
      return "spline";
    case ImputationMethod::kRegression:
      return "regression";
    case ImputationMethod::kReflect:
      return "reflect";
    case ImputationMethod::kMean:
      break;
  }
  return "mean";
}

// Shows "NULL" when no map is set; otherwise the entries are joined by commas, for example
// "3,2,1,4".
std::string reflectionMapText(const std::optional<std::vector<int>>& map) {
  if (!map) return "NULL";
  std::string text;
  for (std::size_t i = 0; i < map->size(); ++i) {
    if (i > 0) text += ',';
    text += std::to_string((*map)[i]);
  }
  return text;
}

void listPMissingOptions(Context& context, bool record) {
  UiHooks& ui = context.ui;
  const PMissingOptions& options = pmissingOptions(context);
  struct Line {
    std::string recorded;
    std::string possible;
  };
  const Line lines[] = {
      {std::string("      imputation: ") + imputationName(options.imputation),
       "  [regression|spline|reflect|mean]"},
      {std::string("        maximize: ") + maximizeName(options.maximize), "  [objs|vars]"},
      {std::string(" superimposition: ") + fitName(options.superimposition), "  [gpa|opa|none]"},
      {std::string("       inclusion: ") + inclusionName(options.inclusion), "  [partial|full]"},
      {"   maxiterations: " + std::to_string(options.maxIterations), ""},
      {"   reflectionmap: " + reflectionMapText(options.reflectionMap) + "  [e.g., 3,2,1,4]", ""},
  };
  // When recording, only the current values are written to the data set's program comments,
  // without the possible choices.
  DataSet* history = record ? context.options.dataSet.get() : nullptr;
  ui.showText(" pMissing options [possible]...");
  ui.showText("");
  if (history != nullptr) {
    history->addProgramComment(" pMissing options...");
    history->addProgramComment("");
  }
  for (const Line& line : lines) {
    ui.showText(line.recorded + line.possible);
    if (history != nullptr) history->addProgramComment(line.recorded);
  }
}

void listPMissingCommand(Context& context, CommandLine& line) {
  const TokenArray& tokens = line.tokens;
  for (int i = 0; i < tokens.count(); ++i) {
    const std::string& word = tokens[i];
    // Any one of these words anywhere on the line lists the options; other tokens are ignored.
    if (word == "options" || word == "option" || word == "opts" || word == "opt") {
      listPMissingOptions(context, false);
      return;
    }
  }
  context.ui.showError("Unrecognized request. See 'help list pmissing'.");
}

void setPMissingCommand(Context& context, CommandLine& line) {
  UiHooks& ui = context.ui;
  const TokenArray& tokens = line.tokens;
  if (tokens.count() < 3) {
    ui.showError("Too few parameters. " + std::string(kSetHelp));
    return;
  }
  PMissingOptions& options = pmissingOptions(context);
  // The third token names the item, and a fourth, when present, is its value.
  const std::string item = lowerCased(tokens[2]);
  const bool hasValue = tokens.count() > 3;
  const std::string& value = tokens[3];
  if (item == "imputation") {
    if (hasValue) {
      setImputation(ui, options, value);
    } else {
      ui.showText(std::string(" Imputation method is currently: ") +
                  imputationSetName(options.imputation));
    }
  } else if (item == "maximize") {
    if (hasValue) {
      // Any first letter other than 'v' selects objs.
      options.maximize =
          firstLetter(value) == 'v' ? RegressionMaximize::kVars : RegressionMaximize::kObjs;
    }
    ui.showText(std::string(hasValue ? " Regression maximization set to: "
                                     : " Regression maximization is currently: ") +
                maximizeName(options.maximize));
  } else if (item == "superimposition" || item == "super") {
    if (hasValue) {
      const char letter = firstLetter(value);
      // 'n' selects none, 'o' selects opa, and any other letter selects gpa.
      options.superimposition = letter == 'n'   ? ImputationFit::kNone
                                : letter == 'o' ? ImputationFit::kOpa
                                                : ImputationFit::kGpa;
    }
    ui.showText(
        std::string(hasValue ? " Superimposition set to: " : " Superimposition is currently: ") +
        fitName(options.superimposition));
  } else if (item == "inclusion") {
    if (hasValue) {
      // 'f' selects full, and any other letter selects partial.
      options.inclusion = firstLetter(value) == 'f' ? Inclusion::kFull : Inclusion::kPartial;
    }
    ui.showText(std::string(hasValue ? " Inclusion set to: " : " Inclusion is currently: ") +
                inclusionName(options.inclusion));
  } else if (item == "maxiterations") {
    if (hasValue) {
      setMaxIterations(ui, options.maxIterations, value);
    } else {
      ui.showText(" Max. number of iterations: " + std::to_string(options.maxIterations));
    }
  } else if (item == "reflectionmap" || item == "rmap") {
    if (hasValue) {
      setReflectionMap(context, options, value);
    } else {
      ui.showText(" Current reflectionmap: " + reflectionMapText(options.reflectionMap));
    }
  } else if (item == "defaults" || item == "default") {
    ui.showText(" Resetting to defaults.");
    // Restores every setting, including clearing the reflection map.
    options = PMissingOptions{};
    listPMissingOptions(context, false);
  } else {
    ui.showError(
        "Unrecognized request. Use \"list pmissing options\" to view a list of setable "
        "items.");
  }
}

}  // namespace talvex
