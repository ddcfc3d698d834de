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
    EXPECT_EQ(fault.object, 3);
    EXPECT_EQ(fault.describe(), c.text);
    EXPECT_EQ(checkLandmarks(set, c.rules)->describe(), c.text);
  }
  TestContext t;
  DataSet empty;
  EXPECT_EQ(checkLandmarks(empty, {})->kind, LandmarkFault::Kind::kNoObjects);
}

// The checks the superimposition and the missing-landmark estimates have always made keep
// their wording.
TEST(LandmarkMatrix, DataSetWordingOfAFault) {
  TestContext t;
  DataSet set;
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
  const auto built = LandmarkMatrix::build(set, {.allowMissingLandmarks = true});
  ASSERT_TRUE(std::holds_alternative<LandmarkMatrix>(built));
  const LandmarkMatrix& y = std::get<LandmarkMatrix>(built);
  ASSERT_EQ(y.objects(), 3);
  EXPECT_EQ(y.landmarks(), 3);
  EXPECT_EQ(y.width(), 6);
  EXPECT_EQ(std::vector<double>(y.row(2), y.row(2) + 4), (std::vector<double>{1, 1, 8, 3}));
  EXPECT_TRUE(std::isnan(y.row(1)[2]) && std::isnan(y.row(2)[5]));
  EXPECT_TRUE(y.present(0, 1));
  EXPECT_FALSE(y.present(1, 1));
  EXPECT_EQ(y.missingCount(1), 1);
  EXPECT_EQ(y.missingCount(0), 0);
  EXPECT_FALSE(y.complete());
  EXPECT_EQ(y.label(1), "b");
  EXPECT_EQ(y.group(1), 1);
  // Each landmark averages the objects that have it.
  const LandmarkMean mean = y.mean();
  EXPECT_EQ(mean.values, (std::vector<double>{1, 1, 6, 1.5, 1, 4}));
  EXPECT_EQ(mean.present, (std::vector<int>{3, 2, 2}));
}

}  // namespace
}  // namespace talvex
