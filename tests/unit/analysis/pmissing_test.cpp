#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "analysis/pmissing/pmissing_analysis.h"
#include "analysis/pmissing/pmissing_settings.h"
#include "analysis/superimposition/superimposition_options.h"
#include "analysis/superimposition_fixtures.h"
#include "core/context.h"
#include "data/data_set.h"
#include "support/recording_front_end.h"

namespace talvex {
namespace {

using testing::Config;
using testing::coordsOf;
using testing::loadConfigs;
using testing::rotationMatrix;
using testing::similar;
using testing::TestContext;
using testing::words;

constexpr double kNan = NAN;

// A shape of five landmarks with no symmetry, and copies of it in other sizes, orientations
// and places.
const Config kShape = {0.0, 0.0, 4.0, 0.5, 5.0, 3.0, 1.5, 4.0, -1.0, 2.0};

std::vector<Config> similarCopies(const Config& shape, int count) {
  std::vector<Config> out;
  for (int k = 0; k < count; ++k) {
    out.push_back(similar(shape, 2, rotationMatrix(2, 0.3 + 0.9 * k), 0.6 + 0.7 * k,
                          {3.0 * k - 4.0, 10.0 - 2.5 * k}));
  }
  return out;
}

// The configurations with the given (object, point) pairs (1-based) made missing.
std::vector<Config> hidden(std::vector<Config> configs, const std::vector<std::pair<int, int>>& at,
                           int d = 2) {
  for (auto [object, point] : at) {
    for (int j = 0; j < d; ++j) {
      configs[static_cast<std::size_t>(object - 1)][static_cast<std::size_t>((point - 1) * d + j)] =
          kNan;
    }
  }
  return configs;
}

class PMissing : public ::testing::Test {
 protected:
  PMissingOptions& options() { return pmissingOptions(t.context); }
  SuperimpositionOptions& superOptions() { return superimpositionOptions(t.context); }
  mPMissingClass& module() {
    if (!module_) module_ = std::make_unique<mPMissingClass>(t.context);
    return *module_;
  }
  bool run(const std::string& line) {
    TokenArray tokens = words("pmissing " + line);
    return module().handle(tokens);
  }
  void set(const std::string& line) {
    CommandLine command{words("set pmissing " + line), {}};
    setPMissingCommand(t.context, command);
  }
  DataSet& data() { return *t.context.options.dataSet; }
  bool printed(const std::string& line) const {
    const auto lines = t.frontEnd.lines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  int countOf(const std::string& line) const {
    const auto lines = t.frontEnd.lines();
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
  }
  void expectConfigsNear(const std::vector<Config>& expected, double tolerance) {
    ASSERT_EQ(data().objectCount(), static_cast<int>(expected.size()));
    for (int k = 1; k <= data().objectCount(); ++k) {
      const Config got = coordsOf(*data().objectAt(k));
      ASSERT_EQ(got.size(), expected[static_cast<std::size_t>(k - 1)].size());
      for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i], expected[static_cast<std::size_t>(k - 1)][i], tolerance)
            << "object " << k << " value " << i;
      }
      for (const Point& p : data().objectAt(k)->points.items) EXPECT_FALSE(p.missing);
    }
  }

  TestContext t;
  std::unique_ptr<mPMissingClass> module_;
};

// Configurations that differ only by a similarity: whatever is hidden comes back exactly,
// through the mean or the spline, under either fit, with either inclusion, with prescaling,
// and when the estimate must be carried back through a scale, a rotation and a translation.
TEST_F(PMissing, SimilarConfigurationsGetTheirHiddenLandmarksBackExactly) {
  struct Case {
    ImputationMethod method;
    ImputationFit fit;
    Inclusion inclusion;
    PrescalingKind prescaling;
  };
  const Case cases[] = {
      {ImputationMethod::kMean, ImputationFit::kGpa, Inclusion::kPartial, PrescalingKind::kNone},
      {ImputationMethod::kMean, ImputationFit::kGpa, Inclusion::kFull, PrescalingKind::kNone},
      {ImputationMethod::kMean, ImputationFit::kOpa, Inclusion::kPartial, PrescalingKind::kNone},
      {ImputationMethod::kMean, ImputationFit::kOpa, Inclusion::kFull, PrescalingKind::kNone},
      {ImputationMethod::kMean, ImputationFit::kGpa, Inclusion::kPartial, PrescalingKind::kLambda},
      {ImputationMethod::kSpline, ImputationFit::kGpa, Inclusion::kPartial, PrescalingKind::kNone},
      {ImputationMethod::kSpline, ImputationFit::kOpa, Inclusion::kFull, PrescalingKind::kLambda},
  };
  const std::vector<Config> truth = similarCopies(kShape, 6);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(imputationName(c.method)) + " fit " +
                 std::to_string(static_cast<int>(c.fit)) + " inclusion " +
                 std::to_string(static_cast<int>(c.inclusion)) + " prescaling " +
                 std::to_string(static_cast<int>(c.prescaling)));
    module_.reset();
    options().imputation = c.method;
    options().superimposition = c.fit;
    options().inclusion = c.inclusion;
    superOptions().prescaling = c.prescaling;
    // Object 1 stays whole: it is the reference of the ordinary fit.
    loadConfigs(t, 2, hidden(truth, {{2, 2}, {4, 4}, {4, 5}, {6, 1}}));
    ASSERT_TRUE(run("impute"));
    expectConfigsNear(truth, 1e-9);
  }
}

