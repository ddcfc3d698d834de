#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "analysis/efa/efa_analysis.h"
#include "analysis/ptest/group_statistics.h"
#include "analysis/ptest/permutation_generator.h"
#include "analysis/ptest/ptest_analysis.h"
#include "analysis/ptest/ptest_settings.h"
#include "data/data_set.h"
#include "data/grouping.h"
#include "numeric/decompositions.h"
#include "numeric/statistics.h"
#include "shell/dispatcher.h"
#include "support/recording_front_end.h"
#include "ui/random.h"

namespace talvex {
namespace {

using testing::TestContext;

// A data set of `sizes` groups, objects of `points` landmarks in `dimension` dimensions drawn
// from a fixed stream; group g is shifted by `shift` * g in every coordinate.
void makeData(TestContext& t, const std::vector<int>& sizes, int points, int dimension,
              double shift, unsigned streamSeed = 7) {
  auto set = std::make_unique<DataSet>();
  set->setDimension(dimension);
  std::mt19937 stream(streamSeed);
  std::normal_distribution<double> normal;
  for (std::size_t g = 0; g < sizes.size(); ++g) {
    for (int k = 0; k < sizes[g]; ++k) {
      DataObject* object = set->addObject(t.context, "o", false);
      for (int pt = 0; pt < points; ++pt) {
        std::vector<double> c(static_cast<std::size_t>(dimension));
        for (double& v : c) v = normal(stream) + shift * static_cast<double>(g) * (pt + 1);
        object->addPoint(t.ui(), "", c.data(), false);
      }
    }
  }
  std::vector<std::string> groupSizes;
  for (std::size_t g = 0; g + 1 < sizes.size(); ++g) groupSizes.push_back(std::to_string(sizes[g]));
  if (sizes.size() > 1) groupObjects(t.context, *set, groupSizes, false);
  t.options().dataSet = std::move(set);
  t.frontEnd.clear();
}

Matrix dataMatrix(const DataSet& set) {
  std::vector<const DataObject*> objects;
  for (const auto& o : set.objects) objects.push_back(o.get());
  TestContext scratch;
  Matrix y;
  buildDataMatrix(scratch.ui(), objects, set.dimension, set.objects.front()->points.count(), y);
  return y;
}

// The one-way MANOVA matrices straight from the group means: between (H), within (E), total.
struct Manova {
  Matrix h, e, t;
};

Manova directManova(const Matrix& y, const std::vector<int>& groups, int groupCount) {
  const int n = y.rows();
  const int p = y.cols();
  std::vector<std::vector<double>> means(static_cast<std::size_t>(groupCount),
                                         std::vector<double>(static_cast<std::size_t>(p)));
  std::vector<double> grand(static_cast<std::size_t>(p));
  std::vector<int> counts(static_cast<std::size_t>(groupCount));
  for (int i = 1; i <= n; ++i) {
    const auto g = static_cast<std::size_t>(groups[static_cast<std::size_t>(i - 1)]);
    ++counts[g];
    for (int j = 1; j <= p; ++j) {
      means[g][static_cast<std::size_t>(j - 1)] += y(i, j);
      grand[static_cast<std::size_t>(j - 1)] += y(i, j) / n;
    }
  }
  for (std::size_t g = 0; g < means.size(); ++g) {
    for (double& m : means[g]) m /= counts[g];
  }
  Manova m{Matrix(p, p), Matrix(p, p), Matrix(p, p)};
  for (int i = 1; i <= n; ++i) {
    const auto g = static_cast<std::size_t>(groups[static_cast<std::size_t>(i - 1)]);
    for (int a = 1; a <= p; ++a) {
      for (int b = 1; b <= p; ++b) {
        const auto ua = static_cast<std::size_t>(a - 1);
        const auto ub = static_cast<std::size_t>(b - 1);
        m.e(a, b) += (y(i, a) - means[g][ua]) * (y(i, b) - means[g][ub]);
        m.t(a, b) += (y(i, a) - grand[ua]) * (y(i, b) - grand[ub]);
        m.h(a, b) += (means[g][ua] - grand[ua]) * (means[g][ub] - grand[ub]);
      }
    }
  }
  return m;
}

MatrixStats statsOf(const Matrix& m) {
  TestContext scratch;
  MatrixStats s;
  EXPECT_TRUE(mxSTATS(scratch.ui(), s, &m, 1e-9));
  return s;
}

std::vector<int> groupsOf(const DataSet& set) {
  std::vector<int> groups;
  for (const auto& o : set.objects) groups.push_back(o->group);
  return groups;
}

void expectClose(double expected, double actual, const char* what) {
  EXPECT_NEAR(actual, expected, 1e-9 * std::max(1.0, std::fabs(expected))) << what;
}

TEST(PermutationGenerator, DrawsTheFixedLinearCongruentialStream) {
  PermutationGenerator generator;
  generator.seed(1);
  const std::vector<int> expected{16838, 5758, 10113, 17515, 31051, 5627, 23010, 7419, 16212, 4086};
  std::vector<int> drawn;
  for (std::size_t k = 0; k < expected.size(); ++k) drawn.push_back(generator.next());
  EXPECT_EQ(drawn, expected);
  // The state wraps modulo 2^32 and the draw keeps bits 16 to 30 only.
  generator.seed(0xFFFFFFFFu);
  EXPECT_EQ(generator.next(),
            static_cast<int>(((0xFFFFFFFFu * 1103515245u + 12345u) >> 16) & 0x7fff));
  EXPECT_EQ(generator.state(), 0xFFFFFFFFu * 1103515245u + 12345u);
}

TEST(PermutationGenerator, PermutationStepExchangesEachRowWithADrawnOne) {
  PermutationGenerator generator;
  generator.seed(1);
  std::vector<int> rows{0, 1, 2, 3, 4};
  permuteRows(rows, generator);
  // Draws 16838, 5758, 10113, 17515, 31051 modulo 5: 3, 3, 3, 0, 1.
  // swap(0,3): 3 1 2 0 4; swap(1,3): 3 0 2 1 4; swap(2,3): 3 0 1 2 4; swap(3,0): 2 0 1 3 4;
  // swap(4,1): 2 4 1 3 0.
  EXPECT_EQ(rows, (std::vector<int>{2, 4, 1, 3, 0}));
}

// The observed statistics are those of the one-way MANOVA matrices, also for unequal groups,
// where an effect-coded design without an intercept would misplace the sums of squares.
TEST(PtestManova, ObservedStatisticsAreTheOneWayManovaMatrices) {
  struct Case {
    std::vector<int> sizes;
    int points;
    int dimension;
  };
  const Case cases[] = {
      {{23, 8, 20, 7}, 1, 2},  // p = 2 < G: every determinant defined
      {{23, 8, 20, 7}, 3, 2},  // p = 6 >= G: the explained determinant is not
      {{30, 29}, 2, 3},
      {{5, 3}, 4, 2},  // p = 8 > n - G = 6: only the trace and maxRoot of E are defined
  };
  for (const Case& c : cases) {
    TestContext t;
    makeData(t, c.sizes, c.points, c.dimension, 0.7);
    ptestSettings(t.context).nSamples = 0;
    mPTestClass ptest;
    ASSERT_TRUE(ptest.manova(t.context, false, true)) << t.frontEnd.output;
    const DataSet& set = *t.options().dataSet;
    // The run leaves its settings in the data set's history.
    EXPECT_EQ(set.programComments,
              (std::vector<std::string>{" pTest options...", "", "     nSamples: 0",
                                        "        alpha:    0.050"}));
    const Manova m = directManova(dataMatrix(set), groupsOf(set), groupCount(set));
    const MatrixStats h = statsOf(m.h);
    const MatrixStats e = statsOf(m.e);
    const MatrixStats total = statsOf(m.t);
    const PtestResults& r = ptest.results();
    const int p = c.points * c.dimension;
    const int n = set.objectCount();
    const int groups = static_cast<int>(c.sizes.size());
    expectClose(h.trace, r.explained.trace, "explained trace");
    expectClose(h.maxRoot, r.explained.maxRoot, "explained maxRoot");
    expectClose(e.trace, r.unexplained.trace, "unexplained trace");
    expectClose(e.maxRoot, r.unexplained.maxRoot, "unexplained maxRoot");
    expectClose(total.trace, r.total.trace, "total trace");
    expectClose(total.maxRoot, r.total.maxRoot, "total maxRoot");
    EXPECT_EQ(r.explained.detDefined, p < groups);
    EXPECT_EQ(r.unexplained.detDefined, p <= n - groups);
    if (r.explained.detDefined) expectClose(h.det, r.explained.det, "explained det");
    if (r.unexplained.detDefined) expectClose(e.det, r.unexplained.det, "unexplained det");
    expectClose(total.det, r.total.det, "total det");
    // No permutations: P = 1, except where the determinant has none.
    EXPECT_EQ(r.p[1], 1.0);
    EXPECT_EQ(r.p[2], 1.0);
    if (r.explained.detDefined) {
      EXPECT_EQ(r.p[0], 1.0);
    } else {
      EXPECT_TRUE(std::isnan(r.p[0]));
    }
  }
}

// The P-values of the permutation loop against the plain route: every permutation of the
// effect-coded, column-centred design regressed by the numerical library, with the same
// generator stream. Any thread count gives the same counts.
TEST(PtestManova, PValuesMatchRegressionOnEveryPermutedDesign) {
  TestContext t;
  makeData(t, {9, 6, 11}, 1, 2, 0.35, 11);
  const int permutations = 199;
  ptestSettings(t.context).nSamples = permutations;
  const DataSet& set = *t.options().dataSet;
  const Matrix y = dataMatrix(set);
  const int n = y.rows();
  const std::vector<int> groups = groupsOf(set);

  // The plain route.
  Matrix x(n, 2);
  for (int i = 1; i <= n; ++i) {
    const int g = groups[static_cast<std::size_t>(i - 1)];
    for (int j = 1; j <= 2; ++j) x(i, j) = g == 2 ? -1.0 : (g == j - 1 ? 1.0 : 0.0);
  }
  MatrixSlot xc;
  MatrixSlot yc;
  Matrix zero2(1, 2);
  Matrix zeroP(1, y.cols());
  ASSERT_TRUE(mxCENTER(t.ui(), xc, &zero2, &x));
  ASSERT_TRUE(mxCENTER(t.ui(), yc, &zeroP, &y));
  auto regress = [&](const Matrix& design) {
    MatrixStats h;
    MatrixStats e;
    MatrixSlot yhat;
    MatrixSlot b;
    EXPECT_TRUE(mxREGRE(t.ui(), h, e, nullptr, yhat, b, yc.get(), &design, 1e-9));
    return h;
  };
  const MatrixStats observed = regress(*xc);
  PermutationGenerator generator;
  generator.seed(20261216);
  std::array<int, 3> atLeast{1, 1, 1};
  std::vector<int> order(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) order[static_cast<std::size_t>(i)] = i;
  for (int k = 0; k < permutations; ++k) {
    permuteRows(order, generator);
    Matrix permuted(n, 2);
    for (int i = 1; i <= n; ++i) {
      for (int j = 1; j <= 2; ++j)
        permuted(i, j) = (*xc)(order[static_cast<std::size_t>(i - 1)] + 1, j);
    }
    const MatrixStats h = regress(permuted);
    atLeast[0] += h.det >= observed.det;
    atLeast[1] += h.trace >= observed.trace;
    atLeast[2] += h.maxRoot >= observed.maxRoot;
  }
  std::array<double, 3> expected{};
  for (std::size_t s = 0; s < 3; ++s) expected[s] = atLeast[s] / (permutations + 1.0);
  // Neither trivial nor saturated, so the comparison means something.
  EXPECT_GT(expected[1], 0.01);
  EXPECT_LT(expected[1], 0.9);

  for (int threads : {1, 2, 3, 8}) {
    mPTestClass ptest;
    ptest.setThreads(threads);
    ptest.generator().seed(20261216);
    ASSERT_TRUE(ptest.manova(t.context, false, false));
    EXPECT_EQ(ptest.results().p, expected) << threads << " threads";
  }
}

// A permutation that splits the objects as observed ties exactly, so identical objects give
// P = 1, and with no permutations every P is 1.
TEST(PtestManova, TiesCountTowardP) {
  TestContext t;
  makeData(t, {4, 4, 4}, 2, 2, 0.0);
  for (auto& object : t.options().dataSet->objects) {
    for (Point& point : object->points.items)
      std::fill(point.coords.begin(), point.coords.end(), 2.5);
  }
  ptestSettings(t.context).nSamples = 50;
  mPTestClass ptest;
  ASSERT_TRUE(ptest.manova(t.context, false, false));
  EXPECT_EQ(ptest.results().p[1], 1.0);
  EXPECT_EQ(ptest.results().p[2], 1.0);

  // Two far-apart groups of two: only a permutation that splits the four objects as observed
  // (with either group number) reaches the observed statistic, and it must tie exactly.
  TestContext u;
  makeData(u, {2, 2}, 1, 2, 50.0, 3);
  ptestSettings(u.context).nSamples = 59;
  mPTestClass small;
  small.generator().seed(5);
  ASSERT_TRUE(small.manova(u.context, false, false));
  PermutationGenerator replay;
  replay.seed(5);
  std::vector<int> labels{0, 0, 1, 1};
  int sameSplit = 0;
  for (int k = 0; k < 59; ++k) {
    permuteRows(labels, replay);
    sameSplit += labels[0] == labels[1];
  }
  EXPECT_GT(sameSplit, 5);
  EXPECT_EQ(small.results().p[1], (1.0 + sameSplit) / 60.0);
  EXPECT_EQ(small.results().p[2], (1.0 + sameSplit) / 60.0);
}

TEST(PtestManova, RefusesDataItCannotTest) {
  struct Case {
    const char* what;
    void (*spoil)(TestContext&);
    const char* error;
  };
  const Case cases[] = {
      {"no data", [](TestContext& t) { t.options().dataSet.reset(); }, "Nothing to test."},
      {"ungrouped", [](TestContext& t) { t.options().dataSet->grouped = false; }, "No groups."},
      {"one group",
       [](TestContext& t) {
         for (auto& o : t.options().dataSet->objects) o->group = 0;
       },
       "Only one group: there is nothing to compare."},
      {"missing point",
       [](TestContext& t) { t.options().dataSet->objects[3]->points.items[1].missing = true; },
       "Object 4 has a missing point."},
      {"fewer points",
       [](TestContext& t) { t.options().dataSet->objects[5]->points.items.pop_back(); },
       "Object 6 has 1 points; the first object has 2."},
      {"no points", [](TestContext& t) { t.options().dataSet->objects[0]->points.items.clear(); },
       "No points."},
  };
  for (const Case& c : cases) {
    TestContext t;
    makeData(t, {4, 4}, 2, 2, 1.0);
    c.spoil(t);
    mPTestClass ptest;
    EXPECT_FALSE(ptest.manova(t.context, false, true)) << c.what;
    EXPECT_FALSE(ptest.pairwise(t.context)) << c.what;
    EXPECT_FALSE(ptest.sampleBased(t.context)) << c.what;
    EXPECT_EQ(t.frontEnd.errors, std::vector<std::string>(3, c.error)) << c.what;
    EXPECT_EQ(t.frontEnd.output.find("MANOVA"), std::string::npos) << c.what;
  }
}

std::vector<std::string> linesStartingWith(const testing::RecordingFrontEnd& frontEnd,
                                           const std::string& prefix) {
  std::vector<std::string> found;
  for (const std::string& line : frontEnd.lines()) {
    if (line.rfind(prefix, 0) == 0) found.push_back(line);
  }
  return found;
}

// A P-value below alpha / nPairs is marked, one equal to it is not. Far-apart groups and two
// permutations: every pair's P is 1/3 unless a permutation splits its objects as observed.
// "ptest manova efa" tests the coefficient table: its total SSCP trace is the table's sum of
// squared deviations from the column means.
TEST(PtestManova, EfaCoefficientsAreTestedLikeCoordinates) {
  TestContext t;
  t.options().dataSet = std::make_unique<DataSet>();
  DataSet& set = *t.options().dataSet;
  for (int k = 0; k < 6; ++k) {
    DataObject* object = set.addObject(t.context, "", false);
    object->addCurve(t.ui(), "", false);
    for (int i = 0; i < 40; ++i) {
      const double u = 2 * 3.14159265358979323846 * i / 40;
      const double xy[2] = {2.0 * std::cos(u), (1.0 + 0.2 * k) * std::sin(u)};
      object->addCurvePoint(t.ui(), xy);
    }
  }
  t.frontEnd.answers = {"y"};
  dispatchCommand(t.context, "group 3");
  dispatchCommand(t.context, "ptest manova efa");
  EXPECT_EQ(t.frontEnd.errors, std::vector<std::string>{"No EFA coefficients: run efa first."});
  dispatchCommand(t.context, "set efa nharmonics 2");
  dispatchCommand(t.context, "set ptest nsamples 19");
  dispatchCommand(t.context, "efa");
  t.frontEnd.clear();
  dispatchCommand(t.context, "ptest manova efa");
  ASSERT_TRUE(t.frontEnd.errors.empty()) << t.frontEnd.output;
  EXPECT_NE(t.frontEnd.output.find(
                " Single classification MANOVA of the EFA coefficients (6 objects, 8 variables)"),
            std::string::npos);
  const auto* efa = dynamic_cast<const mEFAClass*>(t.context.slot(AnalysisKind::kEfa).get());
  const auto* test = dynamic_cast<const mPTestClass*>(t.context.slot(AnalysisKind::kPtest).get());
  ASSERT_NE(efa, nullptr);
  ASSERT_NE(test, nullptr);
  const EfaCoefficientTable table = efa->coefficientTable();
  double total = 0.0;
  for (int c = 0; c < table.cols(); ++c) {
    double mean = 0.0;
    for (int r = 0; r < table.rows(); ++r) mean += table.at(r, c) / table.rows();
    for (int r = 0; r < table.rows(); ++r) total += std::pow(table.at(r, c) - mean, 2);
  }
  EXPECT_NEAR(test->results().total.trace, total, 1e-9 * std::max(1.0, total));
}

TEST(PtestPairwise, MarksPValuesBelowTheCorrectedLevelOnly) {
  struct Case {
    std::vector<int> sizes;
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      // alpha' = 1/3 = P: no mark.
      {{5, 6, 7},
       {"        a|         -", "        b|     0.333          -",
        "        c|     0.333      0.333          -"}},
      // alpha' = 1 > P: marked.
      {{5, 6}, {"        a|         -", "        b|     0.333*         -"}},
  };
  for (const Case& c : cases) {
    TestContext t;
    makeData(t, c.sizes, 2, 2, 40.0);
    std::vector<std::string> labels{"a", "b", "c"};
    labels.resize(c.sizes.size());
    ASSERT_TRUE(labelGroups(t.context, *t.options().dataSet, labels, false));
    ptestSettings(t.context).nSamples = 2;
    ptestSettings(t.context).alpha = 1.0;
    mPTestClass ptest;
    ptest.generator().seed(99);
    t.frontEnd.clear();
    ASSERT_TRUE(ptest.pairwise(t.context)) << t.frontEnd.output;
    std::vector<std::string> rows;
    for (const char* label : {"        a|", "        b|", "        c|"}) {
      for (const std::string& line : linesStartingWith(t.frontEnd, label)) rows.push_back(line);
    }
    EXPECT_EQ(rows, c.rows);
    // The objects of the later group of a pair come first in the pair's line.
    EXPECT_EQ(linesStartingWith(t.frontEnd, " b - a    n: ").front(), " b - a    n: 6, 5");
  }
}

// The rejection rates count P-values strictly below alpha: with one permutation every P is
// 1/2 or 1, so alpha = 1/2 rejects nothing and alpha = 1 exactly the tests with P = 1/2.
TEST(PtestTestSize, RejectsOnlyPValuesBelowAlpha) {
  for (double alpha : {0.5, 1.0}) {
    for (bool limited : {true, false}) {
      TestContext t;
      makeData(t, {6, 7}, 2, 2, 0.0);
      ptestSettings(t.context).nSamples = 1;
      ptestSettings(t.context).nTests = 8;
      ptestSettings(t.context).alpha = alpha;
      mPTestClass ptest;
      ptest.generator().seed(17);
      ASSERT_TRUE(limited ? ptest.sampleLimited(t.context) : ptest.sampleBased(t.context));
      int rejected = 0;
      int tests = 0;
      std::vector<std::string> cumulative = linesStartingWith(t.frontEnd, "  Cum. P rejected: ");
      for (const std::string& line : linesStartingWith(t.frontEnd, " P > Explained_SS: ")) {
        const double trace = std::stod(line.substr(19 + 8 + 3, 8));
        ASSERT_TRUE(trace == 0.5 || trace == 1.0) << line;
        rejected += trace < alpha;
        ++tests;
        // After test t the rate divides by t.
        char expected[32];
        std::snprintf(expected, sizeof expected, "%8.3f", static_cast<double>(rejected) / tests);
        EXPECT_EQ(cumulative[static_cast<std::size_t>(tests - 1)].substr(19 + 8 + 3, 8), expected);
      }
      EXPECT_EQ(tests, 8);
      if (alpha == 0.5) {
        EXPECT_EQ(rejected, 0);
      } else {
        EXPECT_GT(rejected, 0);
      }
      char summary[32];
      std::snprintf(summary, sizeof summary, "%8.3f", rejected / 8.0);
      EXPECT_EQ(linesStartingWith(t.frontEnd, " P rejected: ").front().substr(13 + 8 + 3, 8),
                summary);
    }
  }
}

// The simulated samples: test t seeds the normal deviates with the negated next draw of the
// permutation generator and maps them by U D V' (first test) or V' D V' (later tests) of the
// covariance S = U diag(d) V', D = diag(sqrt d), around the mean. Replayed here, the total
// sum of squares of each simulated sample must be the one printed.
TEST(PtestTestSize, SimulatedSamplesFollowTheSeededStream) {
  TestContext t;
  makeData(t, {5, 4}, 2, 2, 0.5, 23);
  ptestSettings(t.context).nSamples = 0;
  ptestSettings(t.context).nTests = 3;
  t.options().fullPrecision = true;
  mPTestClass ptest;
  ptest.generator().seed(123);
  ASSERT_TRUE(ptest.sampleBased(t.context));
  std::vector<std::string> totals = linesStartingWith(t.frontEnd, "         Total_SS: ");
  ASSERT_EQ(totals.size(), 3u);

  const Matrix y = dataMatrix(*t.options().dataSet);
  const int n = y.rows();
  const int p = y.cols();
  Matrix zero(1, p);
  MatrixSlot yc;
  ASSERT_TRUE(mxCENTER(t.ui(), yc, &zero, &y));
  MatrixSlot cross;
  ASSERT_TRUE(mxAtMUL(t.ui(), cross, yc.get(), yc.get()));
  MatrixSlot s;
  ASSERT_TRUE(mxAb(t.ui(), s, cross.get(), 1.0 / (n - 1)));
  MatrixSlot u;
  MatrixSlot d;
  MatrixSlot v;
  ASSERT_TRUE(SVD(t.ui(), u, d, v, s.get()));
  RandomState normals;
  PermutationGenerator replay;
  replay.seed(123);
  for (int test = 1; test <= 3; ++test) {
    std::int32_t seed = -replay.next();
    Matrix z(n, p);
    for (int i = 1; i <= n; ++i) {
      for (int j = 1; j <= p; ++j) z(i, j) = randomNormal(normals, seed);
    }
    Matrix simulated(n, p);
    for (int i = 1; i <= n; ++i) {
      for (int b = 1; b <= p; ++b) {
        double value = 0.0;
        for (int a = 1; a <= p; ++a) {
          for (int k = 1; k <= p; ++k) {
            const double f = test == 1 ? (*u)(a, k) : (*v)(k, a);
            value += z(i, a) * f * std::sqrt((*d)(1, k)) * (*v)(b, k);
          }
        }
        simulated(i, b) = value;  // the mean moves every row alike: no part of the total SS
      }
    }
    Matrix centre(1, p);
    MatrixSlot centred;
    ASSERT_TRUE(mxCENTER(t.ui(), centred, &centre, &simulated));
    double trace = 0.0;
    for (int i = 1; i <= n; ++i) {
      for (int j = 1; j <= p; ++j) trace += (*centred)(i, j) * (*centred)(i, j);
    }
    const double printedTrace =
        std::stod(totals[static_cast<std::size_t>(test - 1)].substr(19 + 17 + 3, 17));
    EXPECT_NEAR(printedTrace, trace, 1e-9 * trace) << "test " << test;
  }
}

// Rates over no tests would be 0 / 0: both analyses refuse to run none.
TEST(PtestTestSize, RefusesZeroTests) {
  TestContext t;
  makeData(t, {4, 4}, 1, 2, 1.0);
  ptestSettings(t.context).nTests = 0;
  mPTestClass ptest;
  EXPECT_FALSE(ptest.sampleLimited(t.context));
  EXPECT_FALSE(ptest.sampleBased(t.context));
  EXPECT_EQ(t.frontEnd.errors,
            std::vector<std::string>(2, "Number of tests is 0: nothing to simulate."));
  EXPECT_EQ(t.frontEnd.output.find("Test:"), std::string::npos);
}

TEST(GroupStatistics, JacobiEigenvaluesOfKnownMatrices) {
  std::vector<double> roots;
  std::vector<double> a{2, 1, 0, 1, 2, 0, 0, 0, 5};
  symmetricEigenvalues(a, 3, roots);
  ASSERT_EQ(roots.size(), 3u);
  EXPECT_NEAR(roots[0], 5.0, 1e-14);
  EXPECT_NEAR(roots[1], 3.0, 1e-14);
  EXPECT_NEAR(roots[2], 1.0, 1e-14);
  std::vector<double> b{4, -2, -2, 1};  // rank one: 5 and 0
  symmetricEigenvalues(b, 2, roots);
  EXPECT_NEAR(roots[0], 5.0, 1e-14);
  EXPECT_NEAR(roots[1], 0.0, 1e-14);
}

}  // namespace
}  // namespace talvex

