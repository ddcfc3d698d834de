/*
 * Checks ThinPlateSpline in two steps. First, fit takes the test UI, source and target landmarks
 * (n points of d coordinates, flattened), n and d, and returns a Fit status. Then map sends one
 * d-coordinate point to its image. The tests check exact interpolation at the landmarks, exact
 * reproduction of affine maps at other points, two cases worked outside the code, and the statuses
 * for landmark sets that cannot determine a spline.
 */
#include "numeric/thin_plate_spline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "support/recording_front_end.h"

namespace talvex {
namespace {

using testing::TestContext;
using Fit = ThinPlateSpline::Fit;

// Returns n points of d coordinates each, uniform in [-5, 5). Point a starts at a * d, and the
// seed fixes the values.
std::vector<double> randomPoints(int n, int d, unsigned seed) {
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> uniform(-5.0, 5.0);
  std::vector<double> out(static_cast<std::size_t>(n * d));
  for (double& v : out) v = uniform(gen);
  return out;
}

// x -> x A + c, A d x d row by row.
std::vector<double> affine(const std::vector<double>& points, int d, const std::vector<double>& a,
                           const std::vector<double>& c) {
  std::vector<double> out(points.size());
  // The loop steps one point (d values) at a time. It computes output k as c[k] plus the sum over
  // j of x_j * A[j][k], with A read row-major. For d = 2, x = (1, 0), A = {1.7, -0.4, 0.9, 2.2}
  // and c = (3, -8), the result is (4.7, -8.4).
  for (std::size_t i = 0; i < points.size(); i += static_cast<std::size_t>(d)) {
    for (int k = 0; k < d; ++k) {
      double sum = c[static_cast<std::size_t>(k)];
      for (int j = 0; j < d; ++j) sum += points[i + j] * a[static_cast<std::size_t>(j * d + k)];
      out[i + k] = sum;
    }
  }
  return out;
}

TEST(ThinPlateSpline, InterpolatesEveryLandmarkExactly) {
  for (int d : {2, 3}) {
    TestContext t;
    const int n = 9;
    const std::vector<double> source = randomPoints(n, d, 11);
    // The target seed differs from the source seed, so the targets have no relation to the sources
    // and the spline must bend to hit them.
    const std::vector<double> target = randomPoints(n, d, 12);
    ThinPlateSpline spline;
    ASSERT_EQ(spline.fit(t.ui(), source, target, n, d), Fit::kOk);
    std::vector<double> image(static_cast<std::size_t>(d));
    for (int a = 0; a < n; ++a) {
      // Landmark a starts at offset a * d in the source array.
      spline.map(source.data() + a * d, image.data());
      for (int k = 0; k < d; ++k) {
        EXPECT_NEAR(image[static_cast<std::size_t>(k)], target[static_cast<std::size_t>(a * d + k)],
                    1e-9)
            << "d " << d << " landmark " << a;
      }
    }
  }
}

TEST(ThinPlateSpline, ReproducesAnyAffineMapEverywhere) {
  for (int d : {2, 3}) {
    TestContext t;
    const int n = 7;
    const std::vector<double> a =
        d == 2 ? std::vector<double>{1.7, -0.4, 0.9, 2.2}
               : std::vector<double>{1.2, 0.3, -0.5, 0.1, 0.8, 0.4, -0.7, 0.2, 1.9};
    // c has three entries; when d is 2, affine reads only the first two.
    const std::vector<double> c = {3.0, -8.0, 0.5};
    const std::vector<double> source = randomPoints(n, d, 21);
    ThinPlateSpline spline;
    ASSERT_EQ(spline.fit(t.ui(), source, affine(source, d, a, c), n, d), Fit::kOk);
    // These points come from another seed, so they are off the landmarks. There, only the affine
    // part of the fit can give the expected values.
    const std::vector<double> elsewhere = randomPoints(20, d, 22);
    const std::vector<double> expected = affine(elsewhere, d, a, c);
    std::vector<double> image(static_cast<std::size_t>(d));
    for (int i = 0; i < 20; ++i) {
      spline.map(elsewhere.data() + i * d, image.data());
      for (int k = 0; k < d; ++k) {
        EXPECT_NEAR(image[static_cast<std::size_t>(k)],
                    expected[static_cast<std::size_t>(i * d + k)], 1e-9);
      }
    }
  }
}

// With d + 1 landmarks the spline has no room to bend: it is the one affine map through the
// three pairs, worked by hand here. (0,0)->(1,2), (1,0)->(3,2), (0,1)->(1,5) is
// x -> (1 + 2x, 2 + 3y), so (2,2) goes to (5,8).
TEST(ThinPlateSpline, ThreeLandmarksGiveTheAffineMapThroughThem) {
  TestContext t;
  ThinPlateSpline spline;
  // Three points in the plane are d + 1 landmarks, the fewest that fit accepts.
  ASSERT_EQ(spline.fit(t.ui(), {0, 0, 1, 0, 0, 1}, {1, 2, 3, 2, 1, 5}, 3, 2), Fit::kOk);
  double x[2] = {2.0, 2.0};
  double image[2];
  // Under x -> (1 + 2x, 2 + 3y), the point (2, 2) goes to (1 + 4, 2 + 6).
  spline.map(x, image);
  EXPECT_NEAR(image[0], 5.0, 1e-12);
  EXPECT_NEAR(image[1], 8.0, 1e-12);
}

// A bent case, with values worked independently from the textbook system (kernel weights
// summing to zero and orthogonal to the landmark coordinates) in R.
TEST(ThinPlateSpline, MatchesTheTextbookInterpolantOffTheLandmarks) {
  TestContext t;
  ThinPlateSpline spline;
  ASSERT_EQ(spline.fit(t.ui(), {0, 0, 1, 0, 0, 1, 1, 1, 0.5, 2},
                       {0, 0, 1.2, 0.1, -0.1, 0.9, 1.3, 1.4, 0.4, 2.5}, 5, 2),
            Fit::kOk);
  struct Probe {
    double x[2];
    double expected[2];
  };
  // The first probe lies among the landmarks. The second, at (2, -1), lies outside the range they
  // span, so both interpolation and extrapolation are held to 1e-12.
  const Probe probes[] = {{{0.3, 0.7}, {0.34580691683451803, 0.71717463826385897}},
                          {{2.0, -1.0}, {2.5111813579157758, -0.77741012029873713}}};
  for (const Probe& probe : probes) {
    double image[2];
    spline.map(probe.x, image);
    EXPECT_NEAR(image[0], probe.expected[0], 1e-12);
    EXPECT_NEAR(image[1], probe.expected[1], 1e-12);
  }
}

TEST(ThinPlateSpline, RefusesLandmarksThatDoNotDetermineIt) {
  struct Case {
    const char* what;
    int d;
    std::vector<double> source;
    Fit expected;
  };
  // Two plane landmarks are fewer than d + 1 and give kTooFewPoints. Every other case has enough
  // points but no affine frame: points on a line, a repeated point, points in one plane in 3-D, or
  // all points at one place. The large-coordinate line checks that singularity is found whatever
  // the scale.
  const Case cases[] = {
      {"two landmarks in the plane", 2, {0, 0, 1, 1}, Fit::kTooFewPoints},
      {"collinear", 2, {0, 0, 1, 1, 2, 2, 5, 5}, Fit::kSingular},
      {"collinear, large coordinates",
       2,
       {100, 300, 200, 500, 400, 900, 800, 1700},
       Fit::kSingular},
      {"coincident", 2, {0, 0, 1, 0, 0, 1, 1, 0}, Fit::kSingular},
      {"coplanar", 3, {0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0, 2, 3, 0}, Fit::kSingular},
      {"all at one place", 2, {1, 1, 1, 1, 1, 1}, Fit::kSingular},
  };
  for (const Case& c : cases) {
    TestContext t;
    ThinPlateSpline spline;
    // The point count follows from the flat array: its size divided by d.
    const int n = static_cast<int>(c.source.size()) / c.d;
    // The source also serves as the target, so only the landmark geometry can decide the status.
    EXPECT_EQ(spline.fit(t.ui(), c.source, c.source, n, c.d), c.expected) << c.what;
  }
}

}  // namespace
}  // namespace talvex