// The letter's restore left this landmark at (-2.06, 6.51) or (-1.41, 4.92).
TEST_F(PMissing, EstimateReturnsToTheObjectsOwnFrameExactly) {
  const Config shape = {-2.0, 7.0, 3.0, 1.0, 6.0, 5.0, 1.0, 9.0};
  std::vector<Config> truth = {shape};
  for (int k = 1; k < 5; ++k) {
    truth.push_back(similar(shape, 2, rotationMatrix(2, 0.5 * k), 1.0 + 0.8 * k, {5.0 * k, -3.0}));
  }
  options().superimposition = ImputationFit::kGpa;
  superOptions().prescaling = PrescalingKind::kLambda;
  superOptions().initialRefI = 2;
  loadConfigs(t, 2, hidden(truth, {{1, 1}}));
  ASSERT_TRUE(run("impute"));
  const Point& point = *data().objectAt(1)->pointAt(1);
  EXPECT_NEAR(point.coords[0], -2.0, 1e-10);
  EXPECT_NEAR(point.coords[1], 7.0, 1e-10);
  EXPECT_TRUE(printed(" Imputing values of 1 point(s) for object 1."));
}

// A bilaterally symmetric form, placed anywhere: its mirror image supplies each missing
// paired landmark exactly. A landmark on the plane of symmetry has no partner and stays
// missing.
TEST_F(PMissing, ReflectionRecoversPairedLandmarksOfASymmetricForm) {
  // Pairs 1-3 and 5-6; 2 and 4 on the midline.
  const Config symmetric = {-3.0, 1.0, 0.0, 4.0, 3.0, 1.0, 0.0, -2.0, -1.0, -1.0, 1.0, -1.0};
  const std::vector<Config> truth = {
      similar(symmetric, 2, rotationMatrix(2, 0.7), 2.5, {5.0, -3.0}),
      similar(symmetric, 2, rotationMatrix(2, -2.1), 0.5, {-1.0, 8.0})};
  for (ImputationFit fit : {ImputationFit::kGpa, ImputationFit::kOpa}) {
    module_.reset();
    loadConfigs(t, 2, hidden(truth, {{1, 1}, {2, 3}}));
    options().imputation = ImputationMethod::kReflect;
    options().superimposition = fit;
    set("rmap 3,2,1,4,6,5");
    ASSERT_TRUE(run("impute"));
    expectConfigsNear(truth, 1e-9);
  }

  module_.reset();
  loadConfigs(t, 2, hidden(truth, {{1, 1}, {1, 2}}));
  set("rmap 3,2,1,4,6,5");
  t.frontEnd.clear();
  ASSERT_TRUE(run("impute"));
  const Config got = coordsOf(*data().objectAt(1));
  EXPECT_NEAR(got[0], truth[0][0], 1e-9);
  EXPECT_NEAR(got[1], truth[0][1], 1e-9);
  EXPECT_TRUE(std::isnan(got[2]));
  EXPECT_TRUE(data().objectAt(1)->pointAt(2)->missing);
  EXPECT_TRUE(printed(" Point 2 of object 1 has no estimate; it stays missing."));
}

