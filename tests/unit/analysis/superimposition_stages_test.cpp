// Prescaling, final scaling and orientation; Bookstein registration and reference
// normalization; restoring, strict fitting, saving and fitting by groups.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "analysis/superimposition/superimposition.h"
#include "core/context.h"
#include "data/grouping.h"
#include "files/native/native_reader.h"
#include "superimposition_fixtures.h"

namespace talvex {
namespace {

using testing::Config;
using testing::TestContext;

// Shorthand for the options held in the context. The tests set these before constructing
// mSuperimpositionClass.
SuperimpositionOptions& settings(TestContext& t) {
  return superimpositionOptions(t.context);
}

// Runs a whole command line, leading words included, through the analysis object's own dispatcher
// and returns its success flag.
bool run(mSuperimpositionClass& s, const std::string& line) {
  TokenArray tokens = testing::words(line);
  return s.run(tokens);
}

// Exact whole-line match.
bool contains(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Compares one coordinate at a time. An expected NaN stands for a missing landmark and demands NaN
// back, since EXPECT_NEAR fails on NaN. The index is streamed so a failure names the coordinate.
void expectConfig(const Config& actual, const Config& expected, double tolerance) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i) {
    if (std::isnan(expected[i])) {
      EXPECT_TRUE(std::isnan(actual[i])) << i;
    } else {
      EXPECT_NEAR(actual[i], expected[i], tolerance) << i;
    }
  }
}

// Subtracts, for each axis, the mean of that axis's present coordinates. Coordinates are
// interleaved per landmark, so axis j sits at j, j+d, and so on. Example with d=2: {0,0,2,0,4,0}
// has x mean 2 and y mean 0, giving {-2,0,0,0,2,0}. NaN entries are left out of the mean and stay
// NaN.
Config centredConfig(const Config& c, int d) {
  Config out = c;
  for (int j = 0; j < d; ++j) {
    double mean = 0.0;
    int n = 0;
    for (std::size_t i = j; i < c.size(); i += d) {
      if (std::isnan(c[i])) continue;
      mean += c[i];
      ++n;
    }
    for (std::size_t i = j; i < c.size(); i += d) out[i] -= mean / n;
  }
  return out;
}

// A scratch directory for saved files, removed afterwards.
struct Scratch {
  // The directory name joins the run's random seed and the current test's name, so each test saves
  // into its own directory.
  Scratch() {
    dir = std::filesystem::temp_directory_path() /
          ("super_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
  }
  // remove_all deletes the directory and everything saved into it when the test's Scratch goes out
  // of scope.
  ~Scratch() { std::filesystem::remove_all(dir); }
  std::string path(const std::string& name) const { return (dir / name).string(); }
  std::filesystem::path dir;
};

// ---- prescaling ----

TEST(Prescaling, LambdaIsTheGeometricMeanOfTheSingularValues) {
  struct Case {
    const char* name;
    PrescalingKind kind;
    Config shape;
    double factor;
  };
  // Centred, the 2-by-1 rectangle has orthogonal coordinate columns of norms 2 and 1. Their
  // geometric mean is sqrt(2), so the factor is 1/sqrt(2). Coincident points keep factor 1. For
  // the collinear points the expected 1/sqrt(8) is the one non-zero column norm alone (centred x
  // values -2, 0, 2), so the zero value is left out.
  const std::vector<Case> cases = {
      {"rectangle, lambda", PrescalingKind::kLambda, {0, 0, 2, 0, 2, 1, 0, 1}, 1 / std::sqrt(2.0)},
      {"rectangle, lambda+1",
       PrescalingKind::kLambdaPlus1,
       {0, 0, 2, 0, 2, 1, 0, 1},
       1 / std::sqrt(3.0)},
      {"coincident points", PrescalingKind::kLambda, {3, 3, 3, 3, 3, 3}, 1.0},
      {"collinear points", PrescalingKind::kLambda, {0, 0, 2, 0, 4, 0}, 1 / std::sqrt(8.0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestContext t;
    DataSet& set = testing::loadConfigs(t, 2, {c.shape});
    settings(t).prescaling = c.kind;
    mSuperimpositionClass s(t.context, &set);
    // The factor is both recorded in the object's transform and applied to its coordinates, so the
    // stored shape is the raw shape times the factor.
    ASSERT_TRUE(s.prescaleObjects());
    EXPECT_NEAR(s.transforms()[0].prescale, c.factor, 1e-15);
    Config expected = c.shape;
    for (double& v : expected) v *= c.factor;
    expectConfig(testing::coordsOf(*set.objects[0]), expected, 1e-14);
  }
}

// Expected factors: distances 3+5=8 give 1/8; area 2 gives 1/sqrt(2), since an area is a squared
// length. The "+1" kinds add one to the measured total (8+1 gives 1/9, 2+1 gives 1/sqrt(3)). The
// angle definition counts toward neither. With no area definition, kArea keeps factor 1 and
// reports the object.
TEST(Prescaling, ByMeasurementsSumsTheDefinitions) {
  // Distances 1-2 = 3 and 1-3 = 5; triangle 1-2-4 of area 2.
  Config shape = {0, 0, 3, 0, 0, 5, 0, 4.0 / 3.0};
  struct Case {
    PrescalingKind kind;
    double factor;
  };
  TestContext t;
  DataSet& set = testing::loadConfigs(t, 2, {shape});
  set.addMeasurement(MeasurementType::kDist, "d1", 1, 2, 0);
  set.addMeasurement(MeasurementType::kDist, "d2", 1, 3, 0);
  set.addMeasurement(MeasurementType::kTriarea, "t1", 1, 2, 4);  // 3 * 4/3 / 2 = 2
  set.addMeasurement(MeasurementType::kAngle, "a", 1, 2, 3);
  // Each kind gets a fresh context and data set with the definitions copied from set. This way no
  // prescaling runs on coordinates already scaled by another.
  for (const Case& c : {Case{PrescalingKind::kDistance, 1.0 / 8.0},
                        Case{PrescalingKind::kTriarea, 1.0 / std::sqrt(2.0)},
                        Case{PrescalingKind::kDistancePlus1, 1.0 / 9.0},
                        Case{PrescalingKind::kTriareaPlus1, 1.0 / std::sqrt(3.0)},
                        Case{PrescalingKind::kArea, 1.0}}) {
    SCOPED_TRACE(std::string(prescalingName(c.kind)));
    TestContext u;
    DataSet& copy = testing::loadConfigs(u, 2, {shape});
    copy.measurements = set.measurements;
    settings(u).prescaling = c.kind;
    mSuperimpositionClass s(u.context, &copy);
    ASSERT_TRUE(s.prescaleObjects());
    EXPECT_NEAR(s.transforms()[0].prescale, c.factor, 1e-15);
    // The heading naming the kind is the second line printed.
    EXPECT_EQ(u.frontEnd.lines()[1], "Prescaling (" + std::string(prescalingName(c.kind)) + ")...");
    EXPECT_EQ(contains(u.frontEnd.lines(), " * No prescale measurement for object 1"),
              c.kind == PrescalingKind::kArea);
  }
}

TEST(Prescaling, MissingMeasurementsAndNoDefinitions) {
  Config shape = {0, 0, 3, 0, 0, 5};
  shape[2] = shape[3] = NAN;
  {
    TestContext t;
    DataSet& set = testing::loadConfigs(t, 2, {shape});
    set.addMeasurement(MeasurementType::kDist, "d1", 1, 2, 0);
    settings(t).prescaling = PrescalingKind::kDistance;
    mSuperimpositionClass s(t.context, &set);
    ASSERT_TRUE(s.prescaleObjects());
    EXPECT_EQ(s.transforms()[0].prescale, 1e9);
    EXPECT_TRUE(contains(t.frontEnd.lines(), " Prescaling -> obj. 1 has missing data."));
    EXPECT_TRUE(contains(set.programComments, " Prescaling -> obj. 1 has missing data."));
  }
  {
    // A perimeter through the missing landmark is also unmeasurable. This object gets both notices
    // and keeps factor 1.
    TestContext t;
    DataSet& set = testing::loadConfigs(t, 2, {shape});
    set.addMeasurement(MeasurementType::kPerimeter, "p", 1, 0, 0);
    settings(t).prescaling = PrescalingKind::kPerimeter;
    mSuperimpositionClass s(t.context, &set);
    ASSERT_TRUE(s.prescaleObjects());
    EXPECT_EQ(s.transforms()[0].prescale, 1.0);
    EXPECT_TRUE(contains(t.frontEnd.lines(), " Prescaling -> obj. 1 has missing data."));
    EXPECT_TRUE(contains(t.frontEnd.lines(), " * No prescale measurement for object 1"));
  }
  {
    // With no definitions at all, prescaleObjects still succeeds and ends with a single notice.
    TestContext t;
    DataSet& set = testing::loadConfigs(t, 2, {shape});
    settings(t).prescaling = PrescalingKind::kDistance;
    mSuperimpositionClass s(t.context, &set);
    ASSERT_TRUE(s.prescaleObjects());
    EXPECT_EQ(t.frontEnd.lines().back(), " * No measurements available for prescaling.");
  }
}

// ---- final scaling and orientation ----

// A unit configuration r, and one at Procrustes angle 60 degrees from it, already in its best
// rotation: cos(60) r + sin(60) q with q of unit size, centred, and perpendicular to r and to
// r turned by a quarter.
std::vector<Config> sixtyDegrees() {
  // Five two-dimensional landmarks. Centring and then scaling to unit norm make r a centred
  // configuration of unit size.
  Config r = {1, 0, -1, 0, 0, 2, 0, -2, 0.5, 0.5};
  r = centredConfig(r, 2);
  auto dot = [](const Config& a, const Config& b) {
    double s = 0.0;
    for (std::size_t i = 0; i < a.size(); ++i) s += a[i] * b[i];
    return s;
  };
  auto unit = [&](Config a) {
    double n = std::sqrt(dot(a, a));
    for (double& v : a) v /= n;
    return a;
  };
  r = unit(r);
  // turned is r rotated a quarter turn: (x,y) becomes (-y,x), which is orthogonal to r.
  Config turned(r.size());
  for (std::size_t i = 0; i < r.size(); i += 2) {
    turned[i] = -r[i + 1];
    turned[i + 1] = r[i];
  }
  // Removing from q its components along r and along unit turned leaves q perpendicular to both.
  // Because r and turned are centred, q also stays centred.
  Config q = centredConfig({0.3, -1, 2, 0.7, -0.4, 0.1, 1, 1, -2, 0.5}, 2);
  for (const Config& against : {r, unit(turned)}) {
    double along = dot(q, against);
    for (std::size_t i = 0; i < q.size(); ++i) q[i] -= along * against[i];
  }
  q = unit(q);
  Config o(r.size());
  // o = cos60 r + sin60 q. With r and q orthonormal, o has unit size and o·r = 0.5. Since o·turned
  // = 0, no rotation improves the fit, so the angle is already the best one.
  for (std::size_t i = 0; i < r.size(); ++i) o[i] = 0.5 * r[i] + std::sqrt(0.75) * q[i];
  return {r, o};
}

TEST(FinalScaling, CosRhoAndItsInverse) {
  struct Case {
    FinalLsScaling rule;
    double size;
  };
  // At 60 degrees cos(rho) is 0.5 and its inverse is 2; these are the sizes the second object must
  // end with, and unity gives 1. The reference itself stays at size 1 under every rule.
  for (const Case& c : {Case{FinalLsScaling::kUnity, 1.0}, Case{FinalLsScaling::kCosRho, 0.5},
                        Case{FinalLsScaling::kInvCosRho, 2.0}}) {
    TestContext t;
    std::vector<Config> sample = sixtyDegrees();
    for (double& v : sample[1]) v *= 3.0;  // any size: the scaling brings it to 1 first
    DataSet& set = testing::loadConfigs(t, 2, sample);
    settings(t).finalLSScaling = c.rule;
    mSuperimpositionClass s(t.context, &set);
    // initialRefI defaults to 1, so r, the first object, serves as the reference.
    ASSERT_TRUE(s.prepareReference());
    ASSERT_TRUE(s.finalScaling());
    EXPECT_NEAR(testing::centroidSizeOf(testing::coordsOf(*set.objects[0]), 2), 1.0, 1e-14);
    EXPECT_NEAR(testing::centroidSizeOf(testing::coordsOf(*set.objects[1]), 2), c.size, 1e-14);
  }
}

// With a landmark missing, the object takes the reference's sum of squares over the landmarks
// they share, under every rule.
TEST(FinalScaling, MissingLandmarkMatchesTheReferenceOnSharedLandmarks) {
  for (FinalLsScaling rule : {FinalLsScaling::kUnity, FinalLsScaling::kCosRho}) {
    TestContext t;
    std::vector<Config> sample = sixtyDegrees();
    for (double& v : sample[1]) v *= 5.0;
    // The second object loses landmark 1, so the sums below start at index 2 to leave it out of
    // both configurations.
    sample[1][0] = sample[1][1] = NAN;
    DataSet& set = testing::loadConfigs(t, 2, sample);
    settings(t).finalLSScaling = rule;
    mSuperimpositionClass s(t.context, &set);
    ASSERT_TRUE(s.prepareReference());
    ASSERT_TRUE(s.finalScaling());
    EXPECT_TRUE(contains(t.frontEnd.lines(), " Final scaling -> object 2 has missing data."));
    Config ref = testing::coordsOf(*s.reference());
    Config obj = testing::coordsOf(*set.objects[1]);
    double a = 0.0, b = 0.0;
    for (std::size_t i = 2; i < ref.size(); ++i) {
      a += ref[i] * ref[i];
      b += obj[i] * obj[i];
    }
    EXPECT_NEAR(a, b, 1e-14);
  }
}

TEST(FinalOrientation, LongAxisOfTheReferenceGoesOntoTheFirstAxis) {
  TestContext t;
  // An ellipse of points elongated along y = x, centred.
  Config ellipse;
  for (int i = 0; i < 12; ++i) {
    // Twelve equally spaced angles trace an ellipse with semi-axes 3 and 1. The (u-v)/√2, (u+v)/√2
    // mapping turns it by 45 degrees.
    double a = 2 * 3.14159265358979 * i / 12;
    double u = 3 * std::cos(a), v = std::sin(a);
    ellipse.push_back((u - v) / std::sqrt(2.0));
    ellipse.push_back((u + v) / std::sqrt(2.0));
  }
  DataSet& set = testing::loadConfigs(t, 2, {ellipse, ellipse});
  mSuperimpositionClass s(t.context, &set);
  ASSERT_TRUE(s.prepareReference());
  ASSERT_TRUE(s.pcaOrientation());
  Config ref = testing::coordsOf(*s.reference());
  double xx = 0, yy = 0, xy = 0;
  for (std::size_t i = 0; i < ref.size(); i += 2) {
    xx += ref[i] * ref[i];
    yy += ref[i + 1] * ref[i + 1];
    xy += ref[i] * ref[i + 1];
  }
  // After PCA orientation the xy sum vanishes. The x/y ratio is 9·6/6 = 9, since cos² and sin²
  // each sum to 6 over the twelve angles, so the long axis lies on x.
  EXPECT_NEAR(xy, 0.0, 1e-12);
  EXPECT_NEAR(xx / yy, 9.0, 1e-10);
  const Matrix& r = s.referenceTransform().rotation;
  // The recorded 2×2 rotation, indexed from 1, has determinant +1, so the turn involves no
  // reflection.
  EXPECT_NEAR(r(1, 1) * r(2, 2) - r(1, 2) * r(2, 1), 1.0, 1e-14);
  // The second object is identical to the first, so it must be moved by the same rotation and
  // coincide with the reference.
  expectConfig(testing::coordsOf(*set.objects[1]), ref, 1e-14);
}

// ---- Bookstein registration and reference normalization ----

TEST(Bookstein, BaselineGoesOntoTheFirstAxis) {
  const std::vector<Config> sample = {
      {1, 1, 4, 5, 0, 3, 2, 2},   // baseline up and to the right
      {2, 2, 5, -2, 1, 1, 0, 0},  // baseline below its first point
      {0, 0, 2, 0, 1, 1, 1, -1},  // already along the first axis
  };
  for (bool unity : {true, false}) {
    SCOPED_TRACE(unity ? "unity" : "none");
    TestContext t;
    DataSet& set = testing::loadConfigs(t, 2, sample);
    settings(t).booksteinScaling = unity ? UnityOrNone::kUnity : UnityOrNone::kNone;
    mSuperimpositionClass s(t.context, &set);
    ASSERT_TRUE(run(s, "super book 1 2"));
    for (std::size_t k = 0; k < sample.size(); ++k) {
      Config c = testing::coordsOf(*set.objects[k]);
      // length is the raw distance from landmark 1 to landmark 2, the baseline.
      const double length = std::hypot(sample[k][2] - sample[k][0], sample[k][3] - sample[k][1]);
      EXPECT_NEAR(c[0], 0.0, 1e-14);
      EXPECT_NEAR(c[1], 0.0, 1e-14);
      EXPECT_NEAR(c[2], unity ? 1.0 : length, 1e-14);
      EXPECT_NEAR(c[3], 0.0, 1e-14);
      // Shape kept: distances between landmarks scale with the baseline.
      const double scale = unity ? 1.0 / length : 1.0;
      EXPECT_NEAR(std::hypot(c[6] - c[4], c[7] - c[5]),
                  scale * std::hypot(sample[k][6] - sample[k][4], sample[k][7] - sample[k][5]),
                  1e-13);
    }
    // Upward baseline turns clockwise, downward counter-clockwise, the level one not at all:
    // the third landmark of object 3 keeps its place relative to the first.
    expectConfig(testing::coordsOf(*set.objects[2]),
                 unity ? Config{0, 0, 1, 0, 0.5, 0.5, 0.5, -0.5} : Config{0, 0, 2, 0, 1, 1, 1, -1},
                 1e-14);
    // After registration, the means data set ends with the grand mean.
    EXPECT_EQ(s.means()->objects.back()->label, "Grand Mean");
  }
}

TEST(Bookstein, RefusedBaselines) {
  struct Case {
    int d;
    const char* line;
    const char* error;
  };
  // Landmark numbers start at 1. A 0 is refused, equal numbers are refused, and 4 exceeds the
  // three landmarks. Three-dimensional data, here three landmarks of three coordinates, are
  // refused outright.
  for (const Case& c : std::vector<Case>{
           {2, "super book 0 3", "Baseline point spec must be positive. "},
           {2, "super book 2 2", "Baseline point specs must be different. "},
           {2, "super book 1 4", "Baseline point spec greater than number of points. "},
           {3, "super book 1 2", "Only 2D data currently supported."},
       }) {
    SCOPED_TRACE(c.line);
    TestContext t;
    std::vector<Config> sample = c.d == 2 ? std::vector<Config>{{0, 0, 1, 0, 0, 1}}
                                          : std::vector<Config>{{0, 0, 0, 1, 0, 0, 0, 1, 0}};
    DataSet& set = testing::loadConfigs(t, c.d, sample);
    mSuperimpositionClass s(t.context, &set);
    EXPECT_FALSE(run(s, c.line));
    EXPECT_EQ(t.frontEnd.errors, std::vector<std::string>{c.error});
    // A refusal must leave the coordinates untouched and add no program comment.
    EXPECT_EQ(testing::coordsOf(*set.objects[0]), sample[0]);
    EXPECT_TRUE(set.programComments.empty());
  }
  // A baseline landmark without coordinates, or two baseline landmarks in one place, leave
  // nothing to register on; the object is named and nothing moves.
  const std::vector<std::pair<Config, std::string>> objects = {
      {{0, 0, NAN, NAN, 0, 1}, "Baseline point 2 of object 2 has no coordinates."},
      {{1, 1, 1, 1, 2, 1},
       "Baseline points 1 and 2 of object 2 coincide: choose a baseline of two landmarks apart in "
       "every object."},
  };
  for (const auto& [second, error] : objects) {
    SCOPED_TRACE(error);
    TestContext t;
    const std::vector<Config> sample = {{0, 0, 1, 0, 0, 1}, second};
    DataSet& set = testing::loadConfigs(t, 2, sample);
    mSuperimpositionClass s(t.context, &set);
    EXPECT_FALSE(run(s, "super book 1 2"));
    EXPECT_EQ(t.frontEnd.errors, std::vector<std::string>{error});
    for (std::size_t k = 0; k < sample.size(); ++k) {
      // Tolerance 0 demands coordinates unchanged exactly, with NaN matched as NaN. The first
      // object would be valid on its own and still does not move, so one bad object stops the
      // whole registration.
      expectConfig(testing::coordsOf(*set.objects[k]), sample[k], 0.0);
    }
  }
}

TEST(ReferenceNormalization, EveryObjectFollowsTheReference) {
  TestContext t;
  const double a = std::sqrt(0.5);
  // A square centred at (5,5) whose corners lie at distance 1 from the centre. Its centroid size
  // is sqrt(4·1) = 2.
  const Config reference = {5 - a, 5 - a, 5 + a, 5 - a, 5 + a, 5 + a, 5 - a, 5 + a};
  const Config other = {1, 2, 7, 3, 4, 9, 0, 5};
  DataSet& set = testing::loadConfigs(t, 2, {reference, other});
  mSuperimpositionClass s(t.context, &set);
  ASSERT_TRUE(run(s, "super norm lsref"));
  Config expected = other;
  // Every object is shifted by minus the reference's centroid (5,5) and divided by its size 2,
  // with no rotation.
  for (double& v : expected) v = (v - 5) / 2;
  expectConfig(testing::coordsOf(*set.objects[1]), expected, 1e-14);
  EXPECT_NEAR(testing::centroidSizeOf(testing::coordsOf(*s.reference()), 2), 1.0, 1e-14);
  // Here the means set ends with the reference rather than a grand mean.
  EXPECT_EQ(s.means()->objects.back()->label, "Reference");
  const std::vector<std::string> lines = t.frontEnd.lines();
  EXPECT_TRUE(contains(lines, "Loading reference configuration... "));
  // The final residuals are the initial ones in the new unit.
  auto value = [&](const std::string& prefix) {
    // rfind(prefix, 0) == 0 is a starts-with test; the first matching line is returned.
    auto it = std::find_if(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
    return it;
  };
  auto first = value("    sumD2:");
  ASSERT_NE(first, lines.end());
  auto second = std::find_if(first + 1, lines.end(),
                             [](const std::string& l) { return l.rfind("    sumD2:", 0) == 0; });
  ASSERT_NE(second, lines.end());
  // Halving all coordinates divides squared distances by 4. substr(10) skips the ten characters of
  // "    sumD2:".
  EXPECT_NEAR(std::stod(second->substr(10)), std::stod(first->substr(10)) / 4, 1e-3);
}

// ---- restoring, strict fitting, saving ----

std::vector<Config> sampleWithSizes() {
  return testing::noisySample(6, 5, 2, 0.2, 17);
}

TEST(Restore, ScaleAndRotationAreUndone) {
  TestContext t;
  std::vector<Config> sample = sampleWithSizes();
  // Object 2 is mirrored in x, so fitting it needs a reflection, which allowReflections permits.
  // Restoring rotation must undo that reflection too.
  Config mirror = sample[1];
  for (std::size_t i = 0; i < mirror.size(); i += 2) mirror[i] = -mirror[i];
  sample[1] = mirror;
  DataSet& set = testing::loadConfigs(t, 2, sample);
  settings(t).allowReflections = true;
  mSuperimpositionClass s(t.context, &set);
  ASSERT_TRUE(run(s, "super gpa"));
  ASSERT_TRUE(run(s, "super restore scale"));
  ASSERT_TRUE(run(s, "super restore rotation"));
  for (std::size_t k = 0; k < sample.size(); ++k) {
    // Restoring scale sets each recorded scale back to exactly 1.
    EXPECT_EQ(s.transforms()[k].scale, 1.0);
    // Size and orientation (reflection included) are the object's own again.
    expectConfig(centredConfig(testing::coordsOf(*set.objects[k]), 2), centredConfig(sample[k], 2),
                 1e-11);
  }
  EXPECT_TRUE(contains(set.programComments, "RESTORING ROTATION..."));
  EXPECT_EQ(s.means()->objects.back()->label, "Grand Mean");
}

TEST(Restore, TranslationUndoesTheSumOfTranslations) {
  TestContext t;
  std::vector<Config> sample = sampleWithSizes();
  DataSet& set = testing::loadConfigs(t, 2, sample);
  mSuperimpositionClass s(t.context, &set);
  ASSERT_TRUE(run(s, "super norm lsref"));
  ASSERT_TRUE(run(s, "super restore translation"));
  // The normalization moved every object by t (minus the reference's centroid) and then
  // scaled it by f; undoing the recorded translation moves it back by t only.
  const Config& reference = sample[0];
  double tx = 0, ty = 0;
  for (std::size_t i = 0; i < reference.size(); i += 2) {
    tx -= reference[i];
    ty -= reference[i + 1];
  }
  // There are five landmarks, so these sums become minus the reference centroid.
  tx /= 5;
  ty /= 5;
  const double f = 1.0 / testing::centroidSizeOf(reference, 2);
  for (std::size_t k = 0; k < sample.size(); ++k) {
    Config expected = sample[k];
    for (std::size_t i = 0; i < expected.size(); i += 2) {
      // Shifted by t, scaled by f, then shifted back by t alone, so f remains applied.
      expected[i] = (expected[i] + tx) * f - tx;
      expected[i + 1] = (expected[i + 1] + ty) * f - ty;
    }
    expectConfig(testing::coordsOf(*set.objects[k]), expected, 1e-12);
    // Once undone, the recorded translation is zero; the matrix is indexed from 1.
    EXPECT_EQ(s.transforms()[k].translation(1, 1), 0.0);
    EXPECT_EQ(s.transforms()[k].translation(1, 2), 0.0);
  }
  EXPECT_TRUE(contains(t.frontEnd.lines(), "Restoring translation. "));
}

TEST(StrictFit, InitialReferenceRegainsItsSizeAndOrientation) {
  TestContext t;
  std::vector<Config> sample = sampleWithSizes();
  DataSet& set = testing::loadConfigs(t, 2, sample);
  // Object 2 is the initial reference. Strict fitting brings it back to its raw size and
  // orientation, and its record shows scale 1, identity rotation and zero x translation.
  settings(t).initialRefI = 2;
  settings(t).strictFit = true;
  mSuperimpositionClass s(t.context, &set);
  ASSERT_TRUE(run(s, "super gpa"));
  EXPECT_TRUE(contains(t.frontEnd.lines(), "Strict fitting..."));
  expectConfig(centredConfig(testing::coordsOf(*set.objects[1]), 2), centredConfig(sample[1], 2),
               1e-11);
  const ObjectTransform& record = s.transforms()[1];
  EXPECT_NEAR(record.scale, 1.0, 1e-14);
  EXPECT_NEAR(record.rotation(1, 1), 1.0, 1e-14);
  EXPECT_NEAR(record.rotation(1, 2), 0.0, 1e-14);
  EXPECT_NEAR(record.translation(1, 1), 0.0, 1e-12);
}

TEST(SaveResults, ScalesUndoTheScalingAndSeveralKindsGoIntoOneFile) {
  Scratch scratch;
  TestContext t;
  t.context.options.dtaDir = scratch.dir.string() + "/";
  std::vector<Config> sample = sampleWithSizes();
  DataSet& set = testing::loadConfigs(t, 2, sample);
  mSuperimpositionClass s(t.context, &set);
  ASSERT_TRUE(run(s, "super gpa"));
  // Three kinds (means, scales, prescale) go into the one file named last.
  ASSERT_TRUE(run(s, "save super means scales prescale all.txt"));
  std::ifstream in(scratch.path("all.txt"));
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("Grand Mean"), std::string::npos);
  // The factor that undoes the scaling is the raw size over the fitted size.
  t.frontEnd.clear();
  DataSet back;
  // Read back as native data, the grand mean comes first. Each sample object follows with its
  // Prescale and Scale variables, in that order.
  ASSERT_TRUE(ReadNativeFile(t.context, scratch.path("all.txt"), back, 0)) << t.frontEnd.output;
  ASSERT_EQ(back.objectCount(), 1 + static_cast<int>(sample.size()));
  EXPECT_EQ(back.objects[0]->label, "Grand Mean");
  for (std::size_t k = 0; k < sample.size(); ++k) {
    const DataObject& o = *back.objects[k + 1];
    EXPECT_EQ(o.label, set.objects[k]->label);
    ASSERT_EQ(o.userVariables.size(), 2u);
    EXPECT_EQ(o.userVariables[0].label, "Prescale");
    // No prescaling was set, so each prescale factor is 1.
    EXPECT_NEAR(o.userVariables[0].dblValue, 1.0, 1e-9);
    EXPECT_EQ(o.userVariables[1].label, "Scale");
    const double undo = testing::centroidSizeOf(sample[k], 2) /
                        testing::centroidSizeOf(testing::coordsOf(*set.objects[k]), 2);
    // Comparing a ratio to 1 makes the tolerance relative to the factor's size.
    EXPECT_NEAR(o.userVariables[1].dblValue / undo, 1.0, 1e-6);
  }
  // After restoring the scale every factor is 1.
  ASSERT_TRUE(run(s, "super restore scale"));
  // The save request also works as a "super" subcommand. With only scales requested, each object
  // carries exactly one variable.
  ASSERT_TRUE(run(s, "super save scales scales.txt"));
  DataSet again;
  ASSERT_TRUE(ReadNativeFile(t.context, scratch.path("scales.txt"), again, 0));
  for (const auto& o : again.objects) {
    ASSERT_EQ(o->userVariables.size(), 1u);
    EXPECT_NEAR(o->userVariables[0].dblValue, 1.0, 1e-9);
  }
}

// An object marked missing is written without the variable.
TEST(SaveResults, MissingObjectCarriesNoFactor) {
  Scratch scratch;
  TestContext t;
  t.context.options.dtaDir = scratch.dir.string() + "/";
  DataSet& set = testing::loadConfigs(t, 2, {{0, 0, 1, 0, 0, 1}});
  // "absent" is added flagged missing (the third argument), with -999 as the data set's
  // missing-value code.
  set.setMissingValue("-999");
  set.addObject(t.context, "absent", true);
  mSuperimpositionClass s(t.context, &set);
  ASSERT_TRUE(run(s, "super save size s.txt"));
  DataSet back;
  ASSERT_TRUE(ReadNativeFile(t.context, scratch.path("s.txt"), back, 0));
  ASSERT_EQ(back.objectCount(), 2);
  // The present object carries its size; the missing one is read back as missing and carries no
  // variable.
  EXPECT_EQ(back.objects[0]->userVariables.size(), 1u);
  EXPECT_TRUE(back.objects[1]->missing);
  EXPECT_TRUE(back.objects[1]->userVariables.empty());
}

// ---- fitting by groups ----

// Each group holds similar copies of its own shape, prescaled by lambda and with a missing
// landmark: after fitting by groups the objects of a group coincide, which they only do when
// each receives exactly what its copy received.
TEST(GroupFit, ObjectsReceiveExactlyTheirCopysTransformation) {
  const Config a = {0, 0, 4, 0, 5, 3, 1, 4, -1, 2};
  const Config b = {0, 0, 3, 1, 4, 4, 0, 5, -2, 1};
  std::vector<Config> sample;
  for (int k = 0; k < 4; ++k) {
    // Four similar copies of a for group one and three of b for group two, each with its own
    // rotation angle, size and shift.
    sample.push_back(testing::similar(a, 2, testing::rotationMatrix(2, 0.7 * k + 0.2), 1 + k,
                                      {3.0 * k, -2.0 * k + 9}));
  }
  for (int k = 0; k < 3; ++k) {
    sample.push_back(
        testing::similar(b, 2, testing::rotationMatrix(2, -0.5 * k), 2 + k, {-4.0 * k + 20, 7.0}));
  }
  // Object 3 loses landmark 4, coordinates 6 and 7.
  sample[2][6] = sample[2][7] = NAN;
  TestContext t;
  DataSet& set = testing::loadConfigs(t, 2, sample);
  // The final checks take objects 1 to 4 and 5 to 7 as the two groups.
  ASSERT_TRUE(groupObjects(t.context, set, {"4"}, false));
  settings(t).prescaling = PrescalingKind::kLambda;
  mSuperimpositionClass s(t.context, &set);
  ASSERT_TRUE(run(s, "super gpa group"));
  const std::vector<std::string> lines = t.frontEnd.lines();
  EXPECT_TRUE(contains(lines, "Fitting by groups..."));
  EXPECT_TRUE(contains(lines, " Fitting group 1: " + groupLabel(set, 0, 129)));
  EXPECT_TRUE(contains(lines, " Fitting group 2: " + groupLabel(set, 1, 129)));
  // "Fitting..." is printed three times, one more than the number of groups.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Fitting..."), 3);
  for (auto [first, last] : {std::pair{0, 4}, std::pair{4, 7}}) {
    Config lead = testing::coordsOf(*set.objects[static_cast<std::size_t>(first)]);
    for (int k = first + 1; k < last; ++k) {
      Config c = testing::coordsOf(*set.objects[static_cast<std::size_t>(k)]);
      for (std::size_t i = 0; i < c.size(); ++i) {
        // Landmarks missing in either object are skipped. The missing one must still be NaN after
        // the fit.
        if (std::isnan(c[i]) || std::isnan(lead[i])) continue;
        EXPECT_NEAR(c[i], lead[i], 1e-12) << "object " << k + 1;
      }
    }
  }
  EXPECT_TRUE(std::isnan(testing::coordsOf(*set.objects[2])[6]));
}

// Without scaling of individuals the objects of a group keep their relative sizes.
TEST(GroupFit, WithoutScalingOfIndividualsRelativeSizesStay) {
  std::vector<Config> sample = testing::noisySample(6, 5, 2, 0.2, 29);
  TestContext t;
  DataSet& set = testing::loadConfigs(t, 2, sample);
  ASSERT_TRUE(groupObjects(t.context, set, {"3"}, false));
  settings(t).grpScaleInd = false;
  mSuperimpositionClass s(t.context, &set);
  // The group keyword may also come before the method, the reverse of "super gpa group".
  ASSERT_TRUE(run(s, "super group gpa"));
  for (int g = 0; g < 2; ++g) {
    // Size ratio of the first two objects in each group of three, before and after the fit. With
    // grpScaleInd off, the ratio must survive.
    const double raw =
        testing::centroidSizeOf(sample[3 * g], 2) / testing::centroidSizeOf(sample[3 * g + 1], 2);
    const double now = testing::centroidSizeOf(testing::coordsOf(*set.objects[3 * g]), 2) /
                       testing::centroidSizeOf(testing::coordsOf(*set.objects[3 * g + 1]), 2);
    EXPECT_NEAR(now / raw, 1.0, 1e-12);
  }
}

}  // namespace
}  // namespace talvex
