#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>

#include "analysis/superimposition/superimposition.h"
#include "core/context.h"
#include "data/grouping.h"
#include "numeric/decompositions.h"
#include "superimposition_fixtures.h"

namespace talvex {
namespace {

using testing::Config;
using testing::TestContext;
using testing::words;
using Complex = std::complex<double>;

SuperimpositionOptions& settings(TestContext& t) {
  return superimpositionOptions(t.context);
}

bool run(TestContext& /*t*/, mSuperimpositionClass& s, const std::string& line) {
  TokenArray tokens = words(line);
  return s.run(tokens);
}

bool contains(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

int countOf(const std::vector<std::string>& lines, const std::string& line) {
  return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

// A 2-D configuration as centred complex numbers.
std::vector<Complex> complexCentred(const Config& c) {
  std::vector<Complex> z;
  Complex mean = 0.0;
  for (std::size_t i = 0; i < c.size(); i += 2) z.emplace_back(c[i], c[i + 1]);
  for (const Complex& v : z) mean += v;
  mean /= static_cast<double>(z.size());
  for (Complex& v : z) v -= mean;
  return z;
}

double norm(const std::vector<Complex>& z) {
  double s = 0.0;
  for (const Complex& v : z) s += std::norm(v);
  return std::sqrt(s);
}

Complex inner(const std::vector<Complex>& a, const std::vector<Complex>& b) {
  Complex s = 0.0;
  for (std::size_t i = 0; i < a.size(); ++i) s += std::conj(a[i]) * b[i];
  return s;
}

// The full Procrustes mean of 2-D shapes in closed form: the dominant eigenvector of the
// complex matrix sum z z* / (z* z), found through the real symmetric form [[A, -B], [B, A]] of
// A + iB.
std::vector<Complex> closedFormMean(TestContext& t, const std::vector<Config>& sample) {
  const int k = static_cast<int>(sample.front().size() / 2);
  Matrix h(2 * k, 2 * k);
  for (const Config& c : sample) {
    std::vector<Complex> z = complexCentred(c);
    const double size2 = std::pow(norm(z), 2);
    for (int a = 0; a < k; ++a) {
      for (int b = 0; b < k; ++b) {
        Complex v =
            z[static_cast<std::size_t>(a)] * std::conj(z[static_cast<std::size_t>(b)]) / size2;
        h(a + 1, b + 1) += v.real();
        h(a + 1 + k, b + 1 + k) += v.real();
        h(a + 1, b + 1 + k) -= v.imag();
        h(a + 1 + k, b + 1) += v.imag();
      }
    }
  }
  MatrixSlot u, d, v;
  EXPECT_TRUE(SVD(t.ui(), u, d, v, &h));
  std::vector<Complex> mean;
  for (int a = 1; a <= k; ++a) mean.emplace_back((*u)(a, 1), (*u)(a + k, 1));
  const double n = norm(mean);
  for (Complex& m : mean) m /= n;
  return mean;
}

// Distance of two unit configurations after the best rotation: 2 sin(rho / 2), rho their
// Procrustes angle; computed from the difference itself so that it keeps its digits.
double procrustesDistance(const std::vector<Complex>& a, const std::vector<Complex>& b) {
  Complex phase = inner(b, a);
  phase /= std::abs(phase);
  std::vector<Complex> diff(a.size());
  for (std::size_t i = 0; i < a.size(); ++i) diff[i] = a[i] / norm(a) - phase * b[i] / norm(b);
  return norm(diff);
}

// Similar copies of one shape (rotated, scaled, moved) fit exactly onto each other, by either
// method and in two and three dimensions.
TEST(ProcrustesFit, SimilarCopiesFitExactly) {
  struct Case {
    int d;
    const char* method;
    Config base;
  };
  const std::vector<Case> cases = {
      {2, "gpa", {0, 0, 4, 0, 5, 3, 1, 4, -1, 2}},
      {2, "opa", {0, 0, 4, 0, 5, 3, 1, 4, -1, 2}},
      {3, "gpa", {0, 0, 0, 4, 0, 0, 5, 3, 1, 1, 4, -2, -1, 2, 3}},
      {3, "opa", {0, 0, 0, 4, 0, 0, 5, 3, 1, 1, 4, -2, -1, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.d) + "-D " + c.method);
    TestContext t;
    std::vector<Config> sample;
    for (int k = 0; k < 6; ++k) {
      std::vector<double> shift(static_cast<std::size_t>(c.d), 3.0 * k - 7.0);
      sample.push_back(testing::similar(c.base, c.d,
                                        testing::rotationMatrix(c.d, 1.1 * k, {1.0, k + 0.5, -2.0}),
                                        0.3 + k, shift));
    }
    DataSet& set = testing::loadConfigs(t, c.d, sample);
    mSuperimpositionClass s(t.context, &set);
    ASSERT_TRUE(run(t, s, std::string("super ") + c.method));
    EXPECT_LT(s.residuals().sumD2, 1e-24);
    Config reference = testing::coordsOf(*s.reference());
    for (const auto& object : set.objects) {
      Config fitted = testing::coordsOf(*object);
      for (std::size_t i = 0; i < fitted.size(); ++i) EXPECT_NEAR(fitted[i], reference[i], 1e-12);
      EXPECT_NEAR(testing::centroidSizeOf(fitted, c.d), 1.0, 1e-13);
    }
  }
}

// The GPA mean of 2-D shapes is the full Procrustes mean; after convergence each object's
// full-fit size is cos(rho) and its squared distance to the mean sin^2(rho).
TEST(ProcrustesFit, GpaMeanIsTheFullProcrustesMeanIn2d) {
  TestContext t;
  const std::vector<Config> sample = testing::noisySample(25, 9, 2, 0.15, 7);
  DataSet& set = testing::loadConfigs(t, 2, sample);
  settings(t).glsCritical = 1e-14;
  settings(t).maxIterations = 1000;
  settings(t).finalLSScaling = FinalLsScaling::kCosRho;
  mSuperimpositionClass s(t.context, &set);
  ASSERT_TRUE(run(t, s, "super gpa"));

  const std::vector<Complex> exact = closedFormMean(t, sample);
  const std::vector<Complex> mean = complexCentred(testing::coordsOf(*s.reference()));
  EXPECT_NEAR(norm(mean), 1.0, 1e-14);
  EXPECT_LT(procrustesDistance(mean, exact), 1e-8);

  double sumSin2 = 0.0;
  for (std::size_t k = 0; k < sample.size(); ++k) {
    std::vector<Complex> raw = complexCentred(sample[k]);
    const double cosRho = std::abs(inner(exact, raw)) / norm(raw);
    sumSin2 += 1.0 - cosRho * cosRho;
    EXPECT_NEAR(testing::centroidSizeOf(testing::coordsOf(*set.objects[k]), 2), cosRho, 1e-10);
  }
  EXPECT_NEAR(s.residuals().sumD2, sumSin2, 1e-10);
}

// The same identities in three dimensions, where the mean has no closed form: at convergence
// each object fitted to the mean has size cos(rho) with rho measured on the fitted object
// itself, and the residual is the sum of sin^2(rho).
TEST(ProcrustesFit, GpaIdentitiesHoldIn3d) {
  TestContext t;
  DataSet& set = testing::loadConfigs(t, 3, testing::noisySample(30, 12, 3, 0.1, 11));
  settings(t).glsCritical = 1e-14;
  settings(t).maxIterations = 1000;
  settings(t).finalLSScaling = FinalLsScaling::kCosRho;
  mSuperimpositionClass s(t.context, &set);
  ASSERT_TRUE(run(t, s, "super gpa"));
  const Config mean = testing::coordsOf(*s.reference());
  double sumSin2 = 0.0;
  for (const auto& object : set.objects) {
    Config c = testing::coordsOf(*object);
    double dotted = 0.0, size2 = 0.0;
    for (std::size_t i = 0; i < c.size(); ++i) {
      dotted += c[i] * mean[i];
      size2 += c[i] * c[i];
    }
    const double size = std::sqrt(size2);
    // The fitted object lies along the mean: its inner product with the unit mean is its size
    // times cos(rho), and its size is cos(rho).
    EXPECT_NEAR(dotted, size * size, 1e-10);
    sumSin2 += 1.0 - size2;
  }
  EXPECT_NEAR(s.residuals().sumD2, sumSin2, 1e-10);
  EXPECT_NEAR(testing::centroidSizeOf(mean, 3), 1.0, 1e-14);
  // Stationarity of the full Procrustes mean: the average of the objects fitted to it points
  // along the mean itself.
  Config average(mean.size(), 0.0);
  for (const auto& object : set.objects) {
    Config c = testing::coordsOf(*object);
    for (std::size_t i = 0; i < c.size(); ++i) average[i] += c[i];
  }
  const double size = testing::centroidSizeOf(average, 3);
  for (std::size_t i = 0; i < mean.size(); ++i) EXPECT_NEAR(average[i] / size, mean[i], 1e-8);
}

// A mirror image cannot be fitted by a rotation; allowing reflections fits it exactly and
// records a rotation of determinant -1.
TEST(ProcrustesFit, MirrorImageNeedsReflections) {
  const Config shape = {0, 0, 4, 0, 1, 3, -1, 1};
  Config mirror = shape;
  for (std::size_t i = 0; i < mirror.size(); i += 2) mirror[i] = -mirror[i];
  for (bool allow : {false, true}) {
    SCOPED_TRACE(allow ? "reflections on" : "reflections off");
    TestContext t;
    DataSet& set = testing::loadConfigs(t, 2, {shape, mirror});
    settings(t).allowReflections = allow;
    mSuperimpositionClass s(t.context, &set);
    ASSERT_TRUE(run(t, s, "super opa"));
    const Matrix& r = s.transforms()[1].rotation;
    EXPECT_NEAR(r(1, 1) * r(2, 2) - r(1, 2) * r(2, 1), allow ? -1.0 : 1.0, 1e-14);
    if (allow) {
      EXPECT_LT(s.residuals().sumD2, 1e-24);
    } else {
      EXPECT_GT(s.residuals().sumD2, 0.1);
    }
  }
}

// An object lacking a landmark the reference has is reported, fitted on its other landmarks,
// and keeps the landmark missing.
TEST(ProcrustesFit, MissingLandmarkIsReportedAndSkipped) {
  TestContext t;
  const Config shape = {0, 0, 4, 0, 5, 3, 1, 4};
  Config third = testing::similar(shape, 2, testing::rotationMatrix(2, 0.9), 2.0, {5, -3});
  third[2] = NAN;
  third[3] = NAN;
  DataSet& set = testing::loadConfigs(
      t, 2,
      {shape, testing::similar(shape, 2, testing::rotationMatrix(2, -0.4), 0.5, {1, 1}), third});
  mSuperimpositionClass s(t.context, &set);
  ASSERT_TRUE(run(t, s, "super opa"));
  const std::vector<std::string> lines = t.frontEnd.lines();
  EXPECT_TRUE(contains(lines, " Fitting -> object 3 has missing data."));
  EXPECT_FALSE(contains(lines, " Fitting -> object 2 has missing data."));
  EXPECT_TRUE(set.objects[2]->points.items[1].missing);
  EXPECT_TRUE(set.objects[2]->points.items[1].coords.empty());
  // Fitted exactly on the present landmarks (full fit, so its size follows the reference).
  Config fitted = testing::coordsOf(*set.objects[2]);
  Config reference = testing::coordsOf(*s.reference());
  for (std::size_t i : {0u, 1u, 4u, 5u, 6u, 7u}) EXPECT_NEAR(fitted[i], reference[i], 1e-12);
}

// The convergence rule: identical shapes converge after one fit; a criterion that never falls
// below the setting stops after maxIterations fits with the stop line.
TEST(ProcrustesFit, ConvergenceAndIterationLimit) {
  const Config triangle = {0, 0, 1, 0, 0, 1};
  {
    TestContext t;
    DataSet& set = testing::loadConfigs(t, 2, {triangle, triangle, triangle});
    mSuperimpositionClass s(t.context, &set);
    ASSERT_TRUE(run(t, s, "super GPA"));
    const std::vector<std::string> lines = t.frontEnd.lines();
    EXPECT_TRUE(contains(lines, " iter1 sumD2:   0.000"));
    EXPECT_FALSE(contains(lines, " iter2 sumD2:   0.000"));
    EXPECT_TRUE(contains(lines, " criterion:  0.0000000000e+00"));
    EXPECT_EQ(countOf(lines, " *** stopping after maximum (4) iterations. ***"), 0);
    ASSERT_NE(s.means(), nullptr);
    EXPECT_EQ(s.means()->objects.back()->label, "Grand Mean");
  }
  {
    TestContext t;
    DataSet& set = testing::loadConfigs(t, 2, {triangle, triangle, triangle});
    settings(t).glsCritical = 0.0;  // a decrease of 0 is not below 0
    mSuperimpositionClass s(t.context, &set);
    ASSERT_TRUE(run(t, s, "super Gpa"));
    const std::vector<std::string> lines = t.frontEnd.lines();
    EXPECT_TRUE(contains(lines, " iter4 n    :       9"));
    EXPECT_FALSE(contains(lines, " iter5 n    :       9"));
    EXPECT_EQ(countOf(lines, " criterion:  0.0000000000e+00"), 4);
    auto stop =
        std::find(lines.begin(), lines.end(), " *** stopping after maximum (4) iterations. ***");
    ASSERT_NE(stop, lines.end());
    EXPECT_EQ(*(stop - 1), " criterion:  0.0000000000e+00");
  }
}

// OPA fits once and labels the results "Reference"; the run records its options without the
// lists of possible values.
TEST(ProcrustesFit, OpaReportsOnceAndRecordsTheRun) {
  TestContext t;
  DataSet& set = testing::loadConfigs(t, 2, testing::noisySample(4, 5, 2, 0.2, 3));
  mSuperimpositionClass s(t.context, &set);
  ASSERT_TRUE(run(t, s, "super ls"));
  const std::vector<std::string> lines = t.frontEnd.lines();
  EXPECT_EQ(countOf(lines, " Superimposition n    :      20"), 1);
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) { return l.rfind(" criterion:", 0) == 0; }),
            0);
  EXPECT_TRUE(contains(lines, "      intialRefType: local  [local(for now)]"));
  ASSERT_NE(s.means(), nullptr);
  ASSERT_EQ(s.means()->objects.size(), 1u);
  EXPECT_EQ(s.means()->objects[0]->label, "Reference");