// Landmark 3 is an exact affine function of landmarks 1 and 2 across the objects: the
// regression with an intercept recovers it exactly (the letter's deviations from a mean that
// includes the target returned (7.24, 12.01) for a true (9, 9) of this kind).
TEST_F(PMissing, RegressionRecoversAnExactLinearRelation) {
  auto relation = [](Config& c) {
    c[4] = 0.5 * c[0] - 1.5 * c[1] + 0.25 * c[2] + 2.0 * c[3] + 3.0;
    c[5] = -c[0] + 0.75 * c[1] + 1.25 * c[2] - 0.5 * c[3] + 7.0;
  };
  std::mt19937 gen(5);
  std::uniform_real_distribution<double> uniform(-4.0, 4.0);
  std::vector<Config> truth;
  for (int k = 0; k < 8; ++k) {
    Config c(6);
    for (int i = 0; i < 4; ++i) c[static_cast<std::size_t>(i)] = uniform(gen);
    relation(c);
    truth.push_back(c);
  }
  // The landmark to estimate lies at (9, 9).
  truth[0] = {2.0, 0.0, 4.0, 2.0, 0.0, 0.0};
  relation(truth[0]);
  ASSERT_EQ(truth[0][4], 9.0);
  ASSERT_EQ(truth[0][5], 9.0);
  struct Case {
    RegressionMaximize maximize;
    std::vector<std::pair<int, int>> hide;
  };
  // Keeping the objects drops a predictor missing anywhere; keeping the predictors drops the
  // objects that lack one.
  const Case cases[] = {{RegressionMaximize::kObjs, {{1, 3}}},
                        {RegressionMaximize::kVars, {{1, 3}, {5, 1}}}};
  for (const Case& c : cases) {
    module_.reset();
    options().imputation = ImputationMethod::kRegression;
    options().maximize = c.maximize;
    loadConfigs(t, 2, hidden(truth, c.hide));
    ASSERT_TRUE(run("impute"));
    const Point& point = *data().objectAt(1)->pointAt(3);
    EXPECT_NEAR(point.coords[0], truth[0][4], 1e-9);
    EXPECT_NEAR(point.coords[1], truth[0][5], 1e-9);
    EXPECT_TRUE(printed("  Regression: 100% explained"));
  }
}

// Twelve objects of three landmarks: the object flags have one entry per object and the count.
TEST_F(PMissing, RegressionObjectFlagsAreSizedByTheObjects) {
  std::vector<Config> configs;
  for (int k = 0; k < 12; ++k) {
    configs.push_back({0.0, 0.0, 1.0 + 0.1 * k, 0.0, 0.5, 1.0 + 0.05 * k * k});
  }
  options().imputation = ImputationMethod::kRegression;
  options().maximize = RegressionMaximize::kVars;
  loadConfigs(t, 2, hidden(configs, {{1, 2}, {7, 3}}));
  ASSERT_TRUE(run("impute"));
  const std::string stars(50, '*');
  EXPECT_TRUE(printed(" 1 0 1 2"));  // predictors of object 1
  EXPECT_TRUE(printed(" 0 1 0 1"));  // responses
  EXPECT_TRUE(printed(" 0 1 1 1 1 1 0 1 1 1 1 1 10"));
  EXPECT_EQ(countOf(stars), 6);
}

