/*
 * Tests of LandmarkMatrix::build, which returns a variant holding either the matrix or the first
 * LandmarkFault, and of checkLandmarks, which reports the same fault through a pointer-like
 * result. Each fault test spoils the third of three otherwise matching objects and checks the
 * fault kind, its 1-based object number and its wording. The other tests check the row layout, the
 * missing-landmark mask, labels, groups and the per-landmark mean. With curvesAsSemilandmarks set,
 * they also check that curve points are appended after the landmarks.
 */
#include "data/landmark_matrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "data/data_set.h"
#include "support/recording_front_end.h"

namespace talvex {
namespace {

using testing::TestContext;

// One object of 2-D landmarks: pairs of values, NaN for a missing landmark.
DataObject& addObject(TestContext& t, DataSet& set, const std::vector<double>& values,
                      const std::string& label = "") {
  // Values are read in pairs, and a trailing odd value is ignored. Only the x of a pair is tested
  // for NaN, and a missing point is added with no coordinates.
  DataObject& o = *set.addObject(t.context, label, false);
  for (std::size_t i = 0; i + 1 < values.size(); i += 2) {
    const bool missing = std::isnan(values[i]);
    o.addPoint(t.ui(), "", missing ? nullptr : &values[i], missing);
  }
  return o;
}

TEST(LandmarkMatrix, FirstFaultIsTypedAndNamesTheObject) {
  struct Case {
    const char* name;
    LandmarkRules rules;
    // Edits the third of three objects of three landmarks.
    void (*spoil)(TestContext&, DataObject&);
    LandmarkFault::Kind kind;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"point count",
       {},
       [](TestContext& t, DataObject& o) {
         const double v[2] = {1, 1};
         o.addPoint(t.ui(), "", v, false);
       },
       LandmarkFault::Kind::kPointCount,
       "object 3 has 4 points, the others 3"},
      {"missing landmarks",
       {},
       [](TestContext&, DataObject& o) {
         for (int i : {1, 2}) {
           // Marks landmarks 2 and 3 missing and drops their coordinates, giving 2 missing
           // landmarks.
           o.points.items[static_cast<std::size_t>(i)].missing = true;
           o.points.items[static_cast<std::size_t>(i)].coords.clear();
         }
       },
       LandmarkFault::Kind::kMissingLandmarks,
       "object 3 has 2 missing landmarks"},
      {"missing object",
       {},
       [](TestContext&, DataObject& o) { o.missing = true; },
       LandmarkFault::Kind::kMissingObject,
       "object 3 is missing"},
      {"secondary count",
       {.sameSecondaryCount = true},
       [](TestContext& t, DataObject& o) {
         const double v[2] = {1, 1};
         // This case turns on sameSecondaryCount, so one extra secondary point against 0 on the
         // others is the fault.
         o.addSecondaryPoint(t.ui(), "", v, false);
       },
       LandmarkFault::Kind::kSecondaryCount,
       "object 3 has 1 secondary point, the others 0"},
      {"dimension",
       {},
       [](TestContext&, DataObject& o) { o.points.dimension = 3; },
       LandmarkFault::Kind::kDimension,
       "object 3 has points of another dimension than the data"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestContext t;
    DataSet set;
    addObject(t, set, {0, 0, 1, 0, 0, 1});
    addObject(t, set, {0, 0, 2, 0, 0, 2});
    c.spoil(t, addObject(t, set, {1, 1, 3, 1, 1, 3}));
    const auto built = LandmarkMatrix::build(set, c.rules);
    ASSERT_TRUE(std::holds_alternative<LandmarkFault>(built));
    const LandmarkFault& fault = std::get<LandmarkFault>(built);
    EXPECT_EQ(fault.kind, c.kind);
    // Object numbers in a fault are 1-based: the spoiled third object is 3.
    EXPECT_EQ(fault.object, 3);
    EXPECT_EQ(fault.describe(), c.text);
    EXPECT_EQ(checkLandmarks(set, c.rules)->describe(), c.text);
  }
  TestContext t;
  DataSet empty;
  // An empty data set gives the kNoObjects fault.
  EXPECT_EQ(checkLandmarks(empty, {})->kind, LandmarkFault::Kind::kNoObjects);
}

// The checks the superimposition and the missing-landmark estimates have always made keep
// their wording.
TEST(LandmarkMatrix, DataSetWordingOfAFault) {
  TestContext t;
  DataSet set;
  // The second object has 1 point against 2, so object 2 is named. showDataSetFault prints the
  // error and then a rule line.
  addObject(t, set, {0, 0, 1, 0});
  addObject(t, set, {0, 0});
  showDataSetFault(t.ui(), *checkLandmarks(set, {}));
  EXPECT_EQ(t.frontEnd.errors,
            std::vector<std::string>{"Inconsistency in number of points found in object 2."});
  EXPECT_EQ(t.frontEnd.lines().back(), " All objects must have the same number of points.");
}

TEST(LandmarkMatrix, RowsMaskLabelsAndMean) {
  TestContext t;
  DataSet set;
  addObject(t, set, {0, 0, 4, 0, 0, 2}, "a");
  addObject(t, set, {2, 2, NAN, NAN, 2, 6}, "b").group = 1;
  addObject(t, set, {1, 1, 8, 3, NAN, NAN}, "c");
  // Missing landmarks are a fault unless the analysis takes them.
  EXPECT_EQ(checkLandmarks(set, {})->describe(), "object 2 has 1 missing landmark");
  // allowMissingLandmarks turns the missing-landmark fault into NaN entries with a mask.
  const auto built = LandmarkMatrix::build(set, {.allowMissingLandmarks = true});
  ASSERT_TRUE(std::holds_alternative<LandmarkMatrix>(built));
  const LandmarkMatrix& y = std::get<LandmarkMatrix>(built);
  ASSERT_EQ(y.objects(), 3);
  EXPECT_EQ(y.landmarks(), 3);
  // Width is landmarks times dimension: 3 × 2 = 6.
  EXPECT_EQ(y.width(), 6);
  EXPECT_EQ(std::vector<double>(y.row(2), y.row(2) + 4), (std::vector<double>{1, 1, 8, 3}));
  EXPECT_TRUE(std::isnan(y.row(1)[2]) && std::isnan(y.row(2)[5]));
  // present(object, landmark): object b lacks its landmark 2 (index 1).
  EXPECT_TRUE(y.present(0, 1));
  EXPECT_FALSE(y.present(1, 1));
  EXPECT_EQ(y.missingCount(1), 1);
  EXPECT_EQ(y.missingCount(0), 0);
  EXPECT_FALSE(y.complete());
  EXPECT_EQ(y.label(1), "b");
  EXPECT_EQ(y.group(1), 1);
  // Each landmark averages the objects that have it.
  const LandmarkMean mean = y.mean();
  // Per landmark: x of landmark 1 is (0 + 2 + 1) / 3 = 1; landmark 2 uses a and c only, giving (4
  // + 8) / 2 = 6 and (0 + 3) / 2 = 1.5; landmark 3 uses a and b, giving (0 + 2) / 2 = 1 and (2 +
  // 6) / 2 = 4.
  EXPECT_EQ(mean.values, (std::vector<double>{1, 1, 6, 1.5, 1, 4}));
  EXPECT_EQ(mean.present, (std::vector<int>{3, 2, 2}));
}

// With the data set's curves as semilandmarks, a row holds the landmarks, then each curve's
// points (a closed curve without its repeated end point), the labels name them, the mean runs
// over them, and curves that do not match across objects are the fault, naming the way out.
TEST(LandmarkMatrix, CurvesFollowTheLandmarksAsSemilandmarks) {
  TestContext t;
  DataSet set;
  set.setDimension(2);
  auto addCurve = [&](DataObject& o, const char* label, const std::vector<double>& values) {
    o.addCurve(t.ui(), label, false);
    for (std::size_t i = 0; i + 1 < values.size(); i += 2) o.addCurvePoint(t.ui(), &values[i]);
  };
  DataObject& a = addObject(t, set, {0, 0, 4, 0});
  addCurve(a, "rim", {1, 1, 2, 2, 3, 1});
  addCurve(a, "", {1, 3, 2, 3, 2, 4, 1, 3});  // closed: 3 points
  DataObject& b = addObject(t, set, {0, 1, 5, 1});
  addCurve(b, "rim", {1, 2, 2, 4, 3, 2});
  addCurve(b, "", {1, 5, 3, 5, 3, 7, 1, 5});

  // Without the flag the curves are left out: 2 landmarks and an empty summary.
  auto plain = LandmarkMatrix::build(set, LandmarkRules{});
  ASSERT_TRUE(std::holds_alternative<LandmarkMatrix>(plain));
  EXPECT_EQ(std::get<LandmarkMatrix>(plain).landmarks(), 2);
  EXPECT_EQ(semilandmarkSummary(std::get<LandmarkMatrix>(plain)), "");

  set.curvesAsSemilandmarks = true;
  auto built = LandmarkMatrix::build(set, LandmarkRules{});
  ASSERT_TRUE(std::holds_alternative<LandmarkMatrix>(built));
  const LandmarkMatrix& y = std::get<LandmarkMatrix>(built);
  // 2 landmarks plus 3 "rim" points plus 3 points of the closed curve give 8 points, 6 of them
  // semilandmarks.
  EXPECT_EQ(y.landmarks(), 8);
  EXPECT_EQ(y.semilandmarks(), 6);
  EXPECT_EQ(analysedPoints(set), 8);
  EXPECT_EQ(semilandmarkSummary(y), "2 landmarks and 6 semilandmarks");
  const std::vector<double> row2 = {0, 1, 5, 1, 1, 2, 2, 4, 3, 2, 1, 5, 3, 5, 3, 7};
  EXPECT_EQ(std::vector<double>(y.row(1), y.row(1) + y.width()), row2);
  // The unnamed second curve is labelled "curve2", and each curve point gets its 1-based position
  // after a dot.
  EXPECT_EQ(y.pointLabels(), (std::vector<std::string>{"", "", "rim.1", "rim.2", "rim.3",
                                                       "curve2.1", "curve2.2", "curve2.3"}));
  const LandmarkMean mean = y.mean();
  // Index 7 is the closed curve's third point: a has (2, 4) and b has (3, 7), giving means of 2.5
  // and 5.5.
  EXPECT_EQ(mean.values[2 * 7], 2.5);      // x of the closed curve's third point
  EXPECT_EQ(mean.values[2 * 7 + 1], 5.5);  // and y

  // One point fewer on the first curve of the second object.
  b.curves.items[0].coords.resize(4);
  auto fault = LandmarkMatrix::build(set, LandmarkRules{});
  ASSERT_TRUE(std::holds_alternative<LandmarkFault>(fault));
  EXPECT_EQ(std::get<LandmarkFault>(fault).kind, LandmarkFault::Kind::kCurves);
  EXPECT_EQ(std::get<LandmarkFault>(fault).describe(),
            "object 2, curve 1 has 2 points, the first object's 3: every object needs the same "
            "number of points on each curve ('curves resample N' makes them equal)");
}

}  // namespace
}  // namespace talvex
