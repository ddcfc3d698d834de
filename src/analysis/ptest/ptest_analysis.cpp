/*
 * Runs the permutation MANOVA commands on the loaded data set: a single test over all groups, the
 * same test on EFA coefficients, and a pair-wise test of every two groups with a
 * Bonferroni-adjusted summary table. handle reads the command words, seeds the run's generator and
 * picks the test; each test checks the data, builds an objects x variables matrix and passes it to
 * test, which prints the total, unexplained and explained statistics and their permutation
 * P-values. The seed, the last results and the flag for the undefined-determinant note live in the
 * object between these calls. The list and set handlers of the pTest options are here too.
 */
#include "analysis/ptest/ptest_analysis.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "analysis/efa/efa_analysis.h"
#include "analysis/ptest/ptest_settings.h"
#include "core/context.h"
#include "core/results_guard.h"
#include "data/data_set.h"
#include "data/grouping.h"
#include "data/landmark_matrix.h"
#include "data/run_seed.h"
#include "ui/formatting.h"
#include "ui/text_services.h"
#include "ui/ui_hooks.h"

namespace talvex {
namespace {

constexpr std::string_view kUnrecognized = "Unrecognized request. See 'help list ptest'.";
// The pair-wise table's row labels and cells are at least this wide; they widen so that every
// label shows whole and a blank stays between neighbours.
constexpr std::size_t kRowLabelWidth = 9;
constexpr std::size_t kCellWidth = 10;
constexpr int kFullPrecisionWidth = 17;

// The pointers stay owned by the data set and are valid only while it keeps its objects.
std::vector<const DataObject*> objectsOf(const DataSet& dataSet) {
  std::vector<const DataObject*> objects;
  objects.reserve(dataSet.objects.size());
  for (const auto& object : dataSet.objects) objects.push_back(object.get());
  return objects;
}

std::vector<int> groupsOf(std::span<const DataObject* const> objects) {
  std::vector<int> groups;
  groups.reserve(objects.size());
  for (const DataObject* object : objects) groups.push_back(object->group);
  return groups;
}

// Every landmark of every object present; objects marked missing take part as they are.
LandmarkRules testedLandmarks() {
  LandmarkRules rules;
  rules.allowMissingObjects = true;
  return rules;
}

}  // namespace

// Checks in this order: a data set, points on the first object, a grouping, every group number in
// range, consistent landmarks, then at least two groups with objects. On success points is the
// analysed point count, not the first object's raw count used on the way.
bool checkTestable(UiHooks& ui, const DataSet* dataSet, int& points) {
  if (dataSet == nullptr) {
    ui.showError("Nothing to test.");
    return false;
  }
  if (dataSet->objectCount() == 0 || dataSet->objects.front()->points.count() == 0) {
    ui.showError("No points.");
    return false;
  }
  if (!isGrouped(*dataSet)) {
    ui.showError("No groups.");
    return false;
  }
  const int groups = groupCount(*dataSet);
  std::vector<bool> present(static_cast<std::size_t>(std::max(groups, 0)), false);
  points = dataSet->objects.front()->points.count();
  for (const auto& object : dataSet->objects) {
    if (object->group < 0 || object->group >= groups) {
      ui.showError("No groups.");
      return false;
    }
    present[static_cast<std::size_t>(object->group)] = true;
  }
  if (const std::optional<LandmarkFault> fault = checkLandmarks(*dataSet, testedLandmarks())) {
    switch (fault->kind) {
      case LandmarkFault::Kind::kPointCount:
        ui.showError(printed("Object %d has %d points; the first object has %d.", fault->object,
                             fault->count, fault->expected));
        break;
      case LandmarkFault::Kind::kMissingLandmarks:
        ui.showError(printed("Object %d has a missing point.", fault->object));
        break;
      default:
        showDataSetFault(ui, *fault);
        break;
    }
    return false;
  }
  if (std::count(present.begin(), present.end(), true) < 2) {
    ui.showError("Only one group: there is nothing to compare.");
    return false;
  }
  points = analysedPoints(*dataSet);
  return true;
}

bool buildDataMatrix(UiHooks& ui, std::span<const DataObject* const> objects, int dimension,
                     int points, Matrix& y, bool semilandmarks) {
  LandmarkRules rules = testedLandmarks();
  rules.semilandmarks = semilandmarks;
  auto built = LandmarkMatrix::build(objects, dimension, rules);
  if (const LandmarkFault* fault = std::get_if<LandmarkFault>(&built)) {
    ui.showError("Cannot test: " + fault->describe() + ".");
    return false;
  }
  const LandmarkMatrix* landmarks = &std::get<LandmarkMatrix>(built);
  // The landmark count must equal the caller's points, since y gets dimension * points columns.
  if (landmarks->landmarks() != points) {
    ui.showError(printed("Cannot test: the objects have %d points, not %d.", landmarks->landmarks(),
                         points));
    return false;
  }
  // y is objects x (dimension * points) and 1-based; each landmark row is copied whole into it.
  if (!y.redim(static_cast<int>(objects.size()), dimension * points) || !y.hasData()) {
    ui.showError("Memory shortage.");
    return false;
  }
  const auto width = static_cast<std::size_t>(landmarks->width());
  for (int r = 0; r < landmarks->objects(); ++r) {
    std::copy_n(landmarks->row(r), width, y.row(r + 1));
  }
  return true;
}

// The thread count is fixed once, when the object is made.
mPTestClass::mPTestClass() : threads_(permutationThreads()) {}

void mPTestClass::command(Context& context, CommandLine& line) {
  handle(context, line.tokens);
}

// Each command starts the generator from a seed of its own, shown in its report and kept in the
// program comments: the same seed gives the same P-values, whatever the number of threads.
void mPTestClass::startRun(Context& context) {
  // runSeed turns the configured seed into this run's seed; keeping it in seed_ lets showSeed
  // report it later.
  seed_ = runSeed(context, ptestSettings(context).seed);
  generator_.seed(*seed_);
  // A normal deviate left over from an earlier run would start this one differently.
  context.random = RandomState{};
}

void mPTestClass::showSeed(Context& context) {
  // Nothing is shown when no run was started; resetting afterwards makes the seed appear at most
  // once per command.
  if (!seed_) return;
  reportRunSeed(context, *seed_);
  seed_.reset();
}

bool mPTestClass::handle(Context& context, TokenArray& tokens) {
  // The undefined-determinant note and the seed start afresh on each command.
  detUndefinedShown_ = false;
  seed_.reset();
  bool efa = false;
  // This first pass finds efa anywhere on the line, so either word order takes the EFA path; the
  // loop below lowercases each word as it reaches it.
  for (int i = 0; i < tokens.count(); ++i) efa = efa || lowerCased(tokens[i]) == "efa";
  bool statSize = false;
  bool limited = false;
  bool done = false;
  bool result = false;
  // The first manova or pairs word runs its test and ends the scan; statsize, limited and based
  // only set flags, the later of limited and based winning. Example: limited based statsize runs
  // sampleBased.
  for (int i = 0; i < tokens.count() && !done; ++i) {
    tokens.set(i, lowerCased(tokens[i]));
    const std::string& word = tokens[i];
    if (word == "manova") {
      // With nSamples at 0 no seed is drawn, so none is shown in the report.
      if (ptestSettings(context).nSamples > 0) startRun(context);
      result = efa ? manovaEfa(context) : manova(context, false, true);
      done = true;
    } else if (word == "pairs" || word == "pairwise") {
      if (ptestSettings(context).nSamples > 0) startRun(context);
      result = pairwise(context);
      done = true;
    } else if (word == "statsize") {
      statSize = true;
    } else if (word == "limited") {
      limited = true;
    } else if (word == "based") {
      limited = false;
    } else if (word == "efa") {
      continue;
    } else if (word == "power") {
      context.ui.showText("mPTestClass::power()");
      return true;
    }
  }
  // Without manova or pairs the line must contain statsize; this path seeds whatever nSamples is.
  if (!done) {
    if (!statSize) {
      context.ui.showError(kUnrecognized);
      return false;
    }
    startRun(context);
    result = limited ? sampleLimited(context) : sampleBased(context);
  }
  // The note is printed once, after all the output, when any statistic line showed n/a.
  if (result && detUndefinedShown_) closingNote(context, variables_);
  return result;
}

// shuffle permutes the observed groups once before the test; verbose prints the header, the sample
// count and the seed.
bool mPTestClass::manova(Context& context, bool shuffle, bool verbose) {
  data_ = context.options.dataSet.get();
  int points = 0;
  if (!checkTestable(context.ui, data_, points)) return false;
  if (verbose) {
    context.ui.showText(" Single classification MANOVA...");
    header(context, *data_);
    context.ui.showText("");
    context.ui.showText(printed(" Randomized samples: %d", ptestSettings(context).nSamples));
    showSeed(context);
  }
  std::vector<const DataObject*> objects = objectsOf(*data_);
  return run(context, objects, groupsOf(objects), groupCount(*data_), shuffle);
}

bool mPTestClass::manovaEfa(Context& context) {
  UiHooks& ui = context.ui;
  data_ = context.options.dataSet.get();
  const mEFAClass* efa = efaResults(context);
  if (data_ == nullptr || efa == nullptr) {
    ui.showError("No EFA coefficients: run efa first.");
    return false;
  }
  if (!isGrouped(*data_)) {
    ui.showError("No groups.");
    return false;
  }
  // The table's rows belong to the objects listed in table.objects, which index the data set's
  // objects; each row takes its object's group.
  const EfaCoefficientTable table = efa->coefficientTable();
  const int groups = groupCount(*data_);
  std::vector<int> rowGroups;
  std::vector<bool> present(static_cast<std::size_t>(std::max(groups, 0)), false);
  for (int k : table.objects) {
    const int g = data_->objects[static_cast<std::size_t>(k)]->group;
    if (g < 0 || g >= groups) {
      ui.showError("No groups.");
      return false;
    }
    rowGroups.push_back(g);
    present[static_cast<std::size_t>(g)] = true;
  }
  if (std::count(present.begin(), present.end(), true) < 2) {
    ui.showError("Only one group: there is nothing to compare.");
    return false;
  }
  Matrix y;
  if (!y.redim(table.rows(), table.cols()) || !y.hasData()) {
    ui.showError("Memory shortage.");
    return false;
  }
  for (int r = 0; r < table.rows(); ++r) {
    // Matrix indices are 1-based, the table's 0-based.
    for (int c = 0; c < table.cols(); ++c) y(r + 1, c + 1) = table.at(r, c);
  }
  ui.showText(" Single classification MANOVA of the EFA coefficients (" +
              std::to_string(table.rows()) + " objects, " + std::to_string(table.cols()) +
              " variables)...");
  header(context, *data_);
  ui.showText("");
  ui.showText(printed(" Randomized samples: %d", ptestSettings(context).nSamples));
  showSeed(context);
  // groups is the data set's full group count; groups with no row in the table take no part.
  return test(context, y, std::move(rowGroups), groups);
}

bool mPTestClass::run(Context& context, std::span<const DataObject* const> objects,
                      std::vector<int> groups, int groupCount, bool shuffle) {
  const int points = analysedPoints(*data_);
  Matrix y;
  if (!buildDataMatrix(context.ui, objects, data_->dimension, points, y,
                       data_->curvesAsSemilandmarks)) {
    return false;
  }
  // The shuffle consumes n draws from generator_ before the permutations start, so it shifts the
  // stream the P-values come from.
  if (shuffle) permuteRows(groups, generator_);
  return test(context, y, std::move(groups), groupCount);
}

bool mPTestClass::test(Context& context, const Matrix& y, std::vector<int> groups, int groupCount) {
  UiHooks& ui = context.ui;
  const ProgramOptions& options = context.options;
  const PtestSettings& settings = ptestSettings(context);
  const double tolerance = options.realzero;
  CenteredData data;
  if (!centerData(ui, y, groupCount, data)) return false;
  PtestResults results;
  if (!totalAndUnexplained(ui, data, groups, tolerance, results.total, results.unexplained)) {
    return false;
  }
  ui.yieldToInterface();
  // The observed grouping goes through the code that evaluates the permutations, so that a
  // permutation splitting the objects alike ties with it exactly.
  ExplainedStatistics explained(data);
  results.explained = explained.compute(groups, tolerance);
  // results_ holds the observed statistics before the permutations run, and again with the
  // P-values afterwards.
  results_ = results;

  ui.showText("");
  std::string heading;
  if (options.fullPrecision) {
    heading = printed("            Stats: %17s   %17s   %17s", "det", "trace", "maxRoot");
  } else {
    heading = printed("            Stats: %*s   %*s   %*s", options.fieldWidth, "det",
                      options.fieldWidth, "trace", options.fieldWidth, "maxRoot");
  }
  ui.showText(heading);
  // The underline is a blank followed by dashes as long as the heading.
  underline_ = " " + std::string(heading.size(), '-');
  ui.showText(underline_);

  // The permutations start from the observed groups and leave them permuted.
  const TieCounts ties = countPermutations(ui, data, groups, generator_, settings.nSamples,
                                           results.explained, tolerance, threads_);
  // The observed grouping counts as one arrangement: p = (1 + ties) / (nSamples + 1). Example: 999
  // samples and 49 ties give 50 / 1000 = 0.05; with 0 samples every P-value is 1.
  const double arrangements = static_cast<double>(settings.nSamples) + 1.0;
  for (std::size_t s = 0; s < 3; ++s) {
    results.p[s] = (1.0 + static_cast<double>(ties[s])) / arrangements;
  }
  // The determinant's P-value becomes NaN when the observed explained determinant is undefined;
  // its cell then shows n/a.
  if (!results.explained.detDefined) results.p[0] = std::numeric_limits<double>::quiet_NaN();
  results_ = results;

  ui.showText("         Total_SS: " + statisticsLine(context, results.total));
  ui.showText("   Unexplained_SS: " + statisticsLine(context, results.unexplained));
  ui.showText("     Explained_SS: " + statisticsLine(context, results.explained));
  ui.showText(underline_);
  ui.showText(
      " P > Explained_SS: " + statisticText(context, results.p[0], results.explained.detDefined) +
      "   " + statisticText(context, results.p[1], true) + "   " +
      statisticText(context, results.p[2], true));
  // Any n/a on the three lines arms the closing note, which names y's column count.
  if (!results.total.detDefined || !results.unexplained.detDefined ||
      !results.explained.detDefined) {
    detUndefinedShown_ = true;
    variables_ = y.cols();
  }
  return true;
}

std::string mPTestClass::statisticText(Context& context, double value, bool defined) const {
  const ProgramOptions& options = context.options;
  if (defined) return formatNumber(options, value, options.fullPrecision);
  // n/a is right-aligned to the width a number would take: 17 characters at full precision,
  // otherwise fieldWidth.
  return rightAligned("n/a", options.fullPrecision ? kFullPrecisionWidth : options.fieldWidth);
}

std::string mPTestClass::statisticsLine(Context& context, const SscpSummary& s) const {
  return statisticText(context, s.det, s.detDefined) + "   " +
         statisticText(context, s.trace, true) + "   " + statisticText(context, s.maxRoot, true);
}

void mPTestClass::closingNote(Context& context, int variables) {
  UiHooks& ui = context.ui;
  ui.showText("");
  ui.showText(" Note: n/a marks the determinant of a singular SSCP matrix: its rank is below");
  ui.showText(printed("       the %d variables (as with more variables than objects or groups, or",
                      variables));
  ui.showText("       an eigenvalue at most realzero times the largest). That determinant is");
  ui.showText("       zero and its computed value rounding noise, so neither it nor its");
  ui.showText("       P-value is shown; trace and maxRoot are unaffected.");
}

void mPTestClass::header(Context& context, DataSet& dataSet) {
  UiHooks& ui = context.ui;
  ui.showText("");
  // With record set, the options are also copied into the data set's program comments.
  writePtestOptions(context, true);
  ui.showText("");
  ui.showText(" Data file: " + dataSet.fileName + (dataSet.multipleFiles ? " + appends." : ""));
  ui.showText(printed("      nObj: %d", dataSet.objectCount()));
  ui.showText(printed("      nDim: %d", dataSet.dimension));
  int semilandmarks = 0;
  const int points = analysedPoints(dataSet, &semilandmarks);
  ui.showText(printed("      nPts: %ld", static_cast<long>(points)) +
              (semilandmarks == 0 ? std::string()
                                  : printed(" (%d landmarks and %d semilandmarks)",
                                            points - semilandmarks, semilandmarks)));
  ui.showText("");
  ui.showText("    Effect: Group");
  const int groups = groupCount(dataSet);
  // Objects whose group number is out of range are left uncounted.
  std::vector<int> counts(static_cast<std::size_t>(std::max(groups, 0)), 0);
  for (const auto& object : dataSet.objects) {
    if (object->group >= 0 && object->group < groups) {
      ++counts[static_cast<std::size_t>(object->group)];
    }
  }
  // Group labels are right-aligned to the widest one.
  int width = 0;
  for (int g = 0; g < groups; ++g) {
    width = std::max(width, static_cast<int>(groupLabel(dataSet, g, kGroupLabelCapacity).size()));
  }
  for (int g = 0; g < groups; ++g) {
    ui.showText(std::string(g == 0 ? "    Groups: " : "            ") +
                rightAligned(groupLabel(dataSet, g, kGroupLabelCapacity), width) +
                printed(" n=%d", counts[static_cast<std::size_t>(g)]));
  }
}

bool mPTestClass::pairwise(Context& context) {
  UiHooks& ui = context.ui;
  DataSet* current = context.options.dataSet.get();
  data_ = current;
  int points = 0;
  if (!checkTestable(ui, current, points)) return false;
  const int groups = groupCount(*current);
  // Example: 4 groups give 6 pairs, tested as (1,0), (2,0), (2,1), (3,0), (3,1), (3,2).
  const int pairs = groups * (groups - 1) / 2;
  std::vector<double> pValues;
  pValues.reserve(static_cast<std::size_t>(pairs));
  ui.showText(" Pair-wise Analysis...");
  showSeed(context);
  for (int i = 0; i < groups; ++i) {
    for (int j = 0; j < i; ++j) {
      std::vector<const DataObject*> objects;
      std::vector<int> pairGroups;
      int ni = 0;
      int nj = 0;
      // Objects of group i are coded 1 and those of group j 0, so each pair is a two-group test.
      for (const auto& object : current->objects) {
        if (object->group == i) {
          objects.push_back(object.get());
          pairGroups.push_back(1);
          ++ni;
        } else if (object->group == j) {
          objects.push_back(object.get());
          pairGroups.push_back(0);
          ++nj;
        }
      }
      ui.showText("");
      ui.showText(" " + groupLabel(*current, i, kGroupLabelCapacity) + " - " +
                  groupLabel(*current, j, kGroupLabelCapacity) + printed("    n: %d, %d", ni, nj));
      // A pair without objects on one side has nothing to compare; the table would lack
      // its P-value, so the pair-wise test stops here.
      if (ni == 0 || nj == 0) {
        ui.showError("Only one group: there is nothing to compare.");
        return false;
      }
      // Each pair runs the full test and prints its own table; its trace P-value, p[1], goes into
      // the summary.
      if (!run(context, objects, std::move(pairGroups), 2, false)) return false;
      pValues.push_back(results_.p[1]);
    }
  }
  data_ = current;

  const PtestSettings& settings = ptestSettings(context);
  const ProgramOptions& options = context.options;
  // alpha_prime divides alpha by the number of pairs, and a cell is marked * when its P-value lies
  // below it. Example: alpha 0.05 over 6 pairs gives about 0.00833.
  const double alphaPrime = settings.alpha / pairs;
  ui.showText("");
  ui.showText(" Pair-wise test summary...");
  ui.showText(" -------------------------");
  header(context, *current);
  ui.showText("");
  ui.showText("       alpha: " + formatNumber(options, settings.alpha, options.fullPrecision));
  ui.showText(printed("      nPairs: %d", pairs));
  ui.showText(" alpha_prime: " + formatNumber(options, alphaPrime, options.fullPrecision));
  ui.showText("");
  std::vector<std::string> labels;
  std::size_t rowWidth = kRowLabelWidth;
  std::size_t cellWidth = kCellWidth;
  for (int g = 0; g < groups; ++g) {
    labels.push_back(groupLabel(*current, g, kGroupLabelCapacity));
    rowWidth = std::max(rowWidth, labels.back().size());
    cellWidth = std::max(cellWidth, labels.back().size() + 1);
  }
  std::vector<std::string> cells;
  for (double p : pValues) {
    cells.push_back(formatNumber(options, p, options.fullPrecision));
    // Cells widen to the longest label plus one and the longest formatted P-value plus one, so
    // neighbours never touch.
    cellWidth = std::max(cellWidth, cells.back().size() + 1);
  }
  // Each cell is followed by its significance mark or a blank.
  std::string columns(rowWidth + 1, ' ');
  for (int g = 0; g < groups; ++g) {
    columns += rightAligned(labels[static_cast<std::size_t>(g)], static_cast<int>(cellWidth)) + " ";
  }
  ui.showText(columns);
  ui.showText(std::string(rowWidth + 1, ' ') +
              std::string(static_cast<std::size_t>(groups) * (cellWidth + 1), '-'));
  // pValues were filled in the same i, j order as this lower triangle, so next walks through them
  // in step; the diagonal cell shows -.
  std::size_t next = 0;
  for (int i = 0; i < groups; ++i) {
    std::string row =
        rightAligned(labels[static_cast<std::size_t>(i)], static_cast<int>(rowWidth)) + "|";
    for (int j = 0; j < i; ++j) {
      const double p = pValues[next];
      row += rightAligned(cells[next++], static_cast<int>(cellWidth));
      row += p < alphaPrime ? "*" : " ";
    }
    row += rightAligned("-", static_cast<int>(cellWidth));
    ui.showText(row);
  }
  return true;
}

std::unique_ptr<mAnalysisClass> createPtest(Context& /*context*/) {
  return std::make_unique<mPTestClass>();
}

void writePtestOptions(Context& context, bool record) {
  UiHooks& ui = context.ui;
  const PtestSettings& settings = ptestSettings(context);
  const ProgramOptions& options = context.options;
  const std::string samples = printed("     nSamples: %d", settings.nSamples);
  const std::string alpha =
      "        alpha: " + formatNumber(options, settings.alpha, options.fullPrecision);
  // The terminal listing carries the [possible] heading; the program comments get a heading
  // without it.
  ui.showText(" pTest options [possible]...");
  ui.showText("");
  ui.showText(samples);
  ui.showText(alpha);
  if (record && options.dataSet) {
    DataSet& dataSet = *context.options.dataSet;
    dataSet.addProgramComment(" pTest options...");
    dataSet.addProgramComment("");
    dataSet.addProgramComment(samples);
    dataSet.addProgramComment(alpha);
  }
}

void listPtestOptions(Context& context, CommandLine& line) {
  const TokenArray& tokens = line.tokens;
  for (int i = 0; i < tokens.count(); ++i) {
    const std::string& word = tokens[i];
    // Any of the four words anywhere on the line lists the options; the words are compared as
    // given, without lowercasing.
    if (word == "options" || word == "option" || word == "opts" || word == "opt") {
      writePtestOptions(context, false);
      return;
    }
  }
  context.ui.showError(kUnrecognized);
}

void setPtestOptions(Context& context, CommandLine& line) {
  UiHooks& ui = context.ui;
  // Changing a setting while pTest results exist asks first; declining leaves everything as it is.
  if (context.slot(AnalysisKind::kPtest) && !confirmResultsInvalidation(context, true)) return;
  TokenArray& tokens = line.tokens;
  tokens.set(2, lowerCased(tokens[2]));
  if (tokens.count() < 3) {
    ui.showError("Too few parameters. See 'help set ptest'.");
    return;
  }
  PtestSettings& settings = ptestSettings(context);
  const std::string& item = tokens[2];
  const bool hasValue = tokens.count() > 3;
  const std::string& value = tokens[3];
  // nsamples and ntests share one path through a reference to the chosen field; without a value
  // the current one is shown.
  if (item == "nsamples" || item == "ntests") {
    const bool samples = item == "nsamples";
    int& target = samples ? settings.nSamples : settings.nTests;
    const char* label = samples ? "Number of samples" : "Number of tests";
    if (hasValue) {
      setIntegerSetting(ui, label, target, value, false);
    } else {
      ui.showText(printed(" %s: %d", label, target));
    }
  } else if (item == "seed") {
    setSeedSetting(ui, "pTest seed", settings.seed, hasValue ? value : "");
  } else if (item == "alpha") {
    if (hasValue) {
      setFractionSetting(ui, "pTest alpha", settings.alpha, value, false);
    } else {
      ui.showText(" pTest alpha is currently: " +
                  formatNumber(context.options, settings.alpha, context.options.fullPrecision));
    }
  } else if (item == "projection") {
    if (hasValue) {
      // Any value sets the projection to none.
      settings.projection = PtestProjection::kNone;
      ui.showText(" Projection set to: none");
    } else {
      // The names are indexed by the enum value, so their order must follow PtestProjection.
      static constexpr const char* kNames[] = {"none", "warps", "ortho"};
      ui.showText(std::string(" Projection is currently: ") +
                  kNames[static_cast<int>(settings.projection)]);
    }
  } else {
    ui.showError("Unrecognized request. Use \"list set\" to view a list of setable");
    ui.showText(" items.");
  }
}

}  // namespace talvex