  const std::vector<std::string>& notes = set.programComments;
  auto start = std::find(notes.begin(), notes.end(), "ORDINARY PROCRUSTES ANALYSIS (OPA)");
  ASSERT_NE(start, notes.end());
  const std::vector<std::string> expected = {"ORDINARY PROCRUSTES ANALYSIS (OPA)",
                                             "",
                                             " Superimposition options...",
                                             "",
                                             "      intialRefType: local",
                                             "        initialRefI: 1",
                                             " initialRefFileName: \"\"",
                                             "   allowReflections: OFF",
                                             "        glsCritical:  1.0000000000e-03",
                                             "        grfCritical:  1.0000000000e-03",
                                             "      maxIterations: 4",
                                             "     finalLSScaling: unity",
                                             "     finalRFScaling: none",
                                             "   booksteinScaling: unity",
                                             "   finalOrientation: none",
                                             "          strictFit: OFF",
                                             "        grpScaleInd: ON",
                                             "       grpRotateInd: ON",
                                             "    grpTranslateInd: ON",
                                             "",
                                             " Initial n    :      20"};
  ASSERT_GE(notes.end() - start, static_cast<long>(expected.size()));
  EXPECT_EQ(std::vector<std::string>(start, start + static_cast<long>(expected.size())), expected);
  EXPECT_TRUE(contains(notes, "Final scaling..."));
}

// Grouped data: one mean per group, labelled with the group label, then the grand mean.
TEST(ProcrustesFit, GroupMeansPrecedeTheGrandMean) {
  TestContext t;
  DataSet& set = testing::loadConfigs(t, 2, testing::noisySample(5, 4, 2, 0.2, 5));
  ASSERT_TRUE(groupObjects(t.context, set, {"2"}, false));
  mSuperimpositionClass s(t.context, &set);
  ASSERT_TRUE(run(t, s, "super gpa"));
  ASSERT_NE(s.means(), nullptr);
  ASSERT_EQ(s.means()->objects.size(), 3u);
  EXPECT_EQ(s.means()->objects[0]->label, groupLabel(set, 0, kGroupLabelCapacity));
  EXPECT_EQ(s.means()->objects[1]->label, groupLabel(set, 1, kGroupLabelCapacity));
  EXPECT_EQ(s.means()->objects[2]->label, "Grand Mean");
  // The first group mean is the average of objects 1 and 2, brought to unit size.
  Config a = testing::coordsOf(*set.objects[0]), b = testing::coordsOf(*set.objects[1]);
  Config mean(a.size());
  for (std::size_t i = 0; i < a.size(); ++i) mean[i] = (a[i] + b[i]) / 2;
  double size = 0.0;
  for (double v : mean) size += v * v;
  Config groupMean = testing::coordsOf(*s.means()->objects[0]);
  for (std::size_t i = 0; i < a.size(); ++i)
    EXPECT_NEAR(groupMean[i], mean[i] / std::sqrt(size), 1e-13);
}

// An object whose landmarks all coincide cannot be normalized: the command fails with an
// error before anything moves.
TEST(ProcrustesFit, ObjectWithoutSizeFailsBeforeAnythingMoves) {
  TestContext t;
  const std::vector<Config> sample = {{0, 0, 1, 0, 0, 1}, {2, 2, 2, 2, 2, 2}, {0, 0, 2, 0, 0, 2}};
  DataSet& set = testing::loadConfigs(t, 2, sample);
  mSuperimpositionClass s(t.context, &set);
  EXPECT_FALSE(run(t, s, "super gpa"));
  ASSERT_EQ(t.frontEnd.errors.size(), 1u);
  EXPECT_EQ(t.frontEnd.errors[0], "Object 2 cannot be normalized: its landmarks have no extent.");
  for (std::size_t k = 0; k < sample.size(); ++k)
    EXPECT_EQ(testing::coordsOf(*set.objects[k]), sample[k]);
  EXPECT_EQ(s.means(), nullptr);
  EXPECT_TRUE(set.programComments.empty());
}

// Any finite coordinates fit: near the largest and the smallest doubles, and with one
// coordinate far beyond the others, the fit is that of the same shapes at an ordinary scale.
TEST(ProcrustesFit, CoordinatesNearTheLimitsOfDoublesFit) {
  const std::vector<Config> sample = testing::noisySample(6, 5, 2, 0.05, 7);
  auto fitted = [](const std::vector<Config>& configs) {
    TestContext t;
    DataSet& set = testing::loadConfigs(t, 2, configs);
    mSuperimpositionClass s(t.context, &set);
    EXPECT_TRUE(run(t, s, "super gpa"));
    EXPECT_TRUE(t.frontEnd.errors.empty());
    // Residuals of the data as given may exceed the doubles; they show as infinite then.
    EXPECT_EQ(t.frontEnd.output.find("nan"), std::string::npos);
    std::vector<Config> out;
    for (const auto& object : set.objects) out.push_back(testing::coordsOf(*object));
    return out;
  };
  const std::vector<Config> ordinary = fitted(sample);
  double largest = 0.0;
  for (const Config& c : sample) {
    for (double v : c) largest = std::max(largest, std::fabs(v));
  }
  for (double scale : {1.7e308 / largest, 1e-300 / largest}) {
    SCOPED_TRACE(scale);
    std::vector<Config> scaled = sample;
    for (Config& c : scaled) {
      for (double& v : c) v *= scale;
    }
    const std::vector<Config> result = fitted(scaled);
    for (std::size_t k = 0; k < sample.size(); ++k) {
      for (std::size_t i = 0; i < sample[k].size(); ++i) {
        EXPECT_NEAR(result[k][i], ordinary[k][i], 1e-12) << k << " " << i;
      }
    }
  }
  // One coordinate of 1e200 among ordinary ones: an outlier, but a finite one.
  std::vector<Config> outlier = sample;
  outlier[2][3] = 1e200;
  for (const Config& c : fitted(outlier)) {
    for (double v : c) EXPECT_TRUE(std::isfinite(v));
  }
}

// A fit that fails half-way, here because two objects share no landmark, leaves the data as
// they were.
TEST(ProcrustesFit, FailedFitLeavesTheDataUntouched) {
  TestContext t;
  const std::vector<Config> sample = {{0, 0, 1, 0, 0, 1, NAN, NAN, NAN, NAN},
                                      {NAN, NAN, NAN, NAN, NAN, NAN, 4, 2, 3, 5},
                                      {0, 0, 2, 0, 0, 2, 1, 1, 2, 2}};
  DataSet& set = testing::loadConfigs(t, 2, sample);
  mSuperimpositionClass s(t.context, &set);
  EXPECT_FALSE(run(t, s, "super gpa"));
  EXPECT_EQ(t.frontEnd.errors,
            std::vector<std::string>{
                "Object 2 has no landmark in common with the reference: it cannot be fitted."});
  EXPECT_TRUE(contains(t.frontEnd.lines(), " The data are as they were before the fit."));
  for (std::size_t k = 0; k < sample.size(); ++k) {
    const Config c = testing::coordsOf(*set.objects[k]);
    for (std::size_t i = 0; i < c.size(); ++i) {
      if (std::isnan(sample[k][i])) {
        EXPECT_TRUE(std::isnan(c[i]));
      } else {
        EXPECT_EQ(c[i], sample[k][i]);
      }
    }
  }
  EXPECT_EQ(s.transforms()[1].factor(), 1.0);
}

// The engine alone fits exactly as the command does, without a word on the console and
// without touching the program's stealth setting.
TEST(ProcrustesEngine, FitsSilentlyAsTheCommandDoes) {
  std::vector<Config> sample = testing::noisySample(8, 6, 3, 0.1, 11);
  sample[3][4] = NAN;  // a missing landmark: the fit reports it, the engine does not
  sample[3][5] = NAN;
  sample[3][3] = NAN;
  for (const char* method : {"gpa", "opa"}) {
    SCOPED_TRACE(method);
    TestContext command;
    DataSet& commanded = testing::loadConfigs(command, 3, sample);
    mSuperimpositionClass s(command.context, &commanded);
    ASSERT_TRUE(run(command, s, std::string("super ") + method));
    EXPECT_TRUE(contains(command.frontEnd.lines(), " Fitting -> object 4 has missing data."));

    TestContext quiet;
    DataSet& alone = testing::loadConfigs(quiet, 3, sample);
    ProcrustesEngine engine(quiet.context, &alone);
    FitObserver nobody;
    FitRequest request;
    request.method = method[0] == 'g' ? FitRequest::Method::kGpa : FitRequest::Method::kOpa;
    ASSERT_TRUE(engine.superimpose(request, nobody));
    EXPECT_EQ(quiet.frontEnd.output, "");
    EXPECT_FALSE(quiet.options().stealth);
    EXPECT_TRUE(alone.programComments.empty());
    for (std::size_t k = 0; k < sample.size(); ++k) {
      const Config a = testing::coordsOf(*commanded.objects[k]);
      const Config b = testing::coordsOf(*alone.objects[k]);
      for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::isnan(a[i])) {
          EXPECT_TRUE(std::isnan(b[i]));
        } else {
          EXPECT_EQ(a[i], b[i]);
        }
      }
    }
    EXPECT_EQ(testing::coordsOf(*engine.reference()), testing::coordsOf(*s.reference()));
  }
}

