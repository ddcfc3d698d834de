// The test-size analyses: how often the permutation MANOVA rejects at level alpha when the
// groups do not differ, on the objects reassigned at random or on simulated normal samples
// with the data's mean and covariance.

#include <cmath>
#include <cstdio>

#include "analysis/ptest/ptest_analysis.h"
#include "analysis/ptest/ptest_settings.h"
#include "core/context.h"
#include "data/data_set.h"
#include "data/grouping.h"
#include "numeric/decompositions.h"
#include "ui/formatting.h"
#include "ui/random.h"
#include "ui/ui_hooks.h"

namespace talvex {
namespace {

// Rates over no tests would be 0 / 0; a test-size analysis needs at least one test.
bool checkTestCount(Context& context) {
  // Negative counts fail this check too, so every rate below divides by at least one test.
  if (ptestSettings(context).nTests >= 1) return true;
  context.ui.showError("Number of tests is 0: nothing to simulate.");
  return false;
}

}  // namespace

void mPTestClass::testHeading(Context& context, int t) {
  const ProgramOptions& options = context.options;
  const PtestSettings& settings = ptestSettings(context);
  context.ui.showText("");
  context.ui.showText(printed("  Test: %d of %d...", t, settings.nTests));
  context.ui.showText(" alpha: " + formatNumber(options, settings.alpha, options.fullPrecision));
}

// counters hold the running number of rejections of det, trace and maxRoot; dividing by t gives
// the cumulative rate, e.g. after t = 4 with counters {1, 0, 2} the line shows 0.25, 0 and 0.5.
void mPTestClass::countRejections(Context& context, std::array<double, 3>& counters, int t) {
  const double alpha = ptestSettings(context).alpha;
  for (std::size_t s = 0; s < 3; ++s) {
    // A P-value that is not a number never counts.
    if (results_.p[s] < alpha) counters[s] += 1.0;
  }
  // Once any test lacks a det P-value the flag stays set for the rest of the analysis, because
  // such tests can never be counted as rejections and the det rate would no longer mean the same
  // thing.
  if (!results_.explained.detDefined) detRateUndefined_ = true;
  context.ui.showText(underline_);
  std::string line = "  Cum. P rejected: ";
  for (std::size_t s = 0; s < 3; ++s) {
    if (s > 0) line += "   ";
    // The trace and maxRoot rates are always shown; the det rate only while every test so far had
    // a det P-value.
    line += statisticText(context, counters[s] / t, s != 0 || !detRateUndefined_);
  }
  context.ui.showText(line);
}

// Rates divide by nTests, which is the number of tests that ran, since both analyses return before
// the summary when any test fails.
void mPTestClass::testSizeSummary(Context& context, std::string_view title, std::string_view rule,
                                  const std::array<double, 3>& counters) {
  UiHooks& ui = context.ui;
  const ProgramOptions& options = context.options;
  const PtestSettings& settings = ptestSettings(context);
  ui.showText("");
  ui.showText(title);
  ui.showText(rule);
  ui.showText(printed("      Tests: %d", settings.nTests));
  ui.showText(printed("    Samples: %d", settings.nSamples));
  ui.showText("      alpha: " + formatNumber(options, settings.alpha, options.fullPrecision));
  // The column width of the statistic headings follows the precision setting, matching the widths
  // statisticText uses for the values below.
  if (options.fullPrecision) {
    ui.showText(printed("      Stats: %17s   %17s   %17s", "det", "trace", "maxRoot"));
  } else {
    ui.showText(printed("      Stats: %*s   %*s   %*s", options.fieldWidth, "det",
                        options.fieldWidth, "trace", options.fieldWidth, "maxRoot"));
  }
  ui.showText(underline_);
  std::string line = " P rejected: ";
  for (std::size_t s = 0; s < 3; ++s) {
    if (s > 0) line += "   ";
    line += statisticText(context, counters[s] / settings.nTests, s != 0 || !detRateUndefined_);
  }
  ui.showText(line);
}

// Each simulated data set is the observed objects reassigned at random to the groups (manova with
// shuffle on, report off), so the samples are limited to the data at hand.
bool mPTestClass::sampleLimited(Context& context) {
  UiHooks& ui = context.ui;
  if (ptestSettings(context).nSamples < 1) {
    ui.showError("Invalid number of samples.");
    return false;
  }
  if (!checkTestCount(context)) return false;
  ui.showText(" Test-Size Analysis...");
  showSeed(context);
  std::array<double, 3> counters{0.0, 0.0, 0.0};
  // Reset per analysis, so an undefined det in an earlier analysis does not hide this one's det
  // rate.
  detRateUndefined_ = false;
  const int tests = ptestSettings(context).nTests;
  for (int t = 1; t <= tests; ++t) {
    testHeading(context, t);
    // Any failed test ends the whole analysis without a summary.
    if (!manova(context, true, false)) {
      ui.showError("Test size failed.");
      return false;
    }
    countRejections(context, counters, t);
  }
  testSizeSummary(context, " Sample-limited test-size summary", " --------------------------------",
                  counters);
  return true;
}

// Draws fresh multivariate normal samples with the data's mean and covariance, keeping the
// observed group labels and so the observed group sizes.
bool mPTestClass::sampleBased(Context& context) {
  UiHooks& ui = context.ui;
  data_ = context.options.dataSet.get();
  // Ungrouped data, or one group, leave nothing to reassign: refused like the MANOVA.
  int points = 0;
  if (!checkTestable(ui, data_, points)) return false;
  if (!checkTestCount(context)) return false;
  showSeed(context);
  std::vector<const DataObject*> objects;
  for (const auto& object : data_->objects) objects.push_back(object.get());
  std::vector<int> groups;
  // Group labels in object order, matching the rows of the data matrix built next.
  for (const DataObject* object : objects) groups.push_back(object->group);
  const int groupTotal = groupCount(*data_);

  Matrix y;
  if (!buildDataMatrix(ui, objects, data_->dimension, points, y, data_->curvesAsSemilandmarks)) {
    return false;
  }
  // n objects by p coordinates; checkTestable requires at least two groups with objects, so n is
  // at least 2 and the n - 1 divisor below is never zero.
  const int n = y.rows();
  const int p = y.cols();
  // Every point is present in every object, so the mean object is the column mean.
  std::vector<double> mean(static_cast<std::size_t>(p), 0.0);
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= p; ++j) mean[static_cast<std::size_t>(j - 1)] += y(i, j);
  }
  for (double& m : mean) m /= n;
  Matrix covariance(p, p);
  if (!covariance.hasData()) {
    ui.showError("Memory shortage.");
    return false;
  }
  // Only the upper triangle (k >= j) is accumulated; the scaling loop mirrors it into the lower
  // half.
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= p; ++j) {
      const double a = y(i, j) - mean[static_cast<std::size_t>(j - 1)];
      for (int k = j; k <= p; ++k)
        covariance(j, k) += a * (y(i, k) - mean[static_cast<std::size_t>(k - 1)]);
    }
  }
  for (int j = 1; j <= p; ++j) {
    for (int k = j; k <= p; ++k) {
      // Unbiased divisor: with n = 10 objects each cross-product sum is multiplied by 1/9.
      covariance(j, k) *= 1.0 / (n - 1);
      covariance(k, j) = covariance(j, k);
    }
  }
  MatrixSlot u;
  MatrixSlot d;
  MatrixSlot v;
  // The covariance is symmetric, so its singular values in row 1 of d serve as the variances along
  // the columns of V; the D of the note below stands for their square roots.
  if (!SVD(ui, u, d, v, &covariance)) return false;
  // Rows Z F D V' have covariance V D^2 V' = S for any orthogonal F: the first test takes
  // F = U, the later ones F = V'.
  Matrix firstMap(p, p);
  Matrix laterMap(p, p);
  if (!firstMap.hasData() || !laterMap.hasData()) {
    ui.showError("Memory shortage.");
    return false;
  }
  for (int a = 1; a <= p; ++a) {
    for (int b = 1; b <= p; ++b) {
      double first = 0.0;
      double later = 0.0;
      for (int k = 1; k <= p; ++k) {
        // sqrt of a negative value, or of one that is not a number, stays not a number.
        const double root = std::sqrt((*d)(1, k));
        // Both maps accumulate F(a,k) * root_k * V(b,k) over k, so each is F D V' with F = U for
        // firstMap and F = V' for laterMap.
        first += (*u)(a, k) * root * (*v)(b, k);
        later += (*v)(k, a) * root * (*v)(b, k);
      }
      firstMap(a, b) = first;
      laterMap(a, b) = later;
    }
  }

  std::array<double, 3> counters{0.0, 0.0, 0.0};
  detRateUndefined_ = false;
  const int tests = ptestSettings(context).nTests;
  Matrix z(n, p);
  Matrix simulated(n, p);
  if (!z.hasData() || !simulated.hasData()) {
    ui.showError("Memory shortage.");
    return false;
  }
  for (int t = 1; t <= tests; ++t) {
    testHeading(context, t);
    // Each test's normal draws start from a seed taken from the permutation generator, so they
    // depend on that generator's state.
    std::int32_t seed = -generator_.next();
    for (int i = 1; i <= n; ++i) {
      for (int j = 1; j <= p; ++j) z(i, j) = randomNormal(context.random, seed);
    }
    const Matrix& map = t == 1 ? firstMap : laterMap;
    for (int i = 1; i <= n; ++i) {
      // Row pointers are zero-based while the accessors are one-based, hence the k - 1 and j
      // offsets; each simulated row is the mean plus z_i times the map, e.g. for p = 2 out = mean
      // + z1 * map row 1 + z2 * map row 2.
      double* out = simulated.row(i);
      for (int j = 0; j < p; ++j) out[j] = mean[static_cast<std::size_t>(j)];
      const double* zi = z.row(i);
      for (int k = 1; k <= p; ++k) {
        const double factor = zi[k - 1];
        const double* mapRow = map.row(k);
        for (int j = 0; j < p; ++j) out[j] += factor * mapRow[j];
      }
    }
    // Lets the interface respond before each test, which runs all the permutations.
    ui.yieldToInterface();
    // groups is passed by value, so the test works on its own copy and every simulated data set
    // starts from the observed labels.
    if (!test(context, simulated, groups, groupTotal)) {
      ui.showError("Test size failed.");
      return false;
    }
    countRejections(context, counters, t);
  }
  testSizeSummary(context, " Sample-based test-size summary", " ------------------------------",
                  counters);
  return true;
}

}  // namespace talvex
