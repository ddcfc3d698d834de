/*
 * Tests of the text listings: links, measurements, the data set summary, the object list with its
 * page pauses, and one object's items in verbose mode. The lines are compared exactly, including
 * leading blanks and alignment.
 */
#include "data/listings.h"

#include <gtest/gtest.h>

#include "data/data_set.h"
#include "support/recording_front_end.h"

namespace talvex {
namespace {

using testing::TestContext;

TEST(Listings, LinksAndMeasurementsInTheirExactForms) {
  TestContext t;
  DataSet set;
  // With nothing loaded, each listing prints a single "No ... currently loaded" line.
  listLinks(t.context, set);
  listMeasurements(t.context, set);
  // The three links are printed as one comma-joined line after a count line and a blank line.
  for (auto [a, b] : {std::pair{1, 2}, {2, 3}, {3, 4}}) set.addPlotLink(a, b);
  set.addMeasurement(MeasurementType::kArclength, "x", 1, 0, 0);
  set.addMeasurement(MeasurementType::kArclength, "", 2, 0, 0);
  set.addMeasurement(MeasurementType::kPerimeter, "", 1, 0, 0);
  listLinks(t.context, set);
  // The summary counts 0 objects from an empty file name and breaks the 3 measurements down by
  // type.
  printSummary(t.context, &set, true);
  std::vector<std::string> expected = {" No links currently loaded",
                                       " No measurements currently loaded",
                                       " 3 links currently loaded:",
                                       " ",
                                       " 1-2,2-3,3-4",
                                       "  0 2-dimensional objects loaded from .",
                                       " ",
                                       "     Meas: 3 total. 1 perimeter. 2 arc lengths."};
  EXPECT_EQ(t.frontEnd.lines(), expected);
}

TEST(Listings, ObjectNumbersLineUpOnTheirLastDigitAndPagesPause) {
  TestContext t;
  // A page of 10 lines with two answers queued; only one is used.
  t.ui().linesPerPage = 10;
  t.frontEnd.answers = {"", ""};
  DataSet set;
  for (int k = 1; k <= 12; ++k) set.addObject(t.context, "s" + std::to_string(k), false);
  listObjects(t.context, set, false);
  std::vector<std::string> lines = t.frontEnd.lines();
  // Summary, empty line, 12 object lines, and one pause after the 8th line.
  ASSERT_EQ(lines.size(), 15u);
  EXPECT_EQ(lines[1], "");
  // Object numbers are right-aligned, so "  Obj1" and " Obj12" end their numbers in the same
  // column.
  EXPECT_EQ(lines[2], "  Obj1:\"s1\"");
  EXPECT_EQ(lines[8], " ! Press <Enter> to continue...");
  EXPECT_EQ(lines[9], "  Obj7:\"s7\"");
  EXPECT_EQ(lines[14], " Obj12:\"s12\"");
}

TEST(Listings, ObjectItemsBySelectionInVerboseMode) {
  TestContext t;
  DataSet set;
  set.setMissingValue("-9");
  DataObject* o = set.addObject(t.context, "w", false);
  double xy[] = {1.0, 2.5};
  o->addComment(t.ui(), "note");
  o->addPoint(t.ui(), "a", xy, false);
  o->addText(t.ui(), "site", "", true);
  o->addPoint(t.ui(), "b", nullptr, true);
  o->addCurve(t.ui(), "c", false);
  o->addCurvePoint(t.ui(), xy);
  set.addMeasurement(MeasurementType::kDist, "d", 1, 2, 0);
  // The "points" keyword limits the listing to points, and a missing point prints *MISSING* for
  // each coordinate.
  listObject(t.context, set, true, 1, {"list", "object", "1", "points"});
  // Two points make the items align as numbers up to 2: one more blank before each line.
  std::vector<std::string> expected = {" Object 1:\"w\"", " ",
                                       "  Point1:\"a\"",  "           1.000,    2.500",
                                       "  Point2:\"b\"",  "        *MISSING*, *MISSING*"};
  EXPECT_EQ(t.frontEnd.lines(), expected);
  t.frontEnd.clear();
  // An unknown keyword lists everything. Measurements come first, with the distance to missing
  // point 2 shown as missing, and then the items in the order they were added. A curve shows its
  // first point, "...", and its last point.
  listObject(t.context, set, true, 1, {"list", "object", "1", "zzz"});
  expected = {" Object 1:\"w\"",
              " ",
              "  Measurements...",
              "   Dist1: 1-2 \"d\"",
              "        *MISSING*",
              " ",
              "    Rem1: note",
              "  Point1:\"a\"",
              "           1.000,    2.500",
              "   Text1:\"site\"",
              "        *MISSING*",
              "  Point2:\"b\"",
              "        *MISSING*, *MISSING*",
              "  Curve1:\"c\" 1 pts.",
              "           1.000,    2.500",
              "             ...",
              "           1.000,    2.500"};
  EXPECT_EQ(t.frontEnd.lines(), expected);
  t.frontEnd.clear();
  // Object 2 is out of range for one object, so a syntax error naming the valid range is reported.
  listObject(t.context, set, false, 2, {});
  EXPECT_EQ(t.frontEnd.errors,
            std::vector<std::string>{"Syntax = list object i, where i is from 1 to 1."});
}

}  // namespace
}  // namespace talvex