namespace talvex {
namespace {

// Runs "ptest WORD" as typed, on a fresh analysis object with the given thread count, and
// returns the seed it reported.
std::string seedShown(TestContext& t, const std::string& words, int threads,
                      PtestResults* results) {
  mPTestClass ptest;
  ptest.setThreads(threads);
  TokenArray tokens;
  tokens.append(words);
  t.frontEnd.clear();
  EXPECT_TRUE(ptest.handle(t.context, tokens)) << t.frontEnd.output;
  if (results != nullptr) *results = ptest.results();
  const std::string prefix = " Random seed: ";
  for (const std::string& line : t.frontEnd.lines()) {
    if (line.starts_with(prefix)) return line.substr(prefix.size());
  }
  return "";
}

// Every run shows the seed it started from; setting that seed repeats the run exactly, on any
// number of threads, and the seed is kept in the program comments. The command's own seed
// comes before "set random seed".
TEST(PtestSeed, TheSeedShownRepeatsTheRun) {
  TestContext t;
  makeData(t, {6, 5, 6}, 2, 2, 0.15);
  PtestSettings& settings = ptestSettings(t.context);
  settings.nSamples = 199;
  PtestResults fresh;
  const std::string shown = seedShown(t, "manova", 2, &fresh);
  ASSERT_FALSE(shown.empty());
  // Neither the smallest nor the largest P possible: the permutations drawn decide it.
  EXPECT_GT(fresh.p[1], 0.02);
  EXPECT_LT(fresh.p[1], 0.98);
  const std::vector<std::string>& comments = t.options().dataSet->programComments;
  EXPECT_NE(std::find(comments.begin(), comments.end(), " Random seed: " + shown), comments.end());

  settings.seed = static_cast<std::uint32_t>(std::stoul(shown));
  for (int threads : {1, 3, 8}) {
    PtestResults again;
    EXPECT_EQ(seedShown(t, "manova", threads, &again), shown);
    EXPECT_EQ(again.p[1], fresh.p[1]) << threads << " threads";
    EXPECT_EQ(again.p[2], fresh.p[2]) << threads << " threads";
  }

  settings.seed.reset();
  t.context.randomSeed = 12345;
  PtestResults fromRandom;
  EXPECT_EQ(seedShown(t, "manova", 2, &fromRandom), "12345");
  settings.seed = 99;
  EXPECT_EQ(seedShown(t, "manova", 2, nullptr), "99");
  settings.seed.reset();
  PtestResults repeated;
  EXPECT_EQ(seedShown(t, "manova", 2, &repeated), "12345");
  EXPECT_EQ(repeated.p[1], fromRandom.p[1]);
  EXPECT_EQ(repeated.p[2], fromRandom.p[2]);
}

// A test-size run draws normal deviates two at a time; one left over from an earlier run must
// not start the next, or the same seed would give different samples.
TEST(PtestSeed, TestSizeRunsRepeatWithTheirSeed) {
  TestContext t;
  makeData(t, {3, 4}, 1, 3, 0.0);  // 7 x 3 numbers: an odd count of deviates per test
  PtestSettings& settings = ptestSettings(t.context);
  settings.nSamples = 9;
  settings.nTests = 3;
  settings.seed = 4242;
  seedShown(t, "statsize", 1, nullptr);
  const std::string first = t.frontEnd.output;
  seedShown(t, "statsize", 1, nullptr);
  EXPECT_EQ(t.frontEnd.output, first);
  EXPECT_NE(first.find(" Random seed: 4242"), std::string::npos);
}

TEST(PtestSeed, SeedSettingsTakeWholeNumbersOrOff) {
  struct Case {
    std::string value;
    std::optional<std::uint32_t> seed;
    bool refused;
  };
  const Case cases[] = {{"0", 0u, false},         {"4294967295", 4294967295u, false},
                        {"4294967296", 5u, true}, {"-1", 5u, true},
                        {"1e3", 5u, true},        {"OFF", std::nullopt, false}};
  for (const Case& c : cases) {
    TestContext t;
    ptestSettings(t.context).seed = 5;
    CommandLine line;
    for (const char* word : {"set", "ptest", "seed"}) line.tokens.append(word);
    line.tokens.append(c.value);
    setPtestOptions(t.context, line);
    EXPECT_EQ(ptestSettings(t.context).seed, c.seed) << c.value;
    EXPECT_EQ(t.frontEnd.errors.size(), c.refused ? 1u : 0u) << c.value;
  }
}

}  // namespace
}  // namespace talvex
