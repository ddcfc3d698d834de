/*
 * Unit tests for DataObject. Each test builds a 2-dimensional object through its add methods,
 * using a TestContext that supplies the ui hooks and a front end that records errors and output.
 * It then checks the item lists, the dataOrder record of entries, the exact error strings, or the
 * geometry after scale, translate, transform and reflect. A constructor second argument of true
 * gives an object that refuses every addition.
 */
#include "data/data_object.h"

#include <gtest/gtest.h>

#include "numeric/matrix.h"
#include "support/recording_front_end.h"

namespace talvex {
namespace {

using testing::TestContext;

// Five of the six add calls each append one code. addCurvePoint extends the last curve without a
// code of its own, so its point shows up only in pointCount.
TEST(DataObject, DataOrderReplaysEntryOrderAndCurvePointsAddNothing) {
  TestContext t;
  DataObject o(2, false);
  double xy[] = {1.0, 2.0};
  ASSERT_TRUE(o.addComment(t.ui(), "c"));
  ASSERT_TRUE(o.addPoint(t.ui(), "a", xy, false));
  ASSERT_TRUE(o.addCurve(t.ui(), "", false));
  ASSERT_TRUE(o.addCurvePoint(t.ui(), xy));
  // A user variable added by addIntOrChar is recorded as kUserVariable, whatever its type flags.
  ASSERT_TRUE(o.addIntOrChar(t.ui(), "u", 4, false, false));
  ASSERT_TRUE(o.addPoint(t.ui(), "b", xy, false));
  std::vector<DataOrderCode> expected = {DataOrderCode::kComment, DataOrderCode::kPoint,
                                         DataOrderCode::kCurve, DataOrderCode::kUserVariable,
                                         DataOrderCode::kPoint};
  EXPECT_EQ(o.dataOrder, expected);
  EXPECT_EQ(o.curves.items[0].pointCount(), 1);
}

// Each refused addition reports the same message once, so four calls leave four errors and an
// empty dataOrder. An image is refused too, before its file would matter.
TEST(DataObject, MissingObjectRefusesEveryAddition) {
  TestContext t;
  DataObject o(2, true);
  bool silenced = false;
  EXPECT_FALSE(o.addComment(t.ui(), "c"));
  EXPECT_FALSE(o.addPoint(t.ui(), "a", nullptr, false));
  EXPECT_FALSE(o.addCurve(t.ui(), "c", false));
  EXPECT_FALSE(o.addImage(t.ui(), ImageSpec{"i", "x.bmp"}, silenced));
  EXPECT_TRUE(o.dataOrder.empty());
  ASSERT_EQ(t.frontEnd.errors.size(), 4u);
  EXPECT_EQ(t.frontEnd.errors[0], "Attempt to add data to object marked as MISSING");
}

// A point added as missing keeps an empty coords vector even though xy was given. pointAt counts
// from 1, so 0 and count+1 (here 4) both return nullptr.
TEST(DataObject, MissingPointKeepsNoCoordinatesAndLookupIsOneBased) {
  TestContext t;
  DataObject o(2, false);
  double xy[] = {1.0, 2.0};
  o.addPoint(t.ui(), "a", xy, true);
  o.addPoint(t.ui(), "b", xy, false);
  o.addPoint(t.ui(), "c", xy, false);
  ASSERT_NE(o.pointAt(1), nullptr);
  EXPECT_TRUE(o.pointAt(1)->missing);
  EXPECT_TRUE(o.pointAt(1)->coords.empty());
  EXPECT_EQ(o.pointAt(3)->label, "c");
  EXPECT_EQ(o.pointAt(2)->label, "b");
  EXPECT_EQ(o.pointAt(0), nullptr);
  EXPECT_EQ(o.pointAt(4), nullptr);
}

// Without any curve, both the primary and the secondary curve-point adds fail. A curve added with
// the missing flag set refuses points. The expected strings are compared exactly, including the
// trailing space of the last one.
TEST(DataObject, CurvePointErrors) {
  TestContext t;
  DataObject o(2, false);
  double xy[] = {1.0, 2.0};
  EXPECT_FALSE(o.addCurvePoint(t.ui(), xy));
  EXPECT_FALSE(o.addSecondaryCurvePoint(t.ui(), xy));
  o.addCurve(t.ui(), "m", true);
  EXPECT_FALSE(o.addCurvePoint(t.ui(), xy));
  std::vector<std::string> expected = {"No curve list to which to add",
                                       "Attempt to add to nonexistant secondary-curve list",
                                       "Attempt to add point to curve marked as MISSING "};
  EXPECT_EQ(t.frontEnd.errors, expected);
}

// The x values 3, -1 and 4 give minimum -1, maximum 4 and mean 6/3 = 2. The y values are doubled,
// so they give -2, 8 and 4.
TEST(DataObject, CurveStatisticsAreMinimumMaximumAndMean) {
  TestContext t;
  DataObject o(2, false);
  o.addCurve(t.ui(), "", false);
  for (double v : {3.0, -1.0, 4.0}) {
    double xy[] = {v, 2.0 * v};
    o.addCurvePoint(t.ui(), xy);
  }
  // The statistics are computed on request, after all the points are in.
  o.computeCurveStatistics();
  const Curve& c = o.curves.items[0];
  EXPECT_EQ(c.minimum, (std::vector<double>{-1.0, -2.0}));
  EXPECT_EQ(c.maximum, (std::vector<double>{4.0, 8.0}));
  EXPECT_DOUBLE_EQ(c.mean[0], 2.0);
  EXPECT_DOUBLE_EQ(c.mean[1], 4.0);
}

// Shows which stored items each geometric operation changes: point and curve coordinates, image
// scale and offsets, and the image angle.
TEST(DataObject, TransformsTouchCoordinatesAndImagesAsDefined) {
  TestContext t;
  DataObject o(2, false);
  double p[] = {1.0, 2.0};
  bool silenced = true;
  o.addPoint(t.ui(), "", p, false);
  o.addPoint(t.ui(), "", nullptr, true);
  o.addSecondaryCurve(t.ui(), "", false);
  o.addSecondaryCurvePoint(t.ui(), p);
  // The trailing numbers are scale 1, xOff 3, yOff 4 and theta 0.5, as the checks below read them
  // back.
  o.addImage(t.ui(), ImageSpec{"", "", false, ImageKind::kUnsupported, 1.0, 3.0, 4.0, 0.5},
             silenced);

  // Scaling by 2 multiplies the coordinates and also the image's scale and both offsets: 3→6 and
  // 4→8.
  o.scale(2.0);
  EXPECT_EQ(o.points.items[0].coords, (std::vector<double>{2.0, 4.0}));
  EXPECT_EQ(o.secondaryCurves.items[0].coords, (std::vector<double>{2.0, 4.0}));
  EXPECT_DOUBLE_EQ(o.images[0].scale, 2.0);
  EXPECT_DOUBLE_EQ(o.images[0].xOff, 6.0);
  EXPECT_DOUBLE_EQ(o.images[0].yOff, 8.0);

  // Matrix indices start at 1. A 1×2 row acts as a shift: (2,4) + (1,-1) = (3,3). The image offset
  // moves (6→7) while its scale stays at 2.
  Matrix shift(1, 2);
  shift(1, 1) = 1.0;
  shift(1, 2) = -1.0;
  ASSERT_TRUE(o.translate(t.ui(), shift));
  EXPECT_EQ(o.points.items[0].coords, (std::vector<double>{3.0, 3.0}));
  EXPECT_DOUBLE_EQ(o.images[0].scale, 2.0);
  EXPECT_DOUBLE_EQ(o.images[0].xOff, 7.0);

  // A quarter turn: (x, y)·M = (-y, x).
  Matrix m(2, 2);
  m(1, 2) = 1.0;
  m(2, 1) = -1.0;
  // (3,3) times M gives x' = -y = -3 and y' = x = 3. The missing point stays without coordinates,
  // and the image angle is left at 0.5.
  ASSERT_TRUE(o.transform(t.ui(), &m));
  EXPECT_EQ(o.points.items[0].coords, (std::vector<double>{-3.0, 3.0}));
  EXPECT_TRUE(o.points.items[1].coords.empty());
  EXPECT_DOUBLE_EQ(o.images[0].theta, 0.5);

  // Axis 1 negates x, so (-3,3) becomes (3,3). Axis 3 is beyond the dimension, so the call fails
  // and nothing changes.
  ASSERT_TRUE(o.reflect(t.ui(), 1));
  EXPECT_EQ(o.points.items[0].coords, (std::vector<double>{3.0, 3.0}));
  EXPECT_FALSE(o.reflect(t.ui(), 3));
  EXPECT_EQ(o.points.items[0].coords, (std::vector<double>{3.0, 3.0}));
}

// Once both lists hold items of dimension 2, asking for 3 names points, not curves. Points are
// therefore checked first.
TEST(DataObject, CheckDimensionNamesTheFirstDifferingList) {
  TestContext t;
  DataObject o(2, false);
  double p[] = {1.0, 2.0};
  o.addCurve(t.ui(), "", false);
  std::string message;
  EXPECT_TRUE(o.checkDimension(2, message));
  EXPECT_FALSE(o.checkDimension(3, message));
  EXPECT_EQ(message, "Dimensional inconsistency detected in curves");
  o.addPoint(t.ui(), "", p, false);
  EXPECT_FALSE(o.checkDimension(3, message));
  EXPECT_EQ(message, "Dimensional inconsistency detected in points");
}

// copyDataFrom carries over points, curves and images with their values. It leaves the label,
// comments and user variables of the copy empty.
TEST(DataObject, CopyDataFromCopiesGeometryButNotLabelCommentsOrVariables) {
  TestContext t;
  DataObject source(2, false);
  double p[] = {1.0, 2.0};
  bool silenced = true;
  source.setLabel("src");
  source.addComment(t.ui(), "note");
  source.addDouble(t.ui(), "d", 1.5, false);
  source.addPoint(t.ui(), "a", p, false);
  source.addCurve(t.ui(), "c", false);
  source.addCurvePoint(t.ui(), p);
  source.addImage(t.ui(), ImageSpec{"img", "absent.bmp", false, ImageKind::kBmp, 2.0}, silenced);
  DataObject copy(2, false);
  ASSERT_TRUE(copy.copyDataFrom(t.ui(), source));
  EXPECT_TRUE(copy.label.empty());
  EXPECT_TRUE(copy.comments.empty());
  EXPECT_TRUE(copy.userVariables.empty());
  EXPECT_EQ(copy.points.items[0].coords, source.points.items[0].coords);
  EXPECT_EQ(copy.curves.items[0].coords, source.curves.items[0].coords);
  // A curve with the single point (1,2) has mean (1,2).
  EXPECT_EQ(copy.curves.items[0].mean, (std::vector<double>{1.0, 2.0}));
  EXPECT_EQ(copy.images[0].fileName, "absent.bmp");
  EXPECT_DOUBLE_EQ(copy.images[0].scale, 2.0);
  // The unreadable image file is not asked about while copying.
  EXPECT_EQ(t.frontEnd.output.find("IMAGE ERROR"), std::string::npos);
}

}  // namespace
}  // namespace talvex