// The per-object work runs on several threads; the result is the same to the last bit.
TEST(ProcrustesFit, ThreadCountDoesNotChangeTheResult) {
  std::vector<Config> sample = testing::noisySample(64, 10, 3, 0.2, 21);
  for (std::size_t k = 0; k < sample.size(); k += 5) sample[k][3 * (k % 10)] = NAN;
  for (Config& c : sample) {
    for (std::size_t i = 0; i < c.size(); i += 3) {
      if (std::isnan(c[i])) c[i + 1] = c[i + 2] = NAN;
    }
  }
  std::vector<Config> results[2];
  std::vector<double> sums;
  for (int threads : {1, 3}) {
    TestContext t;
    DataSet& set = testing::loadConfigs(t, 3, sample);
    mSuperimpositionClass s(t.context, &set);
    s.setThreads(threads);
    ASSERT_TRUE(run(t, s, "super gpa"));
    for (const auto& o : set.objects)
      results[threads == 1 ? 0 : 1].push_back(testing::coordsOf(*o));
    sums.push_back(s.residuals().sumD2);
  }
  ASSERT_EQ(results[0].size(), results[1].size());
  for (std::size_t k = 0; k < results[0].size(); ++k) {
    for (std::size_t i = 0; i < results[0][k].size(); ++i) {
      if (std::isnan(results[0][k][i])) {
        EXPECT_TRUE(std::isnan(results[1][k][i]));
      } else {
        EXPECT_EQ(results[0][k][i], results[1][k][i]);
      }
    }
  }
  EXPECT_EQ(sums[0], sums[1]);
}

