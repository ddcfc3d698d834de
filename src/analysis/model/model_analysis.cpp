/*
 * Fits linear models of landmark shape on user variables, in the style of a Procrustes ANOVA, and
 * reports and saves the results. mModelClass::command dispatches the model subcommands. "shape"
 * gathers the formula from the typed line, from continuation lines or from an @file. fit then
 * builds the design from the data set's variables, builds the landmark matrix, fits the model and
 * runs residual permutations. "repeatability" fits a one-factor model, and "pairwise" compares the
 * levels of a factor of the stored fit. results_ and pairwise_ hold the latest results: each new
 * fit clears both, and the table, pairwise and save methods read them only after command has
 * checked they exist.
 */
#include "analysis/model/model_analysis.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "analysis/model/model_formula.h"
#include "analysis/model/model_settings.h"
#include "analysis/superimposition/superimposition.h"
#include "core/command_line.h"
#include "core/context.h"
#include "data/data_set.h"
#include "data/landmark_matrix.h"
#include "data/run_seed.h"
#include "data/user_variables.h"
#include "files/export/export_output.h"
#include "files/input_file.h"
#include "files/native/native_writer.h"
#include "files/text_scanner.h"
#include "numeric/parallel_for.h"
#include "ui/formatting.h"
#include "ui/progress_line.h"
#include "ui/text_services.h"
#include "ui/ui_hooks.h"

