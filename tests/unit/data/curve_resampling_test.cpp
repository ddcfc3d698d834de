#include "data/curve_resampling.h"

#include <gtest/gtest.h>

#include <cmath>

#include "data/data_set.h"
#include "support/recording_front_end.h"

namespace talvex {
namespace {

using testing::TestContext;

Curve curveOf(int dimension, std::vector<double> coords) {
  Curve c;
  c.dimension = dimension;
  c.coords = std::move(coords);
  return c;
}

double distance(const std::vector<double>& v, int d, int a, int b) {
  double sum = 0.0;
  for (int j = 0; j < d; ++j) sum += std::pow(v[a * d + j] - v[b * d + j], 2);
  return std::sqrt(sum);
}

// A straight curve sampled unevenly, in 2-D and 3-D: the resampled points lie on the line at
// exactly equal steps, and the ends are the original ends bit for bit.
TEST(CurveResampling, StraightCurvesComeOutEquallySpacedWithTheirEnds) {
  struct Case {
    int dimension;
    std::vector<double> coords;
    int count;
  };
  const Case cases[] = {
      {2, {0, 0, 0.5, 1, 0.6, 1.2, 3, 6}, 5},
      {3, {1, 1, 1, 1.1, 1.2, 1.3, 1.1, 1.2, 1.3, 4, 7, 10}, 7},  // a repeated point
      {2, {0, 0, 10, 0}, 3},
  };
  for (const Case& c : cases) {
    const Curve curve = curveOf(c.dimension, c.coords);
    const std::vector<double> out = resampledCurve(curve, c.count);
    const int d = c.dimension;
    ASSERT_EQ(out.size(), static_cast<std::size_t>(c.count * d));
    const std::size_t last = c.coords.size() - static_cast<std::size_t>(d);
    for (int j = 0; j < d; ++j) {
      EXPECT_EQ(out[j], c.coords[j]);
      EXPECT_EQ(out[(c.count - 1) * d + j], c.coords[last + j]);
    }
    const double step = distance(out, d, 0, c.count - 1) / (c.count - 1);
    for (int i = 1; i < c.count; ++i) {
      EXPECT_NEAR(distance(out, d, i - 1, i), step, 1e-12 * step) << "point " << i;
      // On the line: distances add up.
      EXPECT_NEAR(distance(out, d, 0, i) + distance(out, d, i, c.count - 1),
                  distance(out, d, 0, c.count - 1), 1e-12);
    }
  }
}

// A closed square of perimeter 4 (last point repeats the first), resampled to 8: eight points
// half a unit apart around it, the first repeated at the end, so the curve stays closed.
TEST(CurveResampling, ClosedCurveStaysClosedWithPointsAroundIt) {
  const Curve square = curveOf(2, {0, 0, 1, 0, 1, 1, 0, 1, 0, 0});
  ASSERT_TRUE(isClosedCurve(square));
  const std::vector<double> out = resampledCurve(square, 8);
  ASSERT_EQ(out.size(), 9u * 2u);
  const std::vector<double> expected = {0, 0,   0.5, 0, 1, 0, 1,   0.5, 1,
                                        1, 0.5, 1,   0, 1, 0, 0.5, 0,   0};
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(out[i], expected[i], 1e-15);
  EXPECT_TRUE(isClosedCurve(curveOf(2, out)));
  EXPECT_FALSE(isClosedCurve(curveOf(2, {0, 0, 1, 0, 1, 1})));
}

TEST(CurveResampling, RefusesBeforeChangingAnything) {
  TestContext t;
  DataSet set;
  set.setDimension(2);
  auto addObject = [&](const std::vector<std::vector<double>>& curves) {
    DataObject* o = set.addObject(t.context, "o", false);
    for (const auto& coords : curves) {
      o->addCurve(t.ui(), "c", false);
      for (std::size_t i = 0; i + 1 < coords.size(); i += 2) o->addCurvePoint(t.ui(), &coords[i]);
    }
  };
  addObject({{0, 0, 1, 0, 2, 0}, {0, 0, 0, 1}});
  addObject({{0, 0, 1, 1}, {5, 5}});  // its second curve has one point
  struct Case {
    int count;
    int curve;
    bool accepted;
    const char* error;
  };
  const Case cases[] = {
      {2, 0, false, "A resampled curve needs 3 or more points; 2 is too few."},
      {4, 0, false,
       "object 2, curve 2 has 1 point, fewer than the 2 a curve needs: it cannot be resampled. "
       "Nothing was changed ('demote curve 2 2' sets it aside as a secondary curve)."},
      {4, 3, false,
       "Object 1 has 2 primary curves: there is no curve 3 to resample. Nothing was changed."},
      {4, 1, true, ""},
  };
  for (const Case& c : cases) {
    t.frontEnd.clear();
    EXPECT_EQ(checkCurveResampling(t.ui(), set, c.count, c.curve), c.accepted) << c.count;
    if (!c.accepted) {
      ASSERT_EQ(t.frontEnd.errors.size(), 1u);
      EXPECT_EQ(t.frontEnd.errors[0], c.error);
    }
  }
  EXPECT_EQ(set.objectAt(1)->curves.items[0].pointCount(), 3);
  resampleCurves(t.ui(), set, 4, 1);
  EXPECT_EQ(set.objectAt(1)->curves.items[0].pointCount(), 4);
  EXPECT_EQ(set.objectAt(2)->curves.items[0].pointCount(), 4);
  // Curve 2 was not chosen: untouched.
  EXPECT_EQ(set.objectAt(1)->curves.items[1].pointCount(), 2);
  EXPECT_EQ(set.objectAt(2)->curves.items[1].pointCount(), 1);
}

}  // namespace
}  // namespace talvex
