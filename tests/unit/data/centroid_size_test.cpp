/*
 * Checks objectCentroidSize against an independent pairwise-distance formula, then checks how
 * addCentroidSizes writes, refreshes and refuses the CSize variable on every object of a data set.
 * Specimens are built from rows of coordinates in which a NaN first value marks a missing
 * landmark, and sizes are read back through findVariable. Each test builds its own TestContext and
 * DataSet, so front-end lines and objects never carry over. A missing result is checked both as an
 * empty optional from the size function and as a stored variable flagged missing.
 */
#include "data/centroid_size.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "data/data_set.h"
#include "data/user_variables.h"
#include "support/recording_front_end.h"

namespace talvex {
namespace {

using testing::TestContext;

// Landmarks as rows of `dimension` values; NaN marks a missing one.
using Rows = std::vector<std::vector<double>>;

// Only the first value of a row decides whether it is missing; a missing landmark is added with
// null coordinates, and every landmark gets an empty label.
DataObject* addSpecimen(TestContext& t, DataSet& set, const std::string& label, const Rows& rows) {
  DataObject* o = set.addObject(t.context, label, false);
  for (const auto& row : rows) {
    bool missing = std::isnan(row.front());
    o->addPoint(t.ui(), "", missing ? nullptr : row.data(), missing);
  }
  return o;
}

// The identity CS^2 = (1/n) * sum over pairs of squared distances: no centroid involved.
double sizeFromPairs(const Rows& rows) {
  // Missing landmarks are dropped first, so n counts present ones: for (0,0),(4,0),(4,3) the
  // squared distances 16+25+9=50 give sqrt(50/3), the value checked for object a below.
  Rows present;
  for (const auto& row : rows) {
    if (!std::isnan(row.front())) present.push_back(row);
  }
  double sum = 0.0;
  for (std::size_t i = 0; i < present.size(); ++i) {
    for (std::size_t j = i + 1; j < present.size(); ++j) {
      for (std::size_t c = 0; c < present[i].size(); ++c) {
        double d = present[i][c] - present[j][c];
        sum += d * d;
      }
    }
  }
  return std::sqrt(sum / static_cast<double>(present.size()));
}

std::optional<double> csizeOf(const DataObject& o) {
  const UserVariable* v = findVariable(o, kCentroidSizeName);
  // An absent variable and one flagged missing both give an empty result, so callers cannot tell
  // them apart.
  if (v == nullptr || v->missing) return std::nullopt;
  EXPECT_EQ(v->type, UserVariableType::kDbl);
  return v->dblValue;
}

const double kNaN = std::nan("");

TEST(CentroidSize, IsTheRootOfSquaredDistancesFromTheCentroidOfPresentLandmarks) {
  struct Case {
    int dimension;
    Rows rows;
  };
  // The 1e8 offsets check accuracy far from the origin, since the pairwise reference uses only
  // differences; {5,5} twice adds a zero distance, and NaN rows must be skipped.
  const Case cases[] = {
      {2, {{0, 0}, {2, 0}, {2, 2}, {0, 2}}},
      {2, {{0, 0}, {4, 0}, {4, 3}}},
      {2, {{0, 0}, {kNaN, kNaN}, {4, 0}, {4, 3}}},
      {2, {{1e8, -1e8}, {1e8 + 4, -1e8}, {1e8 + 4, -1e8 + 3}}},
      {2, {{5, 5}, {5, 5}, {6, 5}}},
      {3, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}},
      {3, {{-2.5, 7, 1}, {3, -1, 4}, {kNaN, kNaN, kNaN}}},
  };
  for (const Case& c : cases) {
    TestContext t;
    DataSet set;
    set.setDimension(c.dimension);
    const DataObject& o = *addSpecimen(t, set, "o", c.rows);
    std::optional<double> size = objectCentroidSize(o);
    ASSERT_TRUE(size.has_value());
    // The tolerance is relative to the expected size, so small and large cases are held to the
    // same twelve digits.
    EXPECT_NEAR(*size, sizeFromPairs(c.rows), 1e-12 * sizeFromPairs(c.rows)) << c.rows.size();
  }
  TestContext t;
  DataSet set;
  // For the square of side 2: four sides of 4 plus two diagonals of 8 give 32, divided by 4
  // landmarks is 8, so the size is sqrt(8).
  EXPECT_DOUBLE_EQ(*objectCentroidSize(*addSpecimen(t, set, "square", cases[0].rows)),
                   std::sqrt(8.0));
  // One present landmark, or none, yields no size at all.
  EXPECT_FALSE(objectCentroidSize(*addSpecimen(t, set, "one", {{1, 2}, {kNaN, kNaN}})));
  EXPECT_FALSE(objectCentroidSize(*addSpecimen(t, set, "none", {})));
}

TEST(CentroidSize, AddsOrRefreshesCSizeOnEveryObject) {
  TestContext t;
  DataSet set;
  // A missing-data string is set here so b's missing size can be stored without NA being chosen.
  set.setMissingValue("-999");
  const Rows triangle = {{0, 0}, {4, 0}, {4, 3}};
  DataObject* a = addSpecimen(t, set, "a", triangle);
  a->addText(t.ui(), "species", "Apis", false);
  DataObject* b = addSpecimen(t, set, "b", {{1, 1}, {kNaN, kNaN}});
  // Added as a missing object; it becomes object 3 and is expected to receive no variable.
  set.addObject(t.context, "placeholder", true);
  DataObject* c = addSpecimen(t, set, "c", {{0, 0}, {2, 0}, {2, 2}, {0, 2}});
  // Sizes are divided by sizeFactor, so c's raw sqrt(8) becomes sqrt(8)/0.5.
  c->sizeFactor = 0.5;

  // An empty list means no live factors, so only each object's own sizeFactor divides.
  ASSERT_TRUE(addCentroidSizes(t.ui(), set, {}));
  EXPECT_NEAR(*csizeOf(*a), std::sqrt(50.0 / 3.0), 1e-12);
  EXPECT_FALSE(csizeOf(*b).has_value());
  EXPECT_TRUE(findVariable(*b, kCentroidSizeName)->missing);
  // Objects are numbered from 1, as the messages below show, so index 3 is the placeholder.
  EXPECT_TRUE(set.objectAt(3)->userVariables.empty());
  // An object once scaled by a half is twice as large in the units of its file.
  EXPECT_DOUBLE_EQ(*csizeOf(*c), 2.0 * std::sqrt(8.0));
  // Added after the variables the object had, and replayed there by a save.
  EXPECT_EQ(a->userVariables.back().label, "CSize");
  EXPECT_EQ(a->dataOrder.back(), DataOrderCode::kUserVariable);
  EXPECT_EQ(t.frontEnd.lines(),
            (std::vector<std::string>{
                " CSize added to 3 objects: the centroid size of the primary landmarks.",
                " Sizes are in the units of the file, before the superimposition's scaling.",
                " Missing where fewer than two landmarks are present: 2 (b).",
                " MISSING objects hold no variables: 3 (placeholder)."}));

  // A refresh keeps the variable where it stands; live results' factors divide too.
  t.frontEnd.clear();
  // The four factors line up with the four objects by position, placeholder included; they divide
  // on top of sizeFactor, so c gives sqrt(8)/(0.5*4) = sqrt(8)/2 and a gives sqrt(50/3)/2.
  ASSERT_TRUE(addCentroidSizes(t.ui(), set, {2.0, 1.0, 1.0, 4.0}));
  // Still two variables (species, CSize) and five order entries (three landmarks, the text,
  // CSize): the refresh overwrote rather than appended.
  EXPECT_EQ(a->userVariables.size(), 2u);
  EXPECT_EQ(a->dataOrder.size(), 5u);
  EXPECT_NEAR(*csizeOf(*a), std::sqrt(50.0 / 3.0) / 2.0, 1e-12);
  EXPECT_DOUBLE_EQ(*csizeOf(*c), std::sqrt(8.0) / 2.0);
  EXPECT_EQ(t.frontEnd.lines()[0],
            " CSize refreshed on 3 objects: the centroid size of the primary landmarks.");
  EXPECT_EQ(t.frontEnd.lines()[1],
            " Sizes are in the units of the file, before the superimposition's scaling.");
}

TEST(CentroidSize, AMissingSizeWithoutAMissingValueChoosesNA) {
  // Table imports choose NA too: refusing here sent the user to "set missing" for no gain.
  TestContext t;
  DataSet set;
  // The set has no missing-data string yet, and b's single landmark forces a missing size.
  addSpecimen(t, set, "a", {{0, 0}, {1, 0}});
  DataObject* b = addSpecimen(t, set, "b", {{0, 0}});
  ASSERT_TRUE(addCentroidSizes(t.ui(), set, {}));
  EXPECT_TRUE(findVariable(*b, kCentroidSizeName)->missing);
  EXPECT_EQ(set.missingText, std::optional<std::string>("NA"));
  EXPECT_EQ(t.frontEnd.lines().back(),
            " Missing values are saved as NA (set missing NEW_VAL to change that).");
  // An existing missing-data string is kept.
  t.frontEnd.clear();
  // Once a string exists, a later run keeps it and no longer mentions NA.
  set.setMissingValue("-999");
  ASSERT_TRUE(addCentroidSizes(t.ui(), set, {}));
  EXPECT_EQ(set.missingText, std::optional<std::string>("-999"));
  EXPECT_EQ(t.frontEnd.output.find("saved as NA"), std::string::npos);
}

TEST(CentroidSize, AVariableOfAnotherTypeIsRefusedAndNothingChanges) {
  TestContext t;
  DataSet set;
  DataObject* a = addSpecimen(t, set, "a", {{0, 0}, {1, 0}});
  a->addText(t.ui(), "CSize", "big", false);
  DataObject* b = addSpecimen(t, set, "b", {{0, 0}, {2, 0}});
  // The clash is found on object a, yet b, later in the set, gets no CSize either: every object is
  // checked before any is changed.
  EXPECT_FALSE(addCentroidSizes(t.ui(), set, {}));
  EXPECT_EQ(t.frontEnd.errors,
            std::vector<std::string>{"Object 1 (a) has a TEXT variable CSize: csize refreshes "
                                     "only a DBL one. Nothing was changed."});
  EXPECT_EQ(a->userVariables.size(), 1u);
  EXPECT_TRUE(b->userVariables.empty());
}

}  // namespace
}  // namespace talvex