TEST_F(PMissing, ALandmarkWithoutAnySourceStaysMissing) {
  struct Case {
    const char* what;
    ImputationMethod method;
    std::vector<std::pair<int, int>> hide;
    std::vector<std::string> messages;
    bool result;
  };
  const Case cases[] = {
      {"every object lacks it",
       ImputationMethod::kMean,
       {{1, 3}, {2, 3}, {3, 3}},
       {" Point 3 of object 1 has no estimate; it stays missing."},
       true},
      {"too few known landmarks for the spline",
       ImputationMethod::kSpline,
       {{1, 1}, {1, 2}},
       {"Insufficient points.", "imputeLevel2 getSplineImputation error."},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    module_.reset();
    t.frontEnd.clear();
    options().imputation = c.method;
    loadConfigs(t, 2, hidden({{0, 0, 1, 0, 0, 1}, {0, 0, 2, 0, 0, 2}, {1, 1, 3, 1, 1, 3}}, c.hide));
    EXPECT_EQ(run("impute"), c.result);
    for (auto [object, point] : c.hide) {
      if (object != 1) continue;
      const Point& p = *data().objectAt(object)->pointAt(point);
      EXPECT_TRUE(p.missing);
      EXPECT_TRUE(p.coords.empty());
    }
    for (const std::string& message : c.messages) {
      const bool seen = printed(message) ||
                        std::count(t.frontEnd.errors.begin(), t.frontEnd.errors.end(), message) > 0;
      EXPECT_TRUE(seen) << message;
    }
  }
}

// Placeholder objects without a single landmark cannot be estimated: the imputation is refused
// before any work, in one error that names them and the way out, and nothing changes.
TEST_F(PMissing, ObjectsWithoutAnyLandmarkAreRefusedUpFront) {
  options().superimposition = ImputationFit::kGpa;
  std::vector<Config> configs = similarCopies(kShape, 4);
  configs = hidden(configs, {{2, 1}, {2, 2}, {2, 3}, {2, 4}, {2, 5}, {4, 2}});
  configs.push_back(Config(10, kNan));
  loadConfigs(t, 2, configs);
  data().objectAt(5)->setLabel("empty slide");
  t.frontEnd.clear();
  EXPECT_FALSE(run("impute"));
  EXPECT_EQ(
      t.frontEnd.errors,
      std::vector<std::string>{
          "2 objects have no landmark with coordinates, so nothing to estimate from: "
          "Object 2 (obj2), Object 5 (empty slide). Remove them with 'delete objects empty', then "
          "run pmissing impute again."});
  EXPECT_EQ(t.frontEnd.lines().size(), 1u) << t.frontEnd.output;
  EXPECT_TRUE(data().objectAt(4)->pointAt(2)->missing);
}

// Collinear known landmarks leave the spline undetermined: that object keeps its landmark
// missing, the others still get theirs.
TEST_F(PMissing, SplineOnCollinearLandmarksLeavesThatObjectAlone) {
  options().imputation = ImputationMethod::kSpline;
  // Landmarks 1-3 lie on a line: without landmark 4 the spline is undetermined.
  const Config shape = {0, 0, 1, 1, 2, 2, 0, 3};
  loadConfigs(t, 2, hidden({shape, shape, shape, shape}, {{1, 4}, {3, 2}}));
  EXPECT_FALSE(run("impute"));
  EXPECT_TRUE(data().objectAt(1)->pointAt(4)->missing);
  EXPECT_FALSE(data().objectAt(3)->pointAt(2)->missing);
  EXPECT_NEAR(data().objectAt(3)->pointAt(2)->coords[0], 1.0, 1e-9);
  EXPECT_NEAR(data().objectAt(3)->pointAt(2)->coords[1], 1.0, 1e-9);
  EXPECT_EQ(t.frontEnd.errors,
            (std::vector<std::string>{"Matrix inversion failure.",
                                      "imputeLevel2 getSplineImputation error."}));
}

TEST_F(PMissing, IterationsStopOnConvergenceAndNeverAfterAFailedPass) {
  // Similar configurations: the second pass moves nothing.
  options().superimposition = ImputationFit::kGpa;
  options().maxIterations = 5;
  loadConfigs(t, 2, hidden(similarCopies(kShape, 5), {{2, 3}, {4, 1}}));
  ASSERT_TRUE(run("impute"));
  EXPECT_TRUE(module().converged());
  EXPECT_EQ(module().iterationsDone(), 2);
  EXPECT_EQ((*module().convergence())(1, 1), -1.0);
  EXPECT_LT((*module().convergence())(1, 2), 1e-6);
  EXPECT_TRUE(printed(" Iteration 1"));
  EXPECT_TRUE(printed("  Criterion:   -1.000"));
  EXPECT_TRUE(printed(" Stopping upon convergence."));
  EXPECT_FALSE(printed(" Iteration 3"));

  // One object fails every pass (its known landmarks 1-3 lie on a line, which leaves the
  // spline undetermined): however still the others stand, the run never claims convergence.
  module_.reset();
  t.frontEnd.clear();
  options().imputation = ImputationMethod::kSpline;
  options().maxIterations = 3;
  loadConfigs(t, 2, hidden(similarCopies({0, 0, 1, 1, 2, 2, 0, 3}, 4), {{1, 4}, {2, 2}}));
  EXPECT_FALSE(run("impute"));
  EXPECT_FALSE(module().converged());
  EXPECT_EQ(module().iterationsDone(), 3);
  EXPECT_LT((*module().convergence())(1, 2), 1e-6);
  EXPECT_GE((*module().convergence())(1, 2), 0.0);
  EXPECT_FALSE(printed(" Stopping upon convergence."));
  EXPECT_TRUE(printed("Maximum iterations exceeded without convergence."));
  EXPECT_FALSE(data().objectAt(2)->pointAt(2)->missing);
  EXPECT_TRUE(data().objectAt(1)->pointAt(4)->missing);
}

TEST_F(PMissing, ZeroIterationsAreRefused) {
  set("maxiterations 0");
  EXPECT_EQ(options().maxIterations, 1);
  EXPECT_EQ(t.frontEnd.errors, std::vector<std::string>{"Only positive integers allowed."});
  EXPECT_TRUE(printed(" Max. number of iterations unchanged at 1."));
  set("maxiterations 4");
  EXPECT_EQ(options().maxIterations, 4);
}

// Everything the test could touch, exactly (hexadecimal floating point).
std::string describe(const DataSet& set) {
  std::string out = std::to_string(set.dimension) + " " + std::to_string(set.grouped) + "\n";
  char number[64];
  for (const auto& object : set.objects) {
    out += object->label + " " + std::to_string(object->missing) + " " +
           std::to_string(object->group) + " order";
    for (DataOrderCode code : object->dataOrder)
      out += " " + std::to_string(static_cast<int>(code));
    out += "\n";
    for (const PointList* list : {&object->points, &object->secondaryPoints}) {
      for (const Point& point : list->items) {
        out += " [" + point.label + "] " + std::to_string(point.missing);
        for (double v : point.coords) {
          std::snprintf(number, sizeof number, " %a", v);
          out += number;
        }
        out += "\n";
      }
    }
  }
  for (const auto& object : set.objects) {
    for (const CurveList* list : {&object->curves, &object->secondaryCurves}) {
      for (const Curve& curve : list->items) {
        out += " curve [" + curve.label + "]";
        for (double v : curve.coords) {
          std::snprintf(number, sizeof number, " %a", v);
          out += number;
        }
        out += "\n";
      }
    }
    for (const std::string& line : object->comments) out += " C " + line + "\n";
    out += " variables " + std::to_string(object->userVariables.size()) + " images " +
           std::to_string(object->images.size()) + "\n";
  }
  for (const std::string& line : set.fileComments) out += "F " + line + "\n";
  for (const std::string& label : set.groupLabels) out += "G " + label + "\n";
  out += "links " + std::to_string(set.plotLinks.size()) + " measurements " +
         std::to_string(set.measurements.total()) + " order " +
         std::to_string(set.fileOrder.size()) + " missing " + set.missingText.value_or("none") +
         "\n";
  return out;
}

// The test hides known landmarks one at a time; the data come out exactly as they went in,
// the landmarks that were missing to begin with still missing, and the history gains only
// the option listing.
TEST_F(PMissing, TestLeavesTheDataExactlyAsItFoundThem) {
  options().superimposition = ImputationFit::kGpa;
  options().maxIterations = 3;
  loadConfigs(t, 2, hidden(testing::noisySample(5, 6, 2, 0.1, 3), {{2, 3}, {4, 1}}));
  data().objectAt(3)->addSecondaryPoint(t.ui(), "s", std::vector<double>{1.0, 2.0}.data(), false);
  const std::string before = describe(data());
  const std::vector<std::string> historyBefore = data().programComments;
  ASSERT_TRUE(run("test"));
  EXPECT_EQ(describe(data()), before);
  std::vector<std::string> expectedHistory = historyBefore;
  for (const char* line :
       {" pMissing options...", "", "      imputation: mean", "        maximize: objs",
        " superimposition: gpa", "       inclusion: partial", "   maxiterations: 3",
        "   reflectionmap: NULL  [e.g., 3,2,1,4]"}) {
    expectedHistory.emplace_back(line);
  }
  EXPECT_EQ(data().programComments, expectedHistory);
  // The landmarks without a true position are marked, and kept out of the summaries.
  const Matrix& final = module().testErrors()[0];
  EXPECT_EQ(final(2, 3), -1.0);
  EXPECT_EQ(final(4, 1), -1.0);
  EXPECT_TRUE(printed(" Object 2, point 3 is missing: not tested."));
  double sum = 0.0;
  for (int k = 1; k <= 6; ++k) {
    if (k != 3) sum += final(2, k);
  }
  EXPECT_GT(sum, 0.0);
  EXPECT_NEAR(final(2, 7), sum / 5, 1e-12);
}

// Without a fit the mean estimate of a hidden landmark is the mean of the others' landmark, so
// every error of the test is known in advance.
TEST_F(PMissing, TestErrorsAndSummariesMatchHandWorkedValues) {
  options().maxIterations = 3;
  const std::vector<Config> configs = {
      {0, 0, 4, 0, 4, 3, 0, 3}, {1, 0, 5, 1, 3, 3, 0, 2}, {0, 2, 6, 0, 4, 5, 1, 3}};
  loadConfigs(t, 2, configs);
  ASSERT_TRUE(run("test"));
  const Matrix& final = module().testErrors()[0];
  ASSERT_EQ(final.rows(), 5);
  ASSERT_EQ(final.cols(), 6);
  double all = 0.0;
  for (int r = 1; r <= 3; ++r) {
    for (int k = 1; k <= 4; ++k) {
      double dx = 0.0;
      double dy = 0.0;
      for (int o = 1; o <= 3; ++o) {
        if (o == r) continue;
        dx += configs[static_cast<std::size_t>(o - 1)][static_cast<std::size_t>(2 * k - 2)] / 2;
        dy += configs[static_cast<std::size_t>(o - 1)][static_cast<std::size_t>(2 * k - 1)] / 2;
      }
      dx -= configs[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(2 * k - 2)];
      dy -= configs[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(2 * k - 1)];
      const double error = std::hypot(dx, dy);
      EXPECT_NEAR(final(r, k), error, 1e-12) << r << "," << k;
      EXPECT_NEAR(module().testErrors()[1](r, k), error, 1e-12);
      // The second pass moves nothing: converged after two iterations.
      EXPECT_EQ((*module().testIterations())(r, k), 2);
      all += error;
    }
  }
  EXPECT_NEAR(final(4, 5), all / 12, 1e-12);
  double squares = 0.0;
  for (int r = 1; r <= 3; ++r) {
    for (int k = 1; k <= 4; ++k) squares += (final(r, k) - all / 12) * (final(r, k) - all / 12);
  }
  EXPECT_NEAR(final(5, 6), squares, 1e-12);
  EXPECT_EQ(final(4, 6), 0.0);
  EXPECT_EQ(final(5, 5), 0.0);
}

// Landmark 3 exists only in object 1: hiding it there leaves nothing to estimate it from. Its
// cell is marked, not a perfect 0, and every summary leaves it out.
TEST_F(PMissing, ATestedLandmarkWithoutEstimateIsMarkedAndLeftOut) {
  loadConfigs(
      t, 2, hidden({{0, 0, 4, 0, 2, 3}, {1, 0, 5, 1, 0, 0}, {0, 2, 6, 0, 0, 0}}, {{2, 3}, {3, 3}}));
  ASSERT_TRUE(run("test"));
  const Matrix& final = module().testErrors()[0];
  EXPECT_EQ(final(1, 3), -1.0);
  EXPECT_EQ(module().testErrors()[1](1, 3), -1.0);
  EXPECT_GT(final(1, 1), 0.0);
  EXPECT_NEAR(final(1, 4), (final(1, 1) + final(1, 2)) / 2, 1e-12);
  const double mean = final(1, 4);
  EXPECT_NEAR(
      final(1, 5),
      (final(1, 1) - mean) * (final(1, 1) - mean) + (final(1, 2) - mean) * (final(1, 2) - mean),
      1e-12);
  EXPECT_EQ(final(4, 3), -1.0);  // a column without any value has no mean
  double sum = 0.0;
  for (int r = 1; r <= 3; ++r) sum += final(r, 1) + final(r, 2);
  EXPECT_NEAR(final(4, 4), sum / 6, 1e-12);
}

TEST_F(PMissing, ReportsBeforeAnyRun) {
  loadConfigs(t, 2, {Config{0, 0, 1, 0, 0, 1}});
  EXPECT_FALSE(run("report convergence"));
  EXPECT_FALSE(run("report"));
  EXPECT_EQ(t.frontEnd.errors, (std::vector<std::string>{"No current convergence values.",
                                                         "No current test results."}));
}

TEST_F(PMissing, TheReflectionMapGoesWithTheAnalysisObject) {
  loadConfigs(t, 2, {Config{0, 0, 1, 0, 0, 1, 1, 1}});
  set("rmap 3,2,1,4");
  module();
  ASSERT_TRUE(options().reflectionMap.has_value());
  module_.reset();
  EXPECT_FALSE(options().reflectionMap.has_value());
}

}  // namespace
}  // namespace talvex