namespace talvex {
namespace {

constexpr std::string_view kUnrecognized = "Unrecognized model request. See 'help model'.";
constexpr std::string_view kSyntax = "Syntax: model shape ~ TERMS (see help model).";
// A typed line holds this many characters; so does each continuation line.
constexpr std::size_t kTypedLineLength = 79;
// A model file's lines are read up to this length; its whole text up to kMaxModelText.
constexpr std::size_t kModelFileLineLength = 255;
constexpr std::size_t kMaxModelText = 4096;
// Objects named in one refusal before the rest are counted.
constexpr std::size_t kListedObjects = 12;
// This is the upper bound that "set model permutations" accepts.
constexpr int kMaxPermutations = 1000000;

// Object numbers are shown 1-based, with the label in parentheses only when it is not empty: index
// 2 with label b3 gives "3 (b3)".
std::string objectText(int index0, const DataObject& object) {
  std::string text = std::to_string(index0 + 1);
  if (!object.label.empty()) text += " (" + object.label + ")";
  return text;
}

// "3 (b3), 7 (b7) and 4 more".
std::string objectList(const DataSet& dataSet, const std::vector<int>& objects) {
  std::string text;
  // At most kListedObjects objects are named. With 15 objects, 12 are listed and " and 3 more" is
  // appended.
  const std::size_t shown = std::min(objects.size(), kListedObjects);
  for (std::size_t i = 0; i < shown; ++i) {
    if (i > 0) text += ", ";
    const int k = objects[i];
    text += objectText(k, *dataSet.objects[static_cast<std::size_t>(k)]);
  }
  if (objects.size() > shown) text += " and " + std::to_string(objects.size() - shown) + " more";
  return text;
}

// "3,7,9": the numbers as delete objects takes them.
std::string objectNumbers(const std::vector<int>& objects) {
  std::string text;
  for (int k : objects) {
    if (!text.empty()) text += ',';
    // The indices are 0-based and are written 1-based, matching the numbers that delete objects
    // takes.
    text += std::to_string(k + 1);
  }
  return text;
}

void refuseObjects(UiHooks& ui, const DataSet& dataSet, const std::string& what,
                   const std::vector<int>& objects, const std::string& remedy) {
  ui.showError(what + ": " + objectList(dataSet, objects) + ".");
  std::string numbers = objectNumbers(objects);
  // When the comma-separated numbers would exceed 59 characters (79 - 20), the suggested command
  // shows the word LIST, so the suggestion stays within one typed line.
  if (numbers.size() > kTypedLineLength - 20) numbers = "LIST";
  ui.showText(" " + remedy + " or leave them out: delete objects " + numbers);
}

// These are words that modelTermsText removes from the formula text, compared case-insensitively.
// They therefore never reach the formula parser.
bool isModifierWord(const std::string& word) {
  static constexpr std::string_view kWords[] = {
      "+fp", "-fp", "precisely", "precision", "fullprecision", "+v", "-v", "verbosely", "briefly"};
  const std::string lower = lowerCased(word);
  return std::find(std::begin(kWords), std::end(kWords), lower) != std::end(kWords);
}

// Succeeds only when the whole text is an int. "12x" leaves characters after the number, and an
// empty text or a value past the int range makes from_chars report an error, so all of these fail.
bool parseCount(std::string_view text, int& value) {
  const char* end = text.data() + text.size();
  auto [at, error] = std::from_chars(text.data(), end, value);
  return error == std::errc() && at == end;
}

// A cell of the table: R's way of showing a statistic, or every digit with full precision.
std::string cell(double value, int digits, bool fixed, bool fullPrecision) {
  // NaN gives a blank cell. This is how a Z or P that was never computed shows: fit fills them
  // with NaN and leaves them so when no permutations run.
  if (std::isnan(value)) return "";
  if (std::isinf(value)) return value > 0 ? "Inf" : "-Inf";
  char text[64];
  if (fullPrecision) {
    // The fewest digits that give the value back.
    for (int precision = 15; precision <= 17; ++precision) {
      std::snprintf(text, sizeof text, "%.*g", precision, value);
      if (std::strtod(text, nullptr) == value) break;
    }
  } else if (fixed) {
    std::snprintf(text, sizeof text, "%.*f", digits, value);
  } else {
    std::snprintf(text, sizeof text, "%.*g", digits, value);
  }
  return text;
}

// The line relies on repeatability being set and on the first design variable being the
// individuals' factor. The repeatability command arranges both by fitting factor(VARIABLE) alone.
std::string repeatabilityLine(const ModelResults& r) {
  char text[160];
  std::snprintf(text, sizeof text,
                " Repeatability: %.6g (%zu individuals, n0 = %.6g replicates each)",
                *r.repeatability, r.design.variables.front().levelNames.size(), r.replicates);
  return text;
}

}  // namespace

// n0 = (N - sum of n_i squared / N) / (a - 1), where N is the number of objects and a the number
// of individuals. Example: 3 individuals with 2, 2 and 4 replicates give N = 8 and sum of squares
// 24, so n0 = (8 - 3) / 2 = 2.5. The result is (among - within) / (among + (n0 - 1) * within),
// using the mean squares of term 0 and of the residuals.
double repeatability(const ModelFit& fit, const ModelVariable& individuals, double& n0) {
  std::vector<double> counts(individuals.levelNames.size(), 0.0);
  // Each level is a position in levelNames, so each object adds one to its individual's count.
  for (int level : individuals.level) counts[static_cast<std::size_t>(level)] += 1.0;
  const double total = static_cast<double>(individuals.level.size());
  double squares = 0.0;
  for (double count : counts) squares += count * count;
  n0 = (total - squares / total) / (static_cast<double>(counts.size()) - 1.0);
  const double among = fit.termMs(0);
  const double within = fit.residualMs();
  return (among - within) / (among + (n0 - 1.0) * within);
}

// Keeps the words after the first '~', joined by single spaces, without modifier words, and
// returns "" when there is no '~'. Example: "model shape ~ a * b  -v" gives "a * b". Words are
// split on spaces only, so "a*b" stays one word.
std::string modelTermsText(const std::string& line) {
  const std::size_t tilde = line.find('~');
  if (tilde == std::string::npos) return {};
  std::string kept;
  std::size_t pos = tilde + 1;
  while (pos < line.size()) {
    const std::size_t start = line.find_first_not_of(' ', pos);
    if (start == std::string::npos) break;
    std::size_t end = line.find(' ', start);
    if (end == std::string::npos) end = line.size();
    const std::string word = line.substr(start, end - start);
    if (!isModifierWord(word)) {
      if (!kept.empty()) kept += ' ';
      kept += word;
    }
    pos = end;
  }
  return kept;
}

bool buildModelDesign(UiHooks& ui, const DataSet& dataSet, const std::string& formulaText,
                      ModelDesign& design, std::string& formulaShown) {
  std::string error;
  const std::optional<ModelFormula> formula = parseFormula(formulaText, error);
  if (!formula) {
    ui.showError("Cannot read the model: " + error);
    ui.showText(" Example: model shape ~ log(CSize) * species");
    return false;
  }
  const int n = dataSet.objectCount();
  design = ModelDesign{};
  design.objects = n;
  std::vector<FormulaAtom> atoms;
  for (const FormulaTerm& term : formula->terms) {
    std::vector<int> variables;
    for (const FormulaAtom& atom : term.atoms) {
      // A term that repeats an atom already seen reuses its index instead of adding a new
      // variable.
      auto at = std::find(atoms.begin(), atoms.end(), atom);
      if (at == atoms.end()) at = atoms.insert(atoms.end(), atom);
      variables.push_back(static_cast<int>(at - atoms.begin()));
    }
    design.terms.push_back(std::move(variables));
  }

  std::vector<int> unusable;  // objects without a value of some variable
  std::string unusableVariables;
  for (FormulaAtom& atom : atoms) {
    const std::optional<std::string> name = resolveVariableName(ui, dataSet, atom.variable);
    // A name that cannot be resolved ends the build here. No further message is shown by this
    // function.
    if (!name) return false;
    atom.variable = *name;
    ModelVariable variable;
    variable.name = atom.text();
    std::optional<UserVariableType> type;
    // The type comes from the first object that holds the variable. Any later object whose
    // numeric-ness differs stops the build. Objects without the variable are skipped here and
    // counted as missing below.
    for (const auto& object : dataSet.objects) {
      const UserVariable* value = findVariable(*object, *name);
      if (value == nullptr) continue;
      if (type && isNumeric(*value) !=
                      (*type == UserVariableType::kInt || *type == UserVariableType::kDbl)) {
        ui.showError(*name + " holds numbers in some objects and texts in others.");
        return false;
      }
      if (!type) type = value->type;
    }
    const bool numeric =
        type && (*type == UserVariableType::kInt || *type == UserVariableType::kDbl);
    if (atom.kind == FormulaAtom::Kind::kLog && !numeric) {
      ui.showError(atom.text() + ": " + *name + " is a " + std::string(typeName(*type)) +
                   " variable; log() takes numbers.");
      return false;
    }
    // A plain atom is a factor unless its variable holds doubles, so integer variables and text
    // variables both become factors. log() atoms are always covariates.
    variable.factor = atom.kind == FormulaAtom::Kind::kFactor ||
                      (atom.kind == FormulaAtom::Kind::kPlain && *type != UserVariableType::kDbl);
    std::vector<int> missing;
    std::vector<int> notPositive;
    for (int i = 0; i < n; ++i) {
      const UserVariable* value =
          findVariable(*dataSet.objects[static_cast<std::size_t>(i)], *name);
      // Missing objects still get an entry so the loop continues. Every missing object refuses the
      // build at the end, after all variables have been checked, so one message names them all.
      if (value == nullptr || !hasValue(*value)) {
        missing.push_back(i);
        variable.level.push_back(0);
        variable.value.push_back(0.0);
        continue;
      }
      if (variable.factor) {
        const std::string text = valueText(*value);
        auto at = std::find(variable.levelNames.begin(), variable.levelNames.end(), text);
        // Levels are numbered in the order values first appear across the objects: "m", "f", "m"
        // give levels 0, 1, 0.
        if (at == variable.levelNames.end()) at = variable.levelNames.insert(at, text);
        variable.level.push_back(static_cast<int>(at - variable.levelNames.begin()));
        continue;
      }
      double number = numericValue(*value);
      if (atom.kind == FormulaAtom::Kind::kLog) {
        // !(number > 0.0) also catches NaN. A value that cannot be logged becomes 0, so the loop
        // can go on and collect every offending object.
        if (!(number > 0.0)) notPositive.push_back(i);
        number = number > 0.0 ? std::log(number) : 0.0;
      }
      variable.value.push_back(number);
    }
    if (!notPositive.empty()) {
      refuseObjects(ui, dataSet, atom.text() + " needs positive values; not so in objects",
                    notPositive, "Correct the values");
      return false;
    }
    // The missing objects of all variables are merged without duplicates and sorted before the
    // refusal.
    for (int i : missing) {
      if (std::find(unusable.begin(), unusable.end(), i) == unusable.end()) unusable.push_back(i);
    }
    // Only variables with missing values are named, joined by " or ".
    if (!missing.empty()) unusableVariables += (unusableVariables.empty() ? "" : " or ") + *name;
    design.variables.push_back(std::move(variable));
  }
  if (!unusable.empty()) {
    std::sort(unusable.begin(), unusable.end());
    refuseObjects(ui, dataSet, "Objects without a value of " + unusableVariables, unusable,
                  "Give them values");
    return false;
  }
  // The displayed formula and the term names are built from a copy whose atoms take their variable
  // names from the atoms list, which now holds the resolved names.
  ModelFormula shown = *formula;
  for (FormulaTerm& term : shown.terms) {
    for (FormulaAtom& atom : term.atoms) {
      atom.variable = atoms[static_cast<std::size_t>(std::find(atoms.begin(), atoms.end(), atom) -
                                                     atoms.begin())]
                          .variable;
    }
    design.termNames.push_back(term.text());
  }
  formulaShown = shown.text();
  return true;
}

void mModelClass::command(Context& context, CommandLine& line) {
  const TokenArray& tokens = line.tokens;
  const std::string word = lowerCased(tokens[1]);
  if (word == "shape") {
    // The check looks at the raw line text, so a '~' anywhere on the line passes.
    if (line.text.find('~') == std::string::npos) {
      context.ui.showError(kSyntax);
      return;
    }
    std::string text = modelTermsText(line.text);
    // A trailing backslash continues the model on the next line.
    while (!text.empty() && text.back() == '\\') {
      // The backslash is dropped, and the next line's words are appended as if they followed a
      // '~'. "a + \" followed by "b" gives "a + b".
      text.pop_back();
      // A batch file joins its continued lines itself; one that ends in '\' has no more.
      std::optional<std::string> more;
      // In batch mode nothing is read, so more stays empty and the error below ends the command.
      if (!context.options.batchMode)
        more = context.ui.readLine("> ", FrontEnd::InputKind::kAnswer);
      if (!more) {
        context.ui.showError("The model ended with '\\' but no line followed.");
        return;
      }
      if (more->size() > kTypedLineLength) {
        context.ui.showError("A continuation line holds at most 79 characters. Nothing was run.");
        return;
      }
      // Trimming before appending leaves exactly one space at the join.
      trimBlanks(text);
      text += ' ' + modelTermsText("~" + *more);
    }
    trimBlanks(text);
    // "@name" replaces the formula with terms read from that file in the data directory.
    if (!text.empty() && text.front() == '@') {
      const std::string path = makePath(context.options.dtaDir, text.substr(1));
      InputFilePtr file = openInputFile(path);
      if (!file) {
        context.ui.showError("Unable to open input file - " + path);
        return;
      }
      LineReader reader(file.get(), kModelFileLineLength);
      std::string fileLine;
      text.clear();
      // Reading stops at kEnd. A line longer than kModelFileLineLength ends the command with
      // nothing fitted.
      for (LineReader::Result read; (read = reader.next(fileLine)) != LineReader::Result::kEnd;) {
        if (read == LineReader::Result::kTooLong) {
          context.ui.showError("A line of " + path + " is longer than 255 characters.");
          return;
        }
        trimBlanks(fileLine);
        // In a file a trailing backslash is simply removed, since every line of the file is joined
        // anyway.
        if (!fileLine.empty() && fileLine.back() == '\\') fileLine.pop_back();
        // A file may hold the whole "shape ~ TERMS" or only the terms.
        if (text.empty() && fileLine.find('~') != std::string::npos) {
          // The text up to '~' is removed only while nothing has been gathered yet, so a '~' on a
          // later line stays in the text.
          fileLine = fileLine.substr(fileLine.find('~') + 1);
        }
        text += ' ' + fileLine;
        // The limit is checked after each joined line, so it applies to the whole gathered text.
        if (text.size() > kMaxModelText) {
          context.ui.showError("The model in " + path + " is too long.");
          return;
        }
      }
      trimBlanks(text);
    }
    // fit runs even on empty text, and the formula parser then reports the problem.
    fit(context, text);
    return;
  }
  if (word == "repeatability") {
    // Exactly three tokens are accepted: model, repeatability and the variable.
    if (tokens.count() != 3) {
      context.ui.showError("Syntax: model repeatability VARIABLE (the individuals' variable).");
      return;
    }
    // The individuals are a factor whatever their variable's type (numbers name them).
    fit(context, "factor(" + tokens[2] + ")");
    // fit leaves results_ empty on any failure and has already reported it, so the command simply
    // ends.
    if (!results_) return;
    ModelResults& r = *results_;
    // The value is stored in the results, so later table listings (tableLines) also print the
    // repeatability line.
    r.repeatability = repeatability(r.fit, r.design.variables.front(), r.replicates);
    const std::string text = repeatabilityLine(r);
    context.ui.showText(text);
    context.options.dataSet->addProgramComment(text);
    return;
  }
  if (word == "pairwise" || word == "pairs") {
    // The slopes form is "model pairwise VARIABLE slopes TERM", which has exactly five tokens.
    const bool slopes = tokens.count() == 5 && lowerCased(tokens[3]) == "slopes";
    if (tokens.count() != 3 && !slopes) {
      context.ui.showError("Syntax: model pairwise VARIABLE [slopes TERM] (see help model).");
      return;
    }
    if (!results_) {
      context.ui.showError("No model results: fit one first (model shape ~ TERMS).");
      return;
    }
    pairwise(context, tokens[2], slopes ? tokens[4] : "");
    return;
  }
  if (word == "save") {
    // Each save kind needs a file name token and the results it writes. Pair-wise results come
    // only from model pairwise.
    const std::string kind = lowerCased(tokens[2]);
    if (kind == "pairwise" || kind == "pairs") {
      if (tokens.count() < 4) {
        context.ui.showError("No filename.");
        return;
      }
      if (!pairwise_) {
        context.ui.showError("No pair-wise results: run model pairwise VARIABLE first.");
        return;
      }
      savePairwise(context, makePath(context.options.dtaDir, tokens[3]));
      return;
    }
    if (kind == "fitted" || kind == "residuals") {
      if (tokens.count() < 4) {
        context.ui.showError("No filename.");
        return;
      }
      if (!results_) {
        context.ui.showError("No model results: fit one first (model shape ~ TERMS).");
        return;
      }
      saveShapes(context, makePath(context.options.dtaDir, tokens[3]), kind == "residuals");
      return;
    }
    if (kind != "table") {
      context.ui.showError(kUnrecognized);
      return;
    }
    if (tokens.count() < 4) {
      context.ui.showError("No filename.");
      return;
    }
    if (!results_) {
      context.ui.showError("No model results: fit one first (model shape ~ TERMS).");
      return;
    }
    saveTable(context, makePath(context.options.dtaDir, tokens[3]));
    return;
  }
  // "model" alone gets the syntax reminder. Any other unknown word gets the generic message.
  if (tokens.count() == 1) {
    context.ui.showError(kSyntax);
    return;
  }
  context.ui.showError(kUnrecognized);
}

void mModelClass::fit(Context& context, const std::string& formulaText) {
  UiHooks& ui = context.ui;
  // Both results are cleared first. Any failure below therefore leaves no results, and pair-wise
  // results from an earlier fit cannot outlive it.
  results_.reset();
  pairwise_.reset();
  DataSet& dataSet = *context.options.dataSet;
  if (dataSet.objectCount() == 0) {
    ui.showError("No objects.");
    return;
  }
  ModelResults results;
  if (!buildModelDesign(ui, dataSet, formulaText, results.design, results.formula)) return;

  LandmarkRules rules;
  // Missing landmarks and objects are allowed while building, so that the loop below can name
  // every incomplete object in one refusal.
  rules.allowMissingLandmarks = true;
  rules.allowMissingObjects = true;
  auto built = LandmarkMatrix::build(dataSet, rules);
  if (const LandmarkFault* fault = std::get_if<LandmarkFault>(&built)) {
    std::string text = fault->describe();
    if (!text.empty())
      text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    ui.showError(text + ".");
    return;
  }
  const LandmarkMatrix& landmarks = std::get<LandmarkMatrix>(built);
  if (landmarks.landmarks() == 0) {
    ui.showError("The objects have no landmarks.");
    return;
  }
  std::vector<int> incomplete;
  for (int i = 0; i < landmarks.objects(); ++i) {
    if (landmarks.missingCount(i) > 0) incomplete.push_back(i);
  }
  if (!incomplete.empty()) {
    refuseObjects(ui, dataSet, "Objects with missing landmarks", incomplete,
                  "Estimate them (pmissing impute)");
    return;
  }
  results.landmarks = landmarks.landmarks();
  results.dimension = landmarks.dimension();
  // Object and point labels are copied into the results for saveShapes.
  for (int i = 0; i < landmarks.objects(); ++i) results.objectLabels.push_back(landmarks.label(i));
  // Every analysed point, semilandmarks included: saved shapes hold what the model fitted.
  results.pointLabels = landmarks.pointLabels();
  results.pointsUsed = semilandmarkSummary(landmarks);
  const auto* superimposition = analysisIn<mSuperimpositionClass>(context);
  // True only when a superimposition analysis exists for this same data set. Otherwise a note
  // below says the raw coordinates were fitted.
  results.superimposed = superimposition != nullptr && superimposition->dataSet() == &dataSet;

  ModelFault fault;
  // On failure, fault.kind names the cause, and for kTermAddsNothing fault.term indexes termNames.
  if (!fitModel(results.design, landmarks.values(), landmarks.width(), results.fit, fault)) {
    switch (fault.kind) {
      case ModelFault::Kind::kTooFewObjects:
        ui.showError("A model needs at least 2 objects.");
        break;
      case ModelFault::Kind::kTermAddsNothing:
        ui.showError("The term " + results.design.termNames[static_cast<std::size_t>(fault.term)] +
                     " adds nothing to the terms before it.");
        ui.showText(" Its columns are combinations of theirs (a factor of one level, a covariate");
        ui.showText(" that does not vary, or cells the earlier terms already tell apart).");
        ui.showText(" Leave it out of the model.");
        break;
      case ModelFault::Kind::kNoResidualDf:
        ui.showError("No residual degrees of freedom: the model has as many parameters (" +
                     std::to_string(results.fit.rank) + ") as there are objects (" +
                     std::to_string(results.fit.n) + ").");
        ui.showText(" Use fewer terms or more objects.");
        break;
      case ModelFault::Kind::kNoVariation:
        ui.showError("The shapes are all alike: there is no variation to model.");
        break;
      case ModelFault::Kind::kNone:
        break;
    }
    return;
  }

  const ModelSettings& settings = modelSettings(context);
  results.permutations = settings.permutations;
  const int terms = results.fit.terms();
  // One P and one Z per term, all starting as NaN. They stay NaN, and so show blank, when no
  // permutations run or the fit is exact.
  results.p.assign(static_cast<std::size_t>(terms), std::nan(""));
  results.z.assign(static_cast<std::size_t>(terms), std::nan(""));
  // An exact fit leaves no residual variation to compare a term with.
  const bool exact = results.fit.residualSs <= 1e-24 * results.fit.totalSs;
  if (results.permutations > 0 && !exact) {
    results.seed = runSeed(context, settings.seed);
    ProgressLine progress(ui);
    const int total = results.permutations;
    // permutedF returns one vector of F values per term. Its callback yields to the interface and
    // shows progress, but never once every permutation is done.
    const std::vector<std::vector<double>> values =
        permutedF(results.fit, total, results.seed, 0, [&](int done) {
          ui.yieldToInterface();
          if (done < total && progress.due()) {
            progress.show(" Permutations: " + std::to_string(done) + " of " +
                          std::to_string(total));
          }
        });
    progress.erase();
    for (int t = 0; t < terms; ++t) {
      results.p[static_cast<std::size_t>(t)] = permutationP(values[static_cast<std::size_t>(t)]);
      results.z[static_cast<std::size_t>(t)] = effectSizeZ(values[static_cast<std::size_t>(t)]);
    }
  }
  // results_ is set only after every step has succeeded.
  results_ = std::move(results);
  if (!results_->superimposed) {
    ui.showText(" No superimposition results: the coordinates are fitted as they stand");
    ui.showText(" (super gpa first gives a model of shape).");
  }
  if (results_->permutations > 0 && !exact) reportRunSeed(context, results_->seed);
  // Each table line is shown and also stored as a program comment of the data set.
  for (const std::string& text : tableLines(context)) {
    ui.showText(text);
    dataSet.addProgramComment(text);
  }
  if (exact) {
    ui.showText(" The model fits every object exactly: no residual variation, so no F, Z or P.");
  }
}

// Builds the report: formula, sizes, a permutation note, then a column-aligned table of the terms,
// the residuals and the total, and the repeatability line when it is set. The result is empty when
// there are no results.
std::vector<std::string> mModelClass::tableLines(const Context& context) const {
  std::vector<std::string> lines;
  if (!results_) return lines;
  const ModelResults& r = *results_;
  const ModelFit& fit = r.fit;
  const bool full = context.options.fullPrecision;
  lines.push_back(" Procrustes ANOVA: shape ~ " + r.formula);
  lines.push_back(
      " " + std::to_string(fit.n) + " objects, " +
      (r.pointsUsed.empty() ? std::to_string(r.landmarks) + " landmarks" : r.pointsUsed) + " in " +
      std::to_string(r.dimension) + " dimensions; type I (sequential) sums of squares.");
  // The permutation line appears only when P[0] was computed. With permutations set but an exact
  // fit, neither note is printed.
  if (r.permutations > 0 && !std::isnan(r.p.empty() ? 0.0 : r.p[0])) {
    lines.push_back(" Residual randomization: " + std::to_string(r.permutations) +
                    " permutations, seed " + std::to_string(r.seed) + ".");
  } else if (r.permutations == 0) {
    lines.push_back(" No permutations (set model permutations N): no Z or P.");
  }
  lines.push_back("");
  const std::vector<std::string> headings = {"Df", "SS", "MS", "Rsq", "F", "Z", "Pr(>F)"};
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> names;
  // This is the same exactness test as in fit, so F is left blank whenever Z and P were skipped.
  const bool exact = fit.residualSs <= 1e-24 * fit.totalSs;
  for (int t = 0; t < fit.terms(); ++t) {
    names.push_back(r.design.termNames[static_cast<std::size_t>(t)]);
    rows.push_back({std::to_string(fit.termDf[static_cast<std::size_t>(t)]),
                    cell(fit.termSs[static_cast<std::size_t>(t)], 6, false, full),
                    cell(fit.termMs(t), 6, false, full), cell(fit.rsq(t), 5, true, full),
                    exact ? "" : cell(fit.f(t), 6, false, full),
                    cell(r.z[static_cast<std::size_t>(t)], 4, true, full),
                    cell(r.p[static_cast<std::size_t>(t)], 4, true, full)});
  }
  names.push_back("Residuals");
  rows.push_back({std::to_string(fit.residualDf), cell(fit.residualSs, 6, false, full),
                  cell(fit.residualMs(), 6, false, full),
                  cell(fit.residualSs / fit.totalSs, 5, true, full), "", "", ""});
  names.push_back("Total");
  rows.push_back(
      {std::to_string(fit.n - 1), cell(fit.totalSs, 6, false, full), "", "", "", "", ""});
  std::size_t nameWidth = 0;
  for (const std::string& name : names) nameWidth = std::max(nameWidth, name.size());
  // Each column is as wide as its widest cell or heading, and names are padded to the widest name.
  std::vector<std::size_t> widths(headings.size());
  for (std::size_t c = 0; c < headings.size(); ++c) {
    widths[c] = headings[c].size();
    for (const auto& row : rows) widths[c] = std::max(widths[c], row[c].size());
  }
  // Names stand left and values right, with two spaces between columns. Trailing blanks are
  // trimmed, so empty cells at the end add no spaces.
  auto line = [&](const std::string& name, const std::vector<std::string>& values) {
    std::string text = " " + name + std::string(nameWidth - name.size(), ' ');
    for (std::size_t c = 0; c < values.size(); ++c) {
      text += "  " + std::string(widths[c] - values[c].size(), ' ') + values[c];
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
  };
  lines.push_back(line("", headings));
  for (std::size_t i = 0; i < rows.size(); ++i) lines.push_back(line(names[i], rows[i]));
  if (r.repeatability) lines.push_back(repeatabilityLine(r));
  return lines;
}

// Writes the same table as CSV. A NaN leaves its field empty, and the saved message appears only
// when commit succeeds.
void mModelClass::saveTable(Context& context, const std::string& fileName) const {
  const ModelResults& r = *results_;
  const ModelFit& fit = r.fit;
  const ProgramOptions& options = context.options;
  ExportFile file;
  if (!file.open(context, fileName, false)) return;
  std::string& out = file.text();
  auto number = [&](double value) {
    if (std::isnan(value)) return;
    out += trimmed(formatNumberKeepingValue(options, value, true));
  };
  out += "term,Df,SS,MS,Rsq,F,Z,P\n";
  const bool exact = fit.residualSs <= 1e-24 * fit.totalSs;
  for (int t = 0; t < fit.terms(); ++t) {
    out += csvField(r.design.termNames[static_cast<std::size_t>(t)]);
    out += ',' + std::to_string(fit.termDf[static_cast<std::size_t>(t)]) + ',';
    number(fit.termSs[static_cast<std::size_t>(t)]);
    out += ',';
    number(fit.termMs(t));
    out += ',';
    number(fit.rsq(t));
    out += ',';
    // F stays empty for an exact fit, as in the displayed table.
    if (!exact) number(fit.f(t));
    out += ',';
    number(r.z[static_cast<std::size_t>(t)]);
    out += ',';
    number(r.p[static_cast<std::size_t>(t)]);
    out += '\n';
  }
  out += "Residuals," + std::to_string(fit.residualDf) + ',';
  number(fit.residualSs);
  out += ',';
  number(fit.residualMs());
  out += ',';
  number(fit.residualSs / fit.totalSs);
  // The residual row leaves the F, Z and P fields empty.
  out += ",,,\n";
  out += "Total," + std::to_string(fit.n - 1) + ',';
  number(fit.totalSs);
  // The total row leaves the five fields from MS to P empty.
  out += ",,,,,\n";
  if (!file.commit(context.ui)) return;
  context.ui.showText(" Table saved to " + fileName + ".");
}

namespace {

// The variable of the model a word names: its term text ("log(CSize)", "factor(id)") or the
// variable inside it, in any letter case.
int modelVariable(const ModelDesign& design, const std::string& word) {
  // Returns the index of the first variable that matches, or -1 when none does.
  const std::string wanted = lowerCased(word);
  for (std::size_t v = 0; v < design.variables.size(); ++v) {
    const std::string name = lowerCased(design.variables[v].name);
    if (name == wanted || name == "factor(" + wanted + ")" || name == "log(" + wanted + ")") {
      return static_cast<int>(v);
    }
  }
  return -1;
}

}  // namespace

void mModelClass::pairwise(Context& context, const std::string& variableWord,
                           const std::string& slopeWord) {
  UiHooks& ui = context.ui;
  // Old pair-wise results are cleared first, so a refusal below leaves none.
  pairwise_.reset();
  const ModelResults& r = *results_;
  const ModelDesign& design = r.design;
  const int factor = modelVariable(design, variableWord);
  if (factor < 0 || !design.variables[static_cast<std::size_t>(factor)].factor) {
    ui.showError(variableWord + " is not a factor of the model (shape ~ " + r.formula + ").");
    return;
  }
  const ModelVariable& groups = design.variables[static_cast<std::size_t>(factor)];
  int slope = -1;
  if (!slopeWord.empty()) {
    slope = modelVariable(design, slopeWord);
    // The slope must name a covariate of the model; a factor is refused.
    if (slope < 0 || design.variables[static_cast<std::size_t>(slope)].factor) {
      ui.showError(slopeWord + " is not a covariate of the model (shape ~ " + r.formula + ").");
      return;
    }
  }
  if (groups.levelNames.size() < 2) {
    ui.showError(groups.name + " has one level: there is nothing to compare.");
    return;
  }
  // pairwiseRows builds, from the design and the fit, the rows compared between levels. The slope
  // index is -1 when no slope term was given.
  const std::vector<std::vector<double>> rows = pairwiseRows(design, r.fit, factor, slope);

  PairwiseResults results;
  results.variable = groups.name;
  results.slopeTerm = slope >= 0 ? design.variables[static_cast<std::size_t>(slope)].name : "";
  results.levels = groups.levelNames;
  results.permutations = modelSettings(context).permutations;
  std::string reduced;
  // The null model is every term but the last. For "a + b + a:b" it is "shape ~ a + b", and a
  // single term gives "shape ~ 1".
  for (int t = 0; t + 1 < r.fit.terms(); ++t) {
    reduced += (reduced.empty() ? "" : " + ") + design.termNames[static_cast<std::size_t>(t)];
  }
  results.nullModel = "shape ~ " + (reduced.empty() ? std::string("1") : reduced);
  // A seed is drawn even when no permutations will run.
  results.seed = runSeed(context, modelSettings(context).seed);
  ProgressLine progress(ui);
  const int total = results.permutations;
  const PairwiseValues values =
      pairwiseValues(r.fit, rows, slope >= 0, total, results.seed, 0, [&](int done) {
        ui.yieldToInterface();
        if (done < total && progress.due()) {
          progress.show(" Permutations: " + std::to_string(done) + " of " + std::to_string(total));
        }
      });
  progress.erase();
  auto summary = [&](const std::vector<double>& v) -> std::array<double, 3> {
    // With no permutations only the observed value v[0] is kept. Z and P become NaN and show
    // blank.
    if (total == 0) return {v[0], std::nan(""), std::nan("")};
    return {v[0], effectSizeZ(v), permutationP(v)};
  };
  for (std::size_t pair = 0; pair < values.pairs.size(); ++pair) {
    PairwiseResults::Pair p;
    p.first = values.pairs[pair].first;
    p.second = values.pairs[pair].second;
    // With a slope term each pair gets an angle and a length difference. Without one, each pair
    // gets a distance.
    if (slope >= 0) {
      p.angle = summary(values.angle[pair]);
      p.dl = summary(values.lengthDifference[pair]);
    } else {
      p.d = summary(values.distance[pair]);
    }
    results.pairs.push_back(p);
  }
  pairwise_ = std::move(results);
  if (total > 0) reportRunSeed(context, pairwise_->seed);
  for (const std::string& text : pairwiseLines(context)) {
    ui.showText(text);
    context.options.dataSet->addProgramComment(text);
  }
}

// Builds the pair-wise report: a description, the null model and the permutation count, then an
// aligned table of level pairs. The result is empty without pair-wise results.
std::vector<std::string> mModelClass::pairwiseLines(const Context& context) const {
  std::vector<std::string> lines;
  if (!pairwise_) return lines;
  const PairwiseResults& r = *pairwise_;
  const bool full = context.options.fullPrecision;
  const bool slopes = !r.slopeTerm.empty();
  if (slopes) {
    lines.push_back(" Pair-wise comparisons of the slopes on " + r.slopeTerm +
                    " of the levels of " + r.variable + ":");
    lines.push_back(" angles between them (degrees) and differences of their lengths (DL).");
  } else {
    lines.push_back(" Pair-wise distances between the least-squares means of " + r.variable +
                    " (covariates at their means).");
  }
  lines.push_back(" Null model: " + r.nullModel + "; " + std::to_string(r.permutations) +
                  " permutations" +
                  (r.permutations > 0 ? ", seed " + std::to_string(r.seed) + "." : "."));
  lines.push_back("");
  std::vector<std::string> headings = {"level1", "level2"};
  if (slopes) {
    for (const char* h : {"angle", "Z", "Pr(>angle)", "DL", "Z", "Pr(>DL)"}) headings.push_back(h);
  } else {
    for (const char* h : {"d", "Z", "Pr(>d)"}) headings.push_back(h);
  }
  std::vector<std::vector<std::string>> rows;
  for (const PairwiseResults::Pair& p : r.pairs) {
    std::vector<std::string> row = {r.levels[static_cast<std::size_t>(p.first)],
                                    r.levels[static_cast<std::size_t>(p.second)]};
    // Each statistic adds three cells: its value, its Z and its P.
    for (const auto* stat : slopes ? std::vector<const std::array<double, 3>*>{&p.angle, &p.dl}
                                   : std::vector<const std::array<double, 3>*>{&p.d}) {
      row.push_back(cell((*stat)[0], 6, false, full));
      row.push_back(cell((*stat)[1], 4, true, full));
      row.push_back(cell((*stat)[2], 4, true, full));
    }
    rows.push_back(std::move(row));
  }
  std::vector<std::size_t> widths(headings.size());
  for (std::size_t c = 0; c < headings.size(); ++c) {
    widths[c] = headings[c].size();
    for (const auto& row : rows) widths[c] = std::max(widths[c], row[c].size());
  }
  auto line = [&](const std::vector<std::string>& values) {
    std::string text;
    for (std::size_t c = 0; c < values.size(); ++c) {
      const std::string pad(widths[c] - values[c].size(), ' ');
      // Level names stand left, numbers right.
      text += c < 2 ? " " + values[c] + pad : "  " + pad + values[c];
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
  };
  lines.push_back(line(headings));
  for (const auto& row : rows) lines.push_back(line(row));
  return lines;
}

void mModelClass::savePairwise(Context& context, const std::string& fileName) const {
  const PairwiseResults& r = *pairwise_;
  const ProgramOptions& options = context.options;
  ExportFile file;
  if (!file.open(context, fileName, false)) return;
  std::string& out = file.text();
  // A comma is written before each of the three values, so a NaN leaves an empty field and the
  // columns stay in place.
  auto numbers = [&](const std::array<double, 3>& values) {
    for (double value : values) {
      out += ',';
      if (!std::isnan(value)) out += trimmed(formatNumberKeepingValue(options, value, true));
    }
  };
  const bool slopes = !r.slopeTerm.empty();
  out +=
      slopes ? "level1,level2,angle,Z_angle,P_angle,DL,Z_DL,P_DL\n" : "level1,level2,d,Z_d,P_d\n";
  for (const PairwiseResults::Pair& p : r.pairs) {
    out += csvField(r.levels[static_cast<std::size_t>(p.first)]);
    out += ',';
    out += csvField(r.levels[static_cast<std::size_t>(p.second)]);
    if (slopes) {
      numbers(p.angle);
      numbers(p.dl);
    } else {
      numbers(p.d);
    }
    out += '\n';
  }
  if (!file.commit(context.ui)) return;
  context.ui.showText(" Pair-wise table saved to " + fileName + ".");
}

// The fitted shapes, or the residuals added to the mean shape (so that they can be drawn and
// superimposed like shapes), one object each, then the mean shape.
void mModelClass::saveShapes(Context& context, const std::string& fileName, bool residuals) const {
  const ModelResults& r = *results_;
  const ModelFit& fit = r.fit;
  const DataSet* data = context.options.dataSet.get();
  DataSet out;
  out.setDimension(r.dimension);
  // The missing-value settings and plot links of the current data set are copied when one exists.
  if (data != nullptr) {
    out.missingText = data->missingText;
    out.missingValue = data->missingValue;
    out.plotLinks = data->plotLinks;
  }
  const std::vector<double> fitted = fit.fitted();
  const auto p = static_cast<std::size_t>(fit.p);
  const auto d = static_cast<std::size_t>(r.dimension);
  auto addShape = [&](const std::string& label, const std::vector<double>& values) {
    DataObject* object = out.addObject(context, label, false);
    if (object == nullptr) return false;
    for (std::size_t k = 0; k < r.pointLabels.size(); ++k) {
      if (!object->addPoint(context.ui, r.pointLabels[k], values.data() + k * d, false))
        return false;
    }
    return true;
  };
  std::vector<double> shape(p);
  for (std::size_t i = 0; i < static_cast<std::size_t>(fit.n); ++i) {
    for (std::size_t j = 0; j < p; ++j) {
      // observed = centred + mean, and a residual shape is observed - fitted + mean. With mean
      // 1.0, centred 0.3 and fitted 1.2: observed is 1.3 and the residual shape is 1.1.
      const double observed = fit.centred[i * p + j] + fit.mean[j];
      shape[j] = residuals ? observed - fitted[i * p + j] + fit.mean[j] : fitted[i * p + j];
    }
    // If an object or point cannot be added, the function returns and nothing is saved.
    if (!addShape(r.objectLabels[i], shape)) return;
  }
  if (!addShape("mean shape", fit.mean)) return;
  saveDataSet(context, out, fileName);
}

std::unique_ptr<mAnalysisClass> createModel(Context& /*context*/) {
  return std::make_unique<mModelClass>();
}

void listModelOptions(Context& context, CommandLine& /*line*/) {
  UiHooks& ui = context.ui;
  const ModelSettings& settings = modelSettings(context);
  ui.showText(" Model options...");
  ui.showText("");
  ui.showText(" permutations: " + std::to_string(settings.permutations));
  ui.showText("         seed: " + seedSettingText(settings.seed));
  // The tables are listed only when a model analysis exists and holds results. Pair-wise lines
  // follow only when they are not empty.
  const mModelClass* model = analysisIn<mModelClass>(context);
  if (model == nullptr || model->results() == nullptr) {
    ui.showText("");
    ui.showText(" No model results yet.");
    return;
  }
  ui.showText("");
  for (const std::string& text : model->tableLines(context)) ui.showText(text);
  const std::vector<std::string> pairs = model->pairwiseLines(context);
  if (pairs.empty()) return;
  ui.showText("");
  for (const std::string& text : pairs) ui.showText(text);
}

void setModelOptions(Context& context, CommandLine& line) {
  UiHooks& ui = context.ui;
  const TokenArray& tokens = line.tokens;
  if (tokens.count() < 3) {
    ui.showError("Too few parameters. See 'help set model'.");
    return;
  }
  ModelSettings& settings = modelSettings(context);
  const std::string item = lowerCased(tokens[2]);
  const bool hasValue = tokens.count() > 3;
  // With no value the current count is shown. A value must be a whole number from 0 to
  // kMaxPermutations, and 0 turns permutations off.
  if (item == "permutations" || item == "perms" || item == "iter") {
    if (!hasValue) {
      ui.showText(" Model permutations: " + std::to_string(settings.permutations));
      return;
    }
    int value = 0;
    if (!parseCount(tokens[3], value) || value < 0 || value > kMaxPermutations) {
      ui.showError("Permutations must be a whole number from 0 to " +
                   std::to_string(kMaxPermutations) + ".");
      return;
    }
    settings.permutations = value;
    ui.showText(" Model permutations: " + std::to_string(value));
  } else if (item == "seed") {
    // When no value is given, setSeedSetting receives an empty text.
    setSeedSetting(ui, "Model seed", settings.seed, hasValue ? tokens[3] : "");
  } else {
    ui.showError("Unrecognized request. Use \"list set\" to view a list of setable");
    ui.showText(" items.");
  }
}

}  // namespace talvex
