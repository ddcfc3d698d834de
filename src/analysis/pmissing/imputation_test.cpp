// Testing the imputation on landmarks whose positions are known, and the reports.
#include <cmath>
#include <cstdio>
#include <string>

#include "analysis/pmissing/pmissing_analysis.h"
#include "analysis/pmissing/pmissing_settings.h"
#include "core/context.h"
#include "ui/formatting.h"
#include "ui/progress_line.h"
#include "ui/ui_hooks.h"

namespace talvex {
namespace {

// Marks a cell that has no error to show: the landmark got no estimate or could not be tested.
constexpr double kNoValue = -1.0;

// Every object's primary points, to put back after each tested landmark.
std::vector<PointList> pointsOf(const DataSet& dataSet) {
  std::vector<PointList> lists;
  lists.reserve(dataSet.objects.size());
  for (const auto& object : dataSet.objects) lists.push_back(object->points);
  return lists;
}

void restorePoints(DataSet& dataSet, const std::vector<PointList>& lists) {
  // The loop stops at the shorter of the two lists, so it never indexes past either one.
  for (std::size_t k = 0; k < lists.size() && k < dataSet.objects.size(); ++k) {
    dataSet.objects[k]->points = lists[k];
  }
}

// The objects (0-based) with a landmark missing: an imputation writes estimates into these and
// into the tested object only, so only they need to be put back after each tested landmark.
std::vector<std::size_t> objectsWithGaps(const std::vector<PointList>& lists) {
  std::vector<std::size_t> gaps;
  for (std::size_t k = 0; k < lists.size(); ++k) {
    for (const Point& p : lists[k].items) {
      // A point counts as missing when it is flagged or when it has no coordinates.
      if (p.missing || p.coords.empty()) {
        gaps.push_back(k);
        // One gap is enough; the break lists each object only once.
        break;
      }
    }
  }
  return gaps;
}

}  // namespace

// Tests the imputation by hiding each present landmark in turn, running impute() and putting the
// data back. Iteration counts are recorded in testIterations_, and the error matrices are
// summarised and reported at the end. A negative testLimit tests every landmark. A positive one
// tests only that landmark, in the first object, and shows each imputation's iterations.
bool mPMissingClass::testImputation(int testLimit) {
  testLimit_ = testLimit;
  // A reflection imputation cannot run without a map of paired landmarks.
  if (options_.imputation == ImputationMethod::kReflect && !options_.reflectionMap) {
    ui_.showError("No reflection map to use for testing.");
    return false;
  }
  testErrors_.clear();
  testIterations_.reset();
  testIterationCount_ = 0;
  if (!prepare()) return false;
  const int iterations = options_.maxIterations;
  // Slot 0 holds the final errors and slots 1 to iterations hold each iteration's errors. Each
  // slot gets two extra rows and columns for the means and sums of squares that summarizeTest
  // writes.
  if (iterations >= 1) {
    testIterations_ = std::make_unique<IntMatrix>(objectCount_, pointCount_);
    testErrors_.assign(static_cast<std::size_t>(iterations) + 1, Matrix());
  }
  // With maxIterations below 1 nothing is allocated, so made is false and the test stops with the
  // allocation error.
  bool made = testIterations_ && testIterations_->hasData();
  for (Matrix& m : testErrors_) made = made && m.redim(objectCount_ + 2, pointCount_ + 2);
  if (!made) {
    testErrors_.clear();
    testIterations_.reset();
    ui_.showError("mPMissingClass::testImputation() - Matrix allocation error.");
    return false;
  }
  testIterationCount_ = iterations;
  testSaved_.assign(static_cast<std::size_t>(dimension_), 0.0);

  testing_ = true;
  listPMissingOptions(context_, true);
  if (testLimit_ > 0) initGraphics();
  // The imputations below estimate every missing landmark; the data must come out of the test
  // as they went in, the landmarks that were missing to begin with included.
  const std::vector<PointList> original = pointsOf(*dataSet_);
  const std::vector<std::size_t> gaps = objectsWithGaps(original);
  // Only the tested object and the objects that had gaps are reset after each landmark, not every
  // object.
  auto restoreTested = [&](int t) {
    dataSet_->objects[static_cast<std::size_t>(t - 1)]->points =
        original[static_cast<std::size_t>(t - 1)];
    for (std::size_t k : gaps) dataSet_->objects[k]->points = original[k];
  };
  const std::vector<int>* map =
      options_.imputation == ImputationMethod::kReflect ? &*options_.reflectionMap : nullptr;
  // A full test runs an imputation per landmark: its progress goes to the terminal's progress
  // line, and only a limited test shows each imputation's iterations.
  const bool verbose = testLimit_ > 0;
  ProgressLine progress(ui_);
  for (int t = 1; t <= objectCount_; ++t) {
    for (int q = 1; q <= pointCount_; ++q) {
      // With a reflection map, a landmark that the map sends to itself is skipped.
      if (map != nullptr && (*map)[static_cast<std::size_t>(q - 1)] == q) continue;
      // A non-negative testLimit keeps only landmark number testLimit.
      if (testLimit_ >= 0 && testLimit_ != q) continue;
      Point* point = dataSet_->objectAt(t)->pointAt(q);
      if (point == nullptr || point->missing ||
          point->coords.size() < static_cast<std::size_t>(dimension_)) {
        // No true position to compare an estimate with.
        ui_.showText(printed(" Object %d, point %d is missing: not tested.", t, q));
        // The mark goes into every iteration's matrix and the final one, and -1 into the iteration
        // matrix.
        for (Matrix& m : testErrors_) m(t, q) = kNoValue;
        (*testIterations_)(t, q) = -1;
        continue;
      }
      if (verbose) {
        ui_.showText("");
        ui_.showText(printed(" Testing object %d, point %d...", t, q));
      } else if (progress.due()) {
        progress.show(printed(" Testing object %d of %d, point %d of %d...", t, objectCount_, q,
                              pointCount_));
      }
      testObject_ = t;
      testPoint_ = q;
      // The true position is saved before the point is blanked; the estimate is measured against
      // it.
      testSaved_.assign(point->coords.begin(), point->coords.begin() + dimension_);
      // The point is both flagged and emptied, since the checks here and in objectsWithGaps treat
      // either one as missing.
      point->missing = true;
      point->coords.clear();
      impute();
      // This must run before the next landmark. Otherwise the estimates written for this one would
      // become data for the next test.
      restoreTested(t);
      if (verbose && testIterationCount_ > 1) {
        ui_.showText(" Convergence report...");
        report("convergence");
      }
      (*testIterations_)(t, q) = converged_ ? iterationsDone_ : -1;
    }
    // A limited test stops after the first object.
    if (testLimit_ > 0) break;
  }
  progress.erase();
  testing_ = false;
  testSaved_.clear();
  // Every object is restored in full once the loop ends.
  restorePoints(*dataSet_, original);
  summarizeTest();
  ui_.showText("");
  ui_.showText("Imputation test results");
  ui_.showText("-----------------------");
  report("");
  return true;
}

// Stores the distance between the saved true position and the tested point's current coordinates,
// in matrix i and in the final matrix 0. i must lie between 1 and testErrors_.size() - 1, and
// testSaved_ must hold a position, which is only while a test runs. Example: saved (1,2) and
// estimate (4,6) give 5.
bool mPMissingClass::updateTestMatrices(int i) {
  if (i < 1 || static_cast<std::size_t>(i) >= testErrors_.size()) {
    ui_.showError("Problem updating test matrices: 1.");
    return false;
  }
  if (testSaved_.empty()) {
    ui_.showError("Problem updating test matrices: 2.");
    return false;
  }
  Matrix& errors = testErrors_[static_cast<std::size_t>(i)];
  Matrix& final = testErrors_[0];
  errors(testObject_, testPoint_) = 0.0;
  const DataObject* object = dataSet_ != nullptr ? dataSet_->objectAt(testObject_) : nullptr;
  const Point* point = object != nullptr ? object->pointAt(testPoint_) : nullptr;
  if (point == nullptr || point->missing ||
      point->coords.size() < static_cast<std::size_t>(dimension_)) {
    // No estimate: marked, never a perfect 0.
    errors(testObject_, testPoint_) = kNoValue;
    final(testObject_, testPoint_) = kNoValue;
    return false;
  }
  double sum = 0.0;
  for (int e = 0; e < dimension_; ++e) {
    const double diff =
        testSaved_[static_cast<std::size_t>(e)] - point->coords[static_cast<std::size_t>(e)];
    sum += diff * diff;
  }
  errors(testObject_, testPoint_) = std::sqrt(sum);
  final(testObject_, testPoint_) = std::sqrt(sum);
  return true;
}

void mPMissingClass::summarizeTest() {
  if (testErrors_.empty()) return;
  Matrix& m = testErrors_[0];
  const int n = objectCount_;
  const int p = pointCount_;
  // Marked cells (no estimate) stay out of every summary; untested cells count as 0.
  auto valid = [&](int r, int k) { return m(r, k) >= 0.0; };
  auto meanOf = [&](auto cells) {
    double sum = 0.0;
    int count = 0;
    cells([&](int r, int k) {
      if (!valid(r, k)) return;
      sum += m(r, k);
      ++count;
    });
    // A row or column with no valid cell gets kNoValue, and squaresAbout then passes the mark on.
    return count > 0 ? sum / count : kNoValue;
  };
  auto squaresAbout = [&](auto cells, double mean) {
    if (mean < 0.0) return kNoValue;
    double sum = 0.0;
    cells([&](int r, int k) {
      if (valid(r, k)) sum += (m(r, k) - mean) * (m(r, k) - mean);
    });
    return sum;
  };
  // row, column and all each return a visitor of cells, so one meanOf and one squaresAbout serve
  // all three.
  auto row = [&](int r) {
    return [=](auto visit) {
      for (int k = 1; k <= p; ++k) visit(r, k);
    };
  };
  auto column = [&](int k) {
    return [=](auto visit) {
      for (int r = 1; r <= n; ++r) visit(r, k);
    };
  };
  auto all = [&](auto visit) {
    for (int r = 1; r <= n; ++r) {
      for (int k = 1; k <= p; ++k) visit(r, k);
    }
  };
  // Column p+1 holds row means, column p+2 row sums of squares, row n+1 column means and row n+2
  // column sums of squares; the corners cover all cells. Example: a row with 1, 3 and one marked
  // cell has mean 2 and sum of squares 2.
  for (int r = 1; r <= n; ++r) m(r, p + 1) = meanOf(row(r));
  for (int k = 1; k <= p; ++k) m(n + 1, k) = meanOf(column(k));
  m(n + 1, p + 1) = meanOf(all);
  for (int r = 1; r <= n; ++r) m(r, p + 2) = squaresAbout(row(r), m(r, p + 1));
  for (int k = 1; k <= p; ++k) m(n + 2, k) = squaresAbout(column(k), m(n + 1, k));
  m(n + 2, p + 2) = squaresAbout(all, m(n + 1, p + 1));
}

void mPMissingClass::convergenceReport() {
  if (iterationsDone_ < 2) {
    ui_.showText("  Single iteration. No convergence values.");
    return;
  }
  // The first iteration has nothing before it to compare with, so it shows no value.
  ui_.showText(" Iter. 1: . ");
  for (int i = 2; i <= iterationsDone_; ++i) {
    // The value for iteration i is read from row 1, column i of convergence_.
    ui_.showText(
        " Iter. " + std::to_string(i) + ": " +
        formatNumber(context_.options, (*convergence_)(1, i), context_.options.fullPrecision));
  }
}

bool mPMissingClass::report(const std::string& kind) {
  if (kind == "convergence") {
    if (!convergence_) {
      ui_.showError("No current convergence values.");
      return false;
    }
    convergenceReport();
    return true;
  }
  if (testErrors_.empty()) {
    ui_.showError("No current test results.");
    return false;
  }
  // The initial and iteration matrices are shown only when more than one iteration could run.
  if (testIterationCount_ > 1) {
    ui_.showText("Initial error matrix...");
    testErrors_[1].print(ui_, context_.options);
    ui_.showText("");
    ui_.showText("Iteration matrix...");
    testIterations_->print(ui_);
    ui_.showText("");
    ui_.showText("Final error matrix...");
  }
  testErrors_[0].print(ui_, context_.options);
  return true;
}

}  // namespace talvex
