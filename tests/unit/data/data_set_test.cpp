/*
 * Unit tests for DataSet. They cover how plot links are ordered, how tokens match the missing
 * value, the wording of the one-line summary, and ungrouping when an object is added. They also
 * cover the cross-object consistency checks, which report the first object that disagrees, and how
 * text user variables are coded into numbers. Objects are added through the TestContext, and
 * refusals are read back from its recording front end.
 */
#include "data/data_set.h"

#include <gtest/gtest.h>

#include "support/recording_front_end.h"

namespace talvex {
namespace {

using testing::TestContext;

TEST(DataSet, PlotLinksStoreSmallerFirstAndSortWithDuplicates) {
  DataSet set;
  // The pair is stored with its smaller number first: (5,2) is kept as (2,5).
  set.addPlotLink(5, 2);
  EXPECT_EQ(set.plotLinks[0].first, 2);
  EXPECT_EQ(set.plotLinks[0].second, 5);
  set.plotLinks.clear();
  for (auto [a, b] : {std::pair{3, 4}, {1, 9}, {1, 2}, {3, 4}}) set.addPlotLink(a, b);
  // Sorting orders by first and then by second, and keeps duplicate links such as the two (3,4).
  set.sortPlotLinks();
  std::vector<std::pair<int, int>> sorted;
  for (const PlotLink& l : set.plotLinks) sorted.emplace_back(l.first, l.second);
  EXPECT_EQ(sorted, (std::vector<std::pair<int, int>>{{1, 2}, {1, 9}, {3, 4}, {3, 4}}));
}

TEST(DataSet, IsMissingComparesNumbersNumericallyAndTextExactly) {
  DataSet set;
  // Before any missing value is set, no token counts as missing, not even the empty one.
  EXPECT_FALSE(set.isMissing("-999"));
  EXPECT_FALSE(set.isMissing(""));
  set.setMissingValue("-999");
  // A numeric missing value matches any token that parses to the same number, such as -999.0 or
  // -9.99e2. Trailing characters or a different sign do not match.
  EXPECT_TRUE(set.isMissing("-999.0"));
  EXPECT_TRUE(set.isMissing("-9.99e2"));
  EXPECT_FALSE(set.isMissing("-999x"));
  EXPECT_FALSE(set.isMissing("999"));
  set.setMissingValue("NA");
  // A non-numeric missing value is compared as exact, case-sensitive text.
  EXPECT_TRUE(set.isMissing("NA"));
  EXPECT_FALSE(set.isMissing("na"));
  // "NA" is no number, so the empty token (which parses as 0) is not missing either.
  EXPECT_FALSE(set.isMissing(""));
  // Each setMissingValue call appends one fileOrder entry, so two calls leave two.
  EXPECT_EQ(set.fileOrder.size(), 2u);
}

TEST(DataSet, SummaryLineForms) {
  // A null set gives a fixed message rather than a summary.
  EXPECT_EQ(summaryLine(nullptr), "No data!");
  TestContext t;
  DataSet set;
  set.setDimension(3);
  set.fileName = "a.txt";
  set.addObject(t.context, "x", false);
  // With one object the noun is singular. With more, it is plural, and multipleFiles replaces the
  // file name.
  EXPECT_EQ(summaryLine(&set), "1 3-dimensional object loaded from a.txt.");
  set.addObject(t.context, "y", false);
  set.multipleFiles = true;
  EXPECT_EQ(summaryLine(&set), "2 3-dimensional objects loaded from multiple files.");
}

// Adding to a grouped set clears the grouping, rewrites the description and prints one notice. The
// new object gets group 1, and objectAt counts from 1.
TEST(DataSet, AddingAnObjectToGroupedDataUngroupsIt) {
  TestContext t;
  DataSet set;
  set.addObject(t.context, "a", false);
  set.grouped = true;
  set.groupingDescription = "Grouped by number.";
  DataObject* b = set.addObject(t.context, "b", false);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(set.objectAt(2), b);
  EXPECT_EQ(b->group, 1);
  EXPECT_FALSE(set.grouped);
  EXPECT_EQ(set.groupingDescription, "Objects are ungrouped.");
  EXPECT_EQ(t.frontEnd.lines(), std::vector<std::string>{" Objects have been ungrouped."});
  // Each addObject appends one kObject entry to fileOrder.
  EXPECT_EQ(set.fileOrder,
            (std::vector<FileOrderCode>{FileOrderCode::kObject, FileOrderCode::kObject}));
}

// Adds one object holding n primary points at the origin.
void addPoints(TestContext& t, DataSet& set, int n) {
  DataObject* o = set.addObject(t.context, "", false);
  double xy[] = {0.0, 0.0};
  for (int i = 0; i < n; ++i) o->addPoint(t.ui(), "", xy, false);
}

TEST(DataSet, ConsistencyChecksNameTheFirstOffendingObject) {
  TestContext t;
  DataSet set;
  int n = -1;
  // With no objects the point check fails and reports "No objects.".
  EXPECT_FALSE(set.checkPoints(t.ui(), n));
  for (int count : {10, 10, 9}) addPoints(t, set, count);
  // The counts 10, 10 and 9 make object 3 the first to disagree with object 1.
  EXPECT_FALSE(set.checkPoints(t.ui(), n));
  int d = 0;
  // When all objects agree, d receives the common dimension, 2.
  EXPECT_TRUE(set.checkDimensions(t.ui(), d));
  EXPECT_EQ(d, 2);
  set.objects[1]->points.dimension = 3;
  EXPECT_FALSE(set.checkDimensions(t.ui(), d));
  n = -1;
  // No object has secondary points, so the check passes with a count of 0.
  EXPECT_TRUE(set.checkSecondaryPoints(t.ui(), n));
  EXPECT_EQ(n, 0);
  std::vector<std::string> expected = {"No objects.",
                                       "Inconsistency in number of points found in object 3.",
                                       "Dimensional inconsistency detected in points of object 2."};
  EXPECT_EQ(t.frontEnd.errors, expected);
}

TEST(DataSet, UserVariableTypesMustAgreePositionByPosition) {
  TestContext t;
  DataSet set;
  // Objects 1 and 2 hold an int then a text variable. Object 3 holds an int then a double, so
  // position 2 of object 3 disagrees.
  for (int k = 0; k < 3; ++k) {
    DataObject* o = set.addObject(t.context, "", false);
    o->addIntOrChar(t.ui(), "", 1, false, false);
    if (k == 2) {
      o->addDouble(t.ui(), "", 1.0, false);
    } else {
      o->addText(t.ui(), "", "x", false);
    }
  }
  int n = -1;
  EXPECT_FALSE(set.checkUserVariables(t.ui(), n));
  EXPECT_EQ(t.frontEnd.errors,
            std::vector<std::string>{"Type incosistency detected in object 3 user variable 2."});
}

// Distinct text values are numbered from 1 in the order they first appear. Case-insensitively
// Male, female, male give 1, 2, 1. Case-sensitively each gets its own number. The missing fourth
// value gets the next number in both cases.
TEST(DataSet, TranslateTextVariableNumbersInOrderOfFirstAppearance) {
  for (bool caseSensitive : {false, true}) {
    TestContext t;
    DataSet set;
    int index = 0;
    for (const char* value : {"Male", "female", "male", ""}) {
      DataObject* o = set.addObject(t.context, "", false);
      // index++ == 3 marks only the fourth value, the empty one, as missing.
      o->addText(t.ui(), "sex", value, index++ == 3);
    }
    ASSERT_TRUE(set.translateTextVariable(t.ui(), 1, caseSensitive));
    std::vector<int> codes;
    for (auto& o : set.objects) codes.push_back(o->userVariables[0].code);
    EXPECT_EQ(codes,
              caseSensitive ? (std::vector<int>{1, 2, 3, 4}) : (std::vector<int>{1, 2, 1, 3}));
  }
  TestContext t;
  DataSet set;
  set.addObject(t.context, "", false)->addDouble(t.ui(), "", 1.0, false);
  // Variable 1 of this object is a double, so the text translation is refused.
  EXPECT_FALSE(set.translateTextVariable(t.ui(), 1, false));
}

}  // namespace
}  // namespace talvex
