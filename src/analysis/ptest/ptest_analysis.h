#pragma once

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "analysis/ptest/group_statistics.h"
#include "analysis/ptest/permutation_generator.h"
#include "core/analysis_base.h"
#include "core/command_line.h"
#include "numeric/matrix.h"

namespace talvex {

class DataObject;
class DataSet;
class UiHooks;

// The outcome of the latest test; the test-size analyses read it.
struct PtestResults {
  SscpSummary total;
  SscpSummary explained;
  SscpSummary unexplained;
  // P-values of the explained det, trace and maxRoot; det's is not a number when the
  // explained determinant is undefined.
  std::array<double, 3> p{1.0, 1.0, 1.0};
};

// Permutation tests of group differences in mean shape: a one-way MANOVA whose P-values come
// from random reassignments of the objects to the groups, the same test for every pair of
// groups, and the actual size of the test estimated by simulation.
class mPTestClass : public mAnalysisClass {
 public:
  static constexpr AnalysisKind kKind = AnalysisKind::kPtest;
  std::optional<AnalysisKind> kind() const override { return kKind; }

  // Seeds the permutation generator from the clock; each command reseeds it (startRun).
  mPTestClass();

  void command(Context& context, CommandLine& line) override;
  // The command handler proper; false when the request failed.
  bool handle(Context& context, TokenArray& tokens);

  bool manova(Context& context, bool shuffle, bool verbose);
  // "ptest manova efa": the same test of the coefficients of the last EFA run.
  bool manovaEfa(Context& context);
  bool pairwise(Context& context);
  bool sampleLimited(Context& context);
  bool sampleBased(Context& context);

  PermutationGenerator& generator() { return generator_; }
  const PtestResults& results() const { return results_; }
  // Threads that evaluate permutations; the P-values do not depend on it.
  void setThreads(int threads) { threads_ = threads; }

 private:
  bool run(Context& context, std::span<const DataObject* const> objects, std::vector<int> groups,
           int groupCount, bool shuffle);
  bool test(Context& context, const Matrix& y, std::vector<int> groups, int groupCount);
  void header(Context& context, DataSet& dataSet);
  void testHeading(Context& context, int t);
  void countRejections(Context& context, std::array<double, 3>& counters, int t);
  void testSizeSummary(Context& context, std::string_view title, std::string_view rule,
                       const std::array<double, 3>& counters);
  std::string statisticText(Context& context, double value, bool defined) const;
  std::string statisticsLine(Context& context, const SscpSummary& s) const;
  void closingNote(Context& context, int variables);
  void startRun(Context& context);
  void showSeed(Context& context);

  DataSet* data_ = nullptr;
  PermutationGenerator generator_;
  // The seed the current command started from, shown once in its report.
  std::optional<std::uint32_t> seed_;
  PtestResults results_;
  std::string underline_;
  int threads_;
  // Whether a determinant was shown as undefined since the command began, and the number of
  // variables of that test.
  bool detUndefinedShown_ = false;
  int variables_ = 0;
  // Whether a test of the current test-size analysis had no det P-value.
  bool detRateUndefined_ = false;
};

// The shell's entries for the module.
std::unique_ptr<mAnalysisClass> createPtest(Context& context);
void listPtestOptions(Context& context, CommandLine& line);
void setPtestOptions(Context& context, CommandLine& line);
// The options listing; with `record` also appended to the data set's program comments.
void writePtestOptions(Context& context, bool record);

// The checks every test makes of the data set before it writes anything: something to test,
// points, at least two groups with objects, and every point present in every object with
// the first object's point count, so that each column of the data matrix holds one
// coordinate of one landmark. `points` receives that count.
bool checkTestable(UiHooks& ui, const DataSet* dataSet, int& points);

// The data matrix of the objects: one row each, the coordinates of the primary points in
// point order. Every object must have all `points` points present (checked before).
// With `semilandmarks` the points of the primary curves follow (see data/landmark_matrix.h).
bool buildDataMatrix(UiHooks& ui, std::span<const DataObject* const> objects, int dimension,
                     int points, Matrix& y, bool semilandmarks = false);

}  // namespace talvex
