#include "analysis/efa/efa_computation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "analysis/efa/efa_settings.h"
#include "data/data_object.h"

namespace talvex {
namespace {

constexpr double kPi = 3.14159265358979323846;

struct Harmonic {
  int n;
  double a, b, c, d;  // x = a cos + b sin, y = c cos + d sin
};

using CurveFunction = std::function<void(double, double&, double&)>;

// A closed curve sampled at `count` values of its own parameter u in [0, 2 pi).
Curve sample(const CurveFunction& f, long count) {
  Curve curve;
  curve.dimension = 2;
  for (long i = 0; i < count; ++i) {
    double x = 0, y = 0;
    f(2 * kPi * static_cast<double>(i) / static_cast<double>(count), x, y);
    curve.coords.push_back(x);
    curve.coords.push_back(y);
  }
  return curve;
}

CurveFunction harmonicSum(double cx, double cy, std::vector<Harmonic> terms) {
  return [=](double u, double& x, double& y) {
    x = cx;
    y = cy;
    for (const Harmonic& h : terms) {
      x += h.a * std::cos(h.n * u) + h.b * std::sin(h.n * u);
      y += h.c * std::cos(h.n * u) + h.d * std::sin(h.n * u);
    }
  };
}

// The Fourier coefficients of a smooth closed curve as a function of its arc length, by
// quadrature: the arc length from the curve's own parameter, then the periodic integrals by
// the trapezoidal rule, which converges fast for smooth periodic integrands. Independent of
// the segment formulas the program uses.
EfaRecord coefficientsByQuadrature(const CurveFunction& f, int harmonics) {
  const long steps = 1 << 16;
  std::vector<double> x(steps), y(steps), speed(steps), s(steps + 1);
  const double h = 1e-6;
  for (long i = 0; i < steps; ++i) {
    double u = 2 * kPi * static_cast<double>(i) / steps;
    f(u, x[i], y[i]);
    double x1, y1, x2, y2;
    f(u + h, x1, y1);
    f(u - h, x2, y2);
    speed[i] = std::hypot(x1 - x2, y1 - y2) / (2 * h);
  }
  // Arc length by the trapezoidal rule on the speed (cumulative).
  double du = 2 * kPi / steps;
  s[0] = 0;
  for (long i = 0; i < steps; ++i) s[i + 1] = s[i] + du * 0.5 * (speed[i] + speed[(i + 1) % steps]);
  double total = s[steps];
  EfaRecord record;
  record.make(2, harmonics);
  double meanX = 0, meanY = 0;
  for (long i = 0; i < steps; ++i) {
    meanX += x[i] * speed[i] * du;
    meanY += y[i] * speed[i] * du;
  }
  record.constantTerms(1, 1) = meanX / total;
  record.constantTerms(1, 2) = meanY / total;
  for (int n = 1; n <= harmonics; ++n) {
    double sums[4] = {0, 0, 0, 0};
    for (long i = 0; i < steps; ++i) {
      double phase = 2 * kPi * n * s[i] / total;
      double w = speed[i] * du;
      sums[0] += x[i] * std::cos(phase) * w;
      sums[1] += x[i] * std::sin(phase) * w;
      sums[2] += y[i] * std::cos(phase) * w;
      sums[3] += y[i] * std::sin(phase) * w;
    }
    record.coefficients(1, 2 * n - 1) = 2 * sums[0] / total;
    record.coefficients(1, 2 * n) = 2 * sums[1] / total;
    record.coefficients(2, 2 * n - 1) = 2 * sums[2] / total;
    record.coefficients(2, 2 * n) = 2 * sums[3] / total;
  }
  return record;
}

EfaRecord efaOf(const Curve& curve, int harmonics) {
  EfaRecord record;
  record.make(curve.dimension, harmonics);
  EfaWorkspace workspace;
  EXPECT_EQ(computeOutlineCoefficients(curve, record, workspace), OutlineStatus::kOk);
  return record;
}

void expectRecordsNear(const EfaRecord& got, const EfaRecord& want, double tolerance) {
  for (int j = 1; j <= want.dimension(); ++j) {
    EXPECT_NEAR(got.constantTerms(1, j), want.constantTerms(1, j), tolerance) << "constant " << j;
    for (int c = 1; c <= want.coefficients.cols(); ++c) {
      EXPECT_NEAR(got.coefficients(j, c), want.coefficients(j, c), tolerance)
          << "row " << j << " column " << c;
    }
  }
}

TEST(EfaCoefficients, CircleGivesItsRadiusInTheFirstHarmonicOnly) {
  // Uniform samples of a circle are uniform in arc length, so the series is known exactly.
  Curve circle = sample(harmonicSum(3.0, -2.0, {{1, 5.0, 0, 0, 5.0}}), 4000);
  EfaRecord r = efaOf(circle, 6);
  EXPECT_NEAR(r.constantTerms(1, 1), 3.0, 1e-9);
  EXPECT_NEAR(r.constantTerms(1, 2), -2.0, 1e-9);
  EXPECT_NEAR(r.coefficients(1, 1), 5.0, 1e-5);
  EXPECT_NEAR(r.coefficients(2, 2), 5.0, 1e-5);
  EXPECT_NEAR(r.coefficients(1, 2), 0.0, 1e-5);
  EXPECT_NEAR(r.coefficients(2, 1), 0.0, 1e-5);
  for (int c = 3; c <= 12; ++c) {
    EXPECT_NEAR(r.coefficients(1, c), 0.0, 1e-5);
    EXPECT_NEAR(r.coefficients(2, c), 0.0, 1e-5);
  }
}

TEST(EfaCoefficients, SmoothOutlinesMatchTheirArcLengthSeries) {
  struct Case {
    const char* name;
    CurveFunction curve;
  };
  double alpha = 0.6;
  Case cases[] = {
      {"ellipse rotated and moved",
       [alpha](double u, double& x, double& y) {
         double ex = 7.0 * std::cos(u), ey = 3.0 * std::sin(u);
         x = 10.0 + ex * std::cos(alpha) - ey * std::sin(alpha);
         y = -4.0 + ex * std::sin(alpha) + ey * std::cos(alpha);
       }},
      {"two harmonics",
       harmonicSum(1.0, 2.0, {{1, 4.0, 1.0, -0.5, 3.0}, {3, 0.4, -0.3, 0.2, 0.5}})},
      {"three harmonics",
       harmonicSum(
           -3.0, 0.5,
           {{1, 6.0, 0.0, 0.0, 5.0}, {2, 0.7, 0.2, -0.4, 0.3}, {5, 0.1, -0.15, 0.12, 0.05}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EfaRecord want = coefficientsByQuadrature(c.curve, 8);
    // An odd count: the plane case handles points in pairs and one left over.
    EfaRecord got = efaOf(sample(c.curve, 20001), 8);
    expectRecordsNear(got, want, 2e-6);
  }
}

TEST(EfaCoefficients, PolygonSeriesIsExactAndIgnoresRepeatedPoints) {
  // A square traced counter-clockwise from (0,0): x(t) is piecewise linear in arc length.
  auto square = [](double u, double& x, double& y) {
    double t = 4.0 * u / (2 * kPi);
    t -= 4.0 * std::floor(t / 4.0);  // the quadrature looks just before u = 0 too
    int side = static_cast<int>(t) % 4;
    double f = t - std::floor(t);
    double xs[] = {f, 1.0, 1.0 - f, 0.0}, ys[] = {0.0, f, 1.0, 1.0 - f};
    x = xs[side];
    y = ys[side];
  };
  Curve corners;
  corners.coords = {0, 0, 1, 0, 1, 1, 0, 1};
  EfaRecord want = coefficientsByQuadrature(square, 6);
  // The quadrature is less sharp at the corners; a wrong segment would be off by far more.
  expectRecordsNear(efaOf(corners, 6), want, 1e-5);

  Curve repeated;
  repeated.coords = {0, 0, 0, 0, 1, 0, 1, 1, 1, 1, 1, 1, 0, 1, 0, 0};
  expectRecordsNear(efaOf(repeated, 6), efaOf(corners, 6), 1e-15);
}

TEST(EfaCoefficients, ThreeDimensionalOutlinesGetAllThreeCoordinates) {
  // An outline whose z follows x: the z row is the x row scaled.
  Curve circle;
  circle.dimension = 3;
  for (int i = 0; i < 3000; ++i) {
    double u = 2 * kPi * i / 3000;
    double x = 4.0 * std::cos(u), y = 4.0 * std::sin(u);
    circle.coords.insert(circle.coords.end(), {x + 1.0, y, 0.5 * x + 2.0});
  }
  EfaRecord r = efaOf(circle, 3);
  EXPECT_NEAR(r.constantTerms(1, 3), 2.0, 1e-9);
  for (int c = 1; c <= 6; ++c) {
    EXPECT_NEAR(r.coefficients(3, c), 0.5 * r.coefficients(1, c), 1e-9);
  }
  EXPECT_GT(r.coefficients(1, 1), 3.9);
}

TEST(EfaCoefficients, DegenerateOutlinesAreReported) {
  EfaRecord record;
  record.make(2, 4);
  EfaWorkspace workspace;
  Curve empty;
  EXPECT_EQ(computeOutlineCoefficients(empty, record, workspace), OutlineStatus::kNoPoints);
  Curve point;
  point.coords = {2, 3, 2, 3, 2, 3};
  EXPECT_EQ(computeOutlineCoefficients(point, record, workspace), OutlineStatus::kZeroLength);
  Curve single;
  single.coords = {2, 3};
  EXPECT_EQ(computeOutlineCoefficients(single, record, workspace), OutlineStatus::kZeroLength);
}

// Standardization removes size, position, starting point and orientation: the same blob,
// moved, turned, scaled and started elsewhere, gives the same standardized coefficients. The
// starting point is fixed by the first harmonic's major axis, which has two ends: starting at
// the other one flips the sign of every even harmonic, the one freedom the method leaves.
TEST(EfaStandardization, InvariantToSizePositionStartAndRotation) {
  auto blob = harmonicSum(
      0, 0, {{1, 5.0, 1.0, -1.0, 3.0}, {2, 0.6, -0.2, 0.3, 0.4}, {3, -0.3, 0.25, 0.1, 0.2}});
  const long count = 600;
  Curve base = sample(blob, count);
  EfaSettings settings;
  EfaFrame frame;
  EfaRecord reference = efaOf(base, 8);
  ASSERT_TRUE(standardizeRecord(reference, settings, 0.0, frame));
  EXPECT_NEAR(reference.coefficients(1, 1), 1.0, 1e-12);
  EXPECT_NEAR(reference.coefficients(2, 1), 0.0, 1e-12);

  struct Variant {
    double angle, scale, dx, dy;
    long shift;
  };
  Variant variants[] = {{0.0, 1.0, 0, 0, 37},
                        {1.1, 1.0, 0, 0, 0},
                        {0.0, 0.01, 0, 0, 0},
                        {0.0, 1.0, 1e3, -50, 0},
                        {-2.5, 40.0, 7, 9, 413}};
  for (const Variant& v : variants) {
    SCOPED_TRACE(::testing::Message() << "angle " << v.angle << " shift " << v.shift);
    Curve moved;
    for (long i = 0; i < count; ++i) {
      const double* p = base.point((i + v.shift) % count);
      double x = p[0] * std::cos(v.angle) - p[1] * std::sin(v.angle);
      double y = p[0] * std::sin(v.angle) + p[1] * std::cos(v.angle);
      moved.coords.push_back(v.scale * x + v.dx);
      moved.coords.push_back(v.scale * y + v.dy);
    }
    EfaRecord record = efaOf(moved, 8);
    ASSERT_TRUE(standardizeRecord(record, settings, 0.0, frame));
    double evenSign = record.coefficients(1, 3) * reference.coefficients(1, 3) < 0 ? -1.0 : 1.0;
    for (int n = 1; n <= 8; ++n) {
      double sign = n % 2 == 0 ? evenSign : 1.0;
      for (int j = 1; j <= 2; ++j) {
        EXPECT_NEAR(record.coefficients(j, 2 * n - 1), sign * reference.coefficients(j, 2 * n - 1),
                    1e-7);
        EXPECT_NEAR(record.coefficients(j, 2 * n), sign * reference.coefficients(j, 2 * n), 1e-7);
      }
    }
  }
}

TEST(EfaStandardization, EachSwitchActsAlone) {
  Curve circle = sample(harmonicSum(0, 0, {{1, 5.0, 0, 0, 5.0}, {2, 0.5, 0.1, 0.2, -0.3}}), 3000);
  EfaRecord raw = efaOf(circle, 4);
  EfaFrame frame;

  // Size alone divides every coefficient by the first harmonic's semi-major axis.
  EfaSettings sizeOnly;
  sizeOnly.startingPt = sizeOnly.orientation = false;
  EfaRecord scaled = raw;
  ASSERT_TRUE(standardizeRecord(scaled, sizeOnly, 0.0, frame));
  double a1 = raw.coefficients(1, 1), b1 = raw.coefficients(1, 2);
  double c1 = raw.coefficients(2, 1), d1 = raw.coefficients(2, 2);
  double semiMajor = std::sqrt(0.5 * (a1 * a1 + b1 * b1 + c1 * c1 + d1 * d1 +
                                      std::sqrt(std::pow(a1 * a1 + c1 * c1 - b1 * b1 - d1 * d1, 2) +
                                                4 * std::pow(a1 * b1 + c1 * d1, 2))));
  EXPECT_NEAR(frame.size, semiMajor, 1e-12);
  for (int j = 1; j <= 2; ++j) {
    for (int c = 1; c <= 8; ++c) {
      EXPECT_NEAR(scaled.coefficients(j, c), raw.coefficients(j, c) / semiMajor, 1e-14);
    }
  }

  // All off: nothing changes.
  EfaSettings none;
  none.scale = none.startingPt = none.orientation = false;
  EfaRecord same = raw;
  ASSERT_TRUE(standardizeRecord(same, none, 0.0, frame));
  expectRecordsNear(same, raw, 0.0);

  // A first harmonic of size 0, or one that is rounding beside the outline's length, cannot
  // be scaled by.
  EfaRecord flat;
  flat.make(2, 2);
  flat.coefficients(1, 3) = 1.0;
  EXPECT_FALSE(standardizeRecord(flat, EfaSettings{}, 0.0, frame));
  flat.coefficients(1, 1) = 1e-15;
  EXPECT_FALSE(standardizeRecord(flat, EfaSettings{}, 10.0, frame));
  EXPECT_EQ(flat.coefficients(1, 3), 1.0);
  EXPECT_TRUE(standardizeRecord(flat, EfaSettings{}, 1e-7, frame));
}

TEST(EfaReconstruction, ManyHarmonicsReturnTheOutline) {
  auto blob = harmonicSum(
      2, -1, {{1, 5.0, 1.0, -1.0, 3.0}, {2, 0.6, -0.2, 0.3, 0.4}, {4, -0.1, 0.05, 0.1, 0.08}});
  Curve outline = sample(blob, 4000);
  EfaRecord record = efaOf(outline, 40);
  EfaAngleTable table;
  table.make(40, 500);
  EfaReconstruction rebuilt(record, table, false);
  double first = nearestPointError(outline.coords, rebuilt.points(), 2);
  for (int n = 2; n <= 40; ++n) rebuilt.addHarmonic(n);
  double last = nearestPointError(outline.coords, rebuilt.points(), 2);
  EXPECT_GT(first, 1.0);
  // Per outline point, squared distance to the nearest of 500 rebuilt points: at most the
  // spacing of the rebuilt points (about 0.06) squared over 4.
  EXPECT_LT(last / 4000, 1e-3);
  // And every rebuilt point lies on the outline.
  double far = nearestPointError(rebuilt.points(), outline.coords, 2);
  EXPECT_LT(far / 500, 1e-5);

  EfaReconstruction centred(record, table, true);
  double sx = 0;
  for (std::size_t i = 0; i < centred.points().size(); i += 2) sx += centred.points()[i];
  EXPECT_NEAR(sx / 500, 0.0, 1e-6);
}

}  // namespace
}  // namespace talvex
