/*
 * Checks the numeric pieces of superimposition on their own: the rotation recovered from a
 * cross-product matrix, the one-pass similarity move of an object, and the composition of
 * transform records. Each rotation case centres a configuration Y, makes X = Y R0 (optionally
 * mirrored), forms M = X'Y and asks optimalRotation for R. R is checked for orthogonality and
 * determinant, and for how well Y R matches X. The similarity test builds two identical objects
 * and compares applySimilarity against the object's own translate, scale, transform and translate
 * calls in that order.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "analysis/superimposition/object_transform.h"
#include "analysis/superimposition/procrustes_kernel.h"
#include "numeric/matrix.h"
#include "superimposition_fixtures.h"

namespace talvex {
namespace {

using testing::Config;
using testing::TestContext;

// Row-major determinant; any d other than 2 is read as a 3×3 matrix.
double determinant(const std::vector<double>& r, int d) {
  if (d == 2) return r[0] * r[3] - r[1] * r[2];
  return r[0] * (r[4] * r[8] - r[5] * r[7]) - r[1] * (r[3] * r[8] - r[5] * r[6]) +
         r[2] * (r[3] * r[7] - r[4] * r[6]);
}

// M = X'Y for two blocks of the same shape.
std::vector<double> crossProduct(const Config& x, const Config& y, int d) {
  // m[a*d+b] sums x_a*y_b over points, giving X'Y row-major; e.g. one 2-D point x=(1,0), y=(0,2)
  // puts 2 in m[1] and zeros elsewhere.
  std::vector<double> m(static_cast<std::size_t>(d * d), 0.0);
  for (std::size_t i = 0; i < x.size(); i += d) {
    for (int a = 0; a < d; ++a) {
      for (int b = 0; b < d; ++b) m[static_cast<std::size_t>(a * d + b)] += x[i + a] * y[i + b];
    }
  }
  return m;
}

Config centred(const Config& c, int d) {
  Config out = c;
  for (int j = 0; j < d; ++j) {
    double mean = 0.0;
    for (std::size_t i = j; i < c.size(); i += d) mean += c[i];
    // Integer division gives the point count; e.g. {0,0,4,0} with d=2 has 2 points, x mean 2, and
    // centres to {-2,0,2,0}.
    mean /= static_cast<double>(c.size() / d);
    for (std::size_t i = j; i < c.size(); i += d) out[i] -= mean;
  }
  return out;
}

struct RotationCase {
  const char* name;
  int d;
  Config y;      // the configuration to be rotated
  double angle;  // X = Y R0 with R0 the rotation by this angle
  std::vector<double> axis;
  bool mirror;  // X is also reflected in its first axis
  bool allowReflections;
  bool exact;  // Y R reproduces X
};

// The rotation recovered from X'Y maps Y onto X whenever some rotation (or, when allowed,
// reflection) does; planar and linear 3-D configurations leave M singular.
TEST(OptimalRotation, RecoversTheRotationBetweenTwoCopies) {
  const Config triangle = {0, 0, 3, 0, 1, 2, 0.5, -1};
  const Config solid = {0, 0, 0, 2, 0, 0, 0, 1.5, 0, 0, 0, 1, 1, 1, -1};
  // All four points have z = 0, so X'Y has rank 2; `linear` lies on one line through the origin,
  // rank 1.
  const Config planar = {0, 0, 0, 2, 0, 0, 0, 1.5, 0, 1, 1, 0};
  const Config linear = {0, 0, 0, 1, 1, 1, 3, 3, 3};
  // The last case is exact even without reflections: mirroring a planar configuration equals a
  // proper rotation, since the reflection through its own plane leaves it unchanged.
  const std::vector<RotationCase> cases = {
      {"2d rotation", 2, triangle, 2.5, {}, false, false, true},
      {"2d half turn", 2, triangle, 3.14159, {}, false, false, true},
      {"2d mirror, reflections off", 2, triangle, 0.7, {}, true, false, false},
      {"2d mirror, reflections on", 2, triangle, 0.7, {}, true, true, true},
      {"3d general", 3, solid, 2.0, {1, -2, 0.5}, false, false, true},
      {"3d planar", 3, planar, 1.1, {0.3, 1, -0.4}, false, false, true},
      {"3d linear", 3, linear, 0.9, {1, 0, 0.2}, false, false, true},
      {"3d mirror, reflections off", 3, solid, 0.4, {0, 1, 1}, true, false, false},
      {"3d mirror, reflections on", 3, solid, 0.4, {0, 1, 1}, true, true, true},
      {"3d planar mirror, reflections off", 3, planar, 0.4, {0, 1, 1}, true, false, true},
  };
  for (const RotationCase& c : cases) {
    SCOPED_TRACE(c.name);
    const int d = c.d;
    // Centring first keeps the rotation alone responsible for the fit; no shift or scale is
    // applied to X.
    Config y = centred(c.y, d);
    Config x = testing::similar(y, d, testing::rotationMatrix(d, c.angle, c.axis), 1.0,
                                std::vector<double>(static_cast<std::size_t>(d), 0.0));
    // The mirror negates the first coordinate after the rotation, so X is an improper image of Y.
    if (c.mirror) {
      for (std::size_t i = 0; i < x.size(); i += d) x[i] = -x[i];
    }
    std::vector<double> m = crossProduct(x, y, d);
    std::vector<double> r(static_cast<std::size_t>(d * d));
    ASSERT_TRUE(optimalRotation(m.data(), d, c.allowReflections, r.data()));
    // Orthogonal, proper unless a reflection was both allowed and needed.
    for (int a = 0; a < d; ++a) {
      for (int b = 0; b < d; ++b) {
        double sum = 0.0;
        for (int k = 0; k < d; ++k) sum += r[a * d + k] * r[b * d + k];
        EXPECT_NEAR(sum, a == b ? 1.0 : 0.0, 1e-13);
      }
    }
    EXPECT_NEAR(determinant(r, d), c.mirror && c.allowReflections ? -1.0 : 1.0, 1e-13);
    // Applies R the same way the fixture applies R0 (v R), so an exact recovery reproduces X.
    Config fitted = testing::similar(y, d, r, 1.0, std::vector<double>(d, 0.0));
    double worst = 0.0;
    for (std::size_t i = 0; i < x.size(); ++i) worst = std::max(worst, std::fabs(fitted[i] - x[i]));
    // Non-exact cases must miss by more than 0.1, showing that no proper rotation reaches a mirror
    // image.
    if (c.exact) {
      EXPECT_LT(worst, 1e-12);
    } else {
      EXPECT_GT(worst, 0.1);
    }
  }
}

// Without reflections the result is the best proper rotation: no rotation by a nearby angle
// does better on a mirrored 2-D configuration.
TEST(OptimalRotation, BestProperRotationForAMirrorImage) {
  const int d = 2;
  Config y = centred({0, 0, 4, 0, 1, 3, -1, 1}, d);
  Config x = y;
  for (std::size_t i = 0; i < x.size(); i += 2) x[i] = -x[i];
  std::vector<double> m = crossProduct(x, y, d);
  std::vector<double> r(4);
  ASSERT_TRUE(optimalRotation(m.data(), d, false, r.data()));
  // Sums m[a*2+b]*rr[b*2+a], i.e. trace(M R) = trace(Y R X'), the cross term that least squares
  // maximizes.
  auto criterion = [&](const std::vector<double>& rr) {
    return m[0] * rr[0] + m[1] * rr[2] + m[2] * rr[1] + m[3] * rr[3];
  };
  const double best = criterion(r);
  // Reads the angle back from the fixture's {cos, -sin, sin, cos} layout, with r[2] the sine.
  const double angle = std::atan2(r[2], r[0]);
  // Both small and large angle steps are tried, so R must be a global optimum, not only a local
  // one.
  for (double delta : {-0.01, 0.01, 0.5, -2.0}) {
    EXPECT_GE(best, criterion(testing::rotationMatrix(2, angle + delta)) - 1e-12);
  }
}

// The fast path moves every kind of coordinate exactly as the object's own operations do.
TEST(ApplySimilarity, MatchesTheObjectOperationsOnEveryKindOfData) {
  TestContext t;
  const double p[] = {1, 2, 3};
  const double q[] = {-2, 0.5, 4};
  auto build = [&](DataObject& o) {
    o.addPoint(t.ui(), "a", p, false);
    o.addPoint(t.ui(), "gap", nullptr, true);
    o.addSecondaryPoint(t.ui(), "b", q, false);
    o.addCurve(t.ui(), "c", false);
    o.addCurvePoint(t.ui(), p);
    o.addCurvePoint(t.ui(), q);
    o.addSecondaryCurve(t.ui(), "s", false);
    o.addSecondaryCurvePoint(t.ui(), q);
    bool silenced = true;
    ImageSpec image{"img", "", true, ImageKind::kBmp, 2.0, 3.0, -1.0, 0.0};
    o.addImage(t.ui(), image, silenced);
  };
  // Both objects are 3-D and receive the same points, gap, curves and image, so any difference
  // comes from the move alone.
  DataObject fast(3, false);
  DataObject slow(3, false);
  build(fast);
  build(slow);
  const double before[] = {0.5, -1, 2};
  const double after[] = {3, 1, -0.25};
  std::vector<double> r = testing::rotationMatrix(3, 0.8, {1, 2, 3});
  ObjectTransform record(3);
  applySimilarity(fast, record, before, 0.7, r.data(), after);

  // The slow path uses 1-based Matrix indexing; the rotation is copied from the row-major vector.
  Matrix t1(1, 3), rm(3, 3), t2(1, 3);
  for (int j = 1; j <= 3; ++j) {
    t1(1, j) = before[j - 1];
    t2(1, j) = after[j - 1];
    for (int k = 1; k <= 3; ++k) rm(j, k) = r[static_cast<std::size_t>((j - 1) * 3 + k - 1)];
  }
  ASSERT_TRUE(slow.translate(t.ui(), t1));
  slow.scale(0.7);
  ASSERT_TRUE(slow.transform(t.ui(), &rm));
  ASSERT_TRUE(slow.translate(t.ui(), t2));

  EXPECT_EQ(testing::coordsOf(fast).size(), testing::coordsOf(slow).size());
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(fast.points.items[0].coords[i], slow.points.items[0].coords[i], 1e-14);
    EXPECT_NEAR(fast.secondaryPoints.items[0].coords[i], slow.secondaryPoints.items[0].coords[i],
                1e-14);
  }
  // The missing landmark must stay without coordinates after the move.
  EXPECT_TRUE(fast.points.items[1].coords.empty());
  EXPECT_EQ(fast.curves.items[0].coords.size(), slow.curves.items[0].coords.size());
  for (std::size_t i = 0; i < fast.curves.items[0].coords.size(); ++i) {
    EXPECT_NEAR(fast.curves.items[0].coords[i], slow.curves.items[0].coords[i], 1e-14);
  }
  // The secondary curve holds one point, so only its first three coordinates are compared.
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(fast.secondaryCurves.items[0].coords[i], slow.secondaryCurves.items[0].coords[i],
                1e-14);
  }
  ASSERT_EQ(fast.images.size(), 1u);
  EXPECT_NEAR(fast.images[0].scale, slow.images[0].scale, 1e-14);
  EXPECT_NEAR(fast.images[0].xOff, slow.images[0].xOff, 1e-14);
  EXPECT_NEAR(fast.images[0].yOff, slow.images[0].yOff, 1e-14);

  // The record's exact map takes the original point to where it now is.
  std::vector<double> recorded(record.rotation.row(1), record.rotation.row(1) + 9);
  Config moved = testing::similar({1, 2, 3}, 3, recorded, record.factor(),
                                  {record.offset(1, 1), record.offset(1, 2), record.offset(1, 3)});
  for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(moved[i], fast.points.items[0].coords[i], 1e-13);
  // The record keeps the scale and the plain sum of both translations, while the exact map comes
  // from factor() and offset().
  EXPECT_DOUBLE_EQ(record.scale, 0.7);
  for (int j = 1; j <= 3; ++j)
    EXPECT_DOUBLE_EQ(record.translation(1, j), before[j - 1] + after[j - 1]);
}

// Appending records composes their exact maps: one map replayed equals the two in turn.
TEST(ObjectTransform, AppendComposesExactMaps) {
  ObjectTransform first(2), second(2);
  const double a[] = {1.5, -2};
  const double b[] = {-0.5, 4};
  std::vector<double> r1 = testing::rotationMatrix(2, 0.3);
  std::vector<double> r2 = testing::rotationMatrix(2, -1.2);
  // The first record follows translate, prescale, rotate, scale; the second scales before
  // translating, so composition must handle both orders.
  first.addTranslation(a);
  first.multiplyPrescale(0.5);
  first.multiplyRotation(r1.data());
  first.multiplyScale(3.0);
  second.multiplyScale(0.25);
  second.addTranslation(b);
  second.multiplyRotation(r2.data());
  auto mapOf = [](const ObjectTransform& t, Config v) {
    std::vector<double> rot(t.rotation.row(1), t.rotation.row(1) + 4);
    return testing::similar(v, 2, rot, t.factor(), {t.offset(1, 1), t.offset(1, 2)});
  };
  const Config v = {0.7, -3.1};
  Config twoSteps = mapOf(second, mapOf(first, v));
  // The steps by hand: ((v + a) * 0.5) R1 * 3, then (w * 0.25 + b) R2.
  Config w = {(v[0] + a[0]) * 0.5, (v[1] + a[1]) * 0.5};
  w = testing::similar(w, 2, r1, 3.0, {0, 0});
  w = {w[0] * 0.25 + b[0], w[1] * 0.25 + b[1]};
  w = testing::similar(w, 2, r2, 1.0, {0, 0});
  ObjectTransform whole = first;
  whole.append(second);
  Config oneStep = mapOf(whole, v);
  // The replayed pair and the appended record must both agree with the hand computation.
  for (int i = 0; i < 2; ++i) {
    EXPECT_NEAR(twoSteps[i], w[i], 1e-13);
    EXPECT_NEAR(oneStep[i], w[i], 1e-13);
  }
  // prescale comes only from the first record, scale multiplies to 3 × 0.25 = 0.75, and the second
  // translation component adds to -2 + 4 = 2.
  EXPECT_DOUBLE_EQ(whole.prescale, 0.5);
  EXPECT_DOUBLE_EQ(whole.scale, 0.75);
  EXPECT_DOUBLE_EQ(whole.translation(1, 2), a[1] + b[1]);
}

}  // namespace
}  // namespace talvex
