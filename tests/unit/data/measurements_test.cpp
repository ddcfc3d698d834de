/*
 * Tests of the geometric measurements on a DataObject's points and curves. Each function writes
 * its value and missing flag through reference parameters and returns a bool that stays true even
 * when the result is missing. Point and curve numbers are 1-based. The tests also check
 * MeasurementList counts and the fixed-width text forms used in listings, saved files and object
 * headings.
 */
#include "data/measurements.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "data/data_object.h"
#include "support/recording_front_end.h"

namespace talvex {
namespace {

using testing::TestContext;

// A 2-D right triangle at (0,0), (1,0) and (1,1), with the right angle at point 2.
DataObject triangle(TestContext& t) {
  DataObject o(2, false);
  for (auto [x, y] : {std::pair{0.0, 0.0}, {1.0, 0.0}, {1.0, 1.0}}) {
    double p[] = {x, y};
    o.addPoint(t.ui(), "", p, false);
  }
  return o;
}

TEST(Measurements, PointComputationsOnARightTriangle) {
  TestContext t;
  DataObject o = triangle(t);
  double value = 0.0;
  bool missing = true;
  // Points 1 and 2 are (0,0) and (1,0), one unit apart.
  ASSERT_TRUE(pointDistance(o, value, missing, 1, 2));
  EXPECT_FALSE(missing);
  EXPECT_DOUBLE_EQ(value, 1.0);
  ASSERT_TRUE(pointAngle(o, value, missing, 1, 2, 3, false));
  EXPECT_DOUBLE_EQ(value, std::numbers::pi / 2);
  ASSERT_TRUE(pointAngle(o, value, missing, 1, 2, 3, true));
  // The historical factor makes a right angle slightly more than 90 degrees.
  EXPECT_DOUBLE_EQ(value, std::numbers::pi / 2 * 57.29577957855229);
  EXPECT_GT(value, 90.0000001);
  ASSERT_TRUE(triangleArea(o, value, missing, 1, 2, 3));
  EXPECT_NEAR(value, 0.5, 1e-15);
  // Straight angle: pi, from the law of cosines.
  double q[] = {2.0, 0.0};
  o.addPoint(t.ui(), "", q, false);
  // Points 1, 2 and 4 lie on the x axis, so the angle at point 2 is straight.
  ASSERT_TRUE(pointAngle(o, value, missing, 1, 2, 4, false));
  EXPECT_DOUBLE_EQ(value, std::numbers::pi);
}

TEST(Measurements, AbsentOrMissingPointsGiveMissingValues) {
  TestContext t;
  DataObject o = triangle(t);
  o.addPoint(t.ui(), "", nullptr, true);
  double value = 0.0;
  bool missing = false;
  EXPECT_TRUE(pointAngle(o, value, missing, 1, 1, 3, false));  // coincident points
  EXPECT_TRUE(missing);
  // Point 12 does not exist, point 4 was added as missing, and 0 is below the 1-based range: each
  // gives a missing value while the call still succeeds.
  EXPECT_TRUE(pointDistance(o, value, missing, 1, 12));
  EXPECT_TRUE(missing);
  EXPECT_TRUE(pointDistance(o, value, missing, 4, 1));
  EXPECT_TRUE(missing);
  EXPECT_TRUE(triangleArea(o, value, missing, 0, 1, 2));
  EXPECT_TRUE(missing);
}

TEST(Measurements, CurveComputationsOnASquareInBothOrientations) {
  // A 2-by-2 square traced in both directions. The open arc covers 3 sides (6), the perimeter
  // closes the curve (8), and the area is 4 either way, so orientation does not change its sign.
  for (bool reversed : {false, true}) {
    TestContext t;
    DataObject o(2, false);
    o.addCurve(t.ui(), "", false);
    std::vector<std::pair<double, double>> corners = {{0, 0}, {2, 0}, {2, 2}, {0, 2}};
    if (reversed) std::reverse(corners.begin(), corners.end());
    for (auto [x, y] : corners) {
      double p[] = {x, y};
      o.addCurvePoint(t.ui(), p);
    }
    double value = 0.0;
    bool missing = true;
    curveArcLength(o, value, missing, 1);
    EXPECT_DOUBLE_EQ(value, 6.0);
    curvePerimeter(o, value, missing, 1);
    EXPECT_DOUBLE_EQ(value, 8.0);
    curveArea(o, value, missing, 1);
    EXPECT_FALSE(missing);
    EXPECT_DOUBLE_EQ(value, 4.0);
    // Curve 2 does not exist, so the area is missing.
    curveArea(o, value, missing, 2);
    EXPECT_TRUE(missing);
  }
}

TEST(Measurements, CurveAreaOf3dAndEmptyCurvesIsMissing) {
  TestContext t;
  DataObject o(3, false);
  o.addCurve(t.ui(), "", false);
  double p[] = {1.0, 2.0, 3.0};
  double value = 0.0;
  bool missing = false;
  // A curve with no points has a missing arc length. With one point the length is 0, and area is
  // missing for 3-D curves.
  curveArcLength(o, value, missing, 1);
  EXPECT_TRUE(missing);  // no point yet
  o.addCurvePoint(t.ui(), p);
  curveArcLength(o, value, missing, 1);
  EXPECT_FALSE(missing);
  EXPECT_EQ(value, 0.0);
  curveArea(o, value, missing, 1);
  EXPECT_TRUE(missing);
}

TEST(Measurements, CountsAndTextForms) {
  MeasurementList list;
  list.add(MeasurementType::kDist, "d1", 1, 12, 0);
  list.add(MeasurementType::kArea, "", 2, 0, 0);
  list.add(MeasurementType::kDist, "d2", 1, 2, 0);
  list.add(MeasurementType::kAngle, "a", 1000, 1001, 7);
  EXPECT_EQ(list.total(), 4);
  EXPECT_EQ(list.count(MeasurementType::kDist), 2);
  EXPECT_EQ(list.count(MeasurementType::kArea), 1);
  const auto& m = list.items();
  // Listing forms pad the type and the point fields to fixed widths and show the label unquoted at
  // the end.
  EXPECT_EQ(listingForm(m[0]), "DIST      1   12      d1");
  EXPECT_EQ(listingForm(m[1]), "AREA      2           ");
  EXPECT_EQ(savedForm(m[2]), "DISTANCE  \"d2\" 1    2        ");
  // Saved forms use the full type name and a quoted label, and leave unused point fields blank.
  EXPECT_EQ(savedForm(m[1]), "AREA  \"\" 2              ");
  // Four-digit numbers stay apart so the line reads back as the same definition.
  EXPECT_EQ(savedForm(m[3]), "ANGLE  \"a\" 1000 1001 7   ");
  // The heading joins the three point numbers with dashes after the type and its 1-based number.
  EXPECT_EQ(objectHeading(m[3], 1), " Angle1: 1000-1001-7 ");
}

}  // namespace
}  // namespace talvex