// "random" starts from an object chosen at random, named so that the run can be repeated;
// strict fitting then returns that object to its own frame.
TEST(ProcrustesFit, RandomInitialReferenceIsNamed) {
  TestContext t;
  const std::vector<Config> sample = testing::noisySample(6, 5, 2, 0.2, 41);
  DataSet& set = testing::loadConfigs(t, 2, sample);
  settings(t).initialRefI = 0;
  settings(t).strictFit = true;
  mSuperimpositionClass s(t.context, &set);
  ASSERT_TRUE(run(t, s, "super gpa"));
  const std::vector<std::string> lines = t.frontEnd.lines();
  auto named = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
    return l.rfind(" Initial reference: object ", 0) == 0;
  });
  ASSERT_NE(named, lines.end());
  const int chosen = std::stoi(named->substr(27));
  ASSERT_GE(chosen, 1);
  ASSERT_LE(chosen, 6);
  EXPECT_EQ(*named, " Initial reference: object " + std::to_string(chosen) + " (random).");
  EXPECT_NEAR(s.transforms()[static_cast<std::size_t>(chosen - 1)].scale, 1.0, 1e-13);
}

// The command's own checks and keywords.
TEST(SuperimpositionCommand, RequestsWithoutWhatTheyNeed) {
  struct Case {
    const char* line;
    const char* error;
  };
  const std::vector<Case> cases = {
      {"super", "Unrecognized request. See 'help list superimposition'."},
      {"super norm", "Normalize how?"},
      {"super ss", "SS to what?"},
      {"super restore", "What to restore?"},
      {"super save means", "No filename found."},
      {"super save out.txt x", "Can't determine what to save."},
      {"save super means out.txt", "No means to save."},
      {"super book 1", "Baseline not specified."},
      {"super book 1 x", "Bad baseline point spec - x"},
      {"super group gpa", "Objects not grouped."},
      {"super ss median", "No fitted reference yet: run super gpa (or opa) first."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    TestContext t;
    DataSet& set = testing::loadConfigs(t, 2, {{0, 0, 1, 0, 0, 1}, {0, 0, 2, 0, 0, 1}});
    mSuperimpositionClass s(t.context, &set);
    EXPECT_FALSE(run(t, s, c.line));
    ASSERT_EQ(t.frontEnd.errors.size(), 1u);
    EXPECT_EQ(t.frontEnd.errors[0], c.error);
  }
  TestContext t;
  DataSet& set = testing::loadConfigs(t, 2, {{0, 0, 1, 0, 0, 1}, {0, 0, 2, 0, 0, 1}});
  mSuperimpositionClass s(t.context, &set);
  EXPECT_FALSE(run(t, s, "super grf"));
  EXPECT_FALSE(run(t, s, "super rf"));
  EXPECT_TRUE(t.frontEnd.errors.empty());
  EXPECT_EQ(t.frontEnd.lines(),
            (std::vector<std::string>{"Not yet able to GRF.", "Not yet able to RF."}));
  settings(t).initialRefI = 3;
  EXPECT_FALSE(run(t, s, "super gpa"));
  EXPECT_EQ(t.frontEnd.errors.back(), "Initial reference id greater than sample size.");
}

}  // namespace
}  // namespace talvex
