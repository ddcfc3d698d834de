/*
 * Calls each export writer directly on small hand-built data sets and compares the written files
 * character for character. It also checks the refusals each writer gives and that a refused export
 * leaves no file behind. buildTable makes the shared two-object table (a measurement, a text
 * variable, an integer variable and two points) used by the matrix, NTSYS and Morphometrika tests,
 * and tempPath gives each test its own file, absent to begin with. The trajectory tests read their
 * output back through ReadNativeFile or the open command to show the data come through unchanged.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cstdio>
#include <fstream>

#include "data/data_set.h"
#include "data/grouping.h"
#include "files/export/kale_writer.h"
#include "files/export/matrix_writer.h"
#include "files/export/morphometrika_writer.h"
#include "files/export/tps_writer.h"
#include "files/export/trajectory_writer.h"
#include "files/native/native_reader.h"
#include "shell/dispatcher.h"
#include "support/recording_front_end.h"
#include "support/test_files.h"
#include "ui/formatting.h"

namespace talvex {
namespace {

using testing::readFile;
using testing::TestContext;

// A file of the running test's own, absent to begin with.
std::string tempPath(const std::string& name) {
  // Putting the test name in the path keeps tests from sharing a file. Removing the file first
  // means checks with exists() start from a missing file.
  std::string path = ::testing::TempDir() +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" + name;
  std::remove(path.c_str());
  return path;
}

bool exists(const std::string& path) {
  return std::ifstream(path).good();
}

void addPoints(TestContext& t, DataObject* o, std::initializer_list<double> xy) {
  std::vector<double> values(xy);
  // Values are taken in pairs as 2-D points, and an odd last value is ignored. A failed
  // ASSERT_TRUE inside this void helper returns only from the helper, not from the calling test.
  for (std::size_t i = 0; i + 1 < values.size(); i += 2) {
    ASSERT_TRUE(o->addPoint(t.ui(), "", &values[i], false));
  }
}

// Two wings with one labelled measurement, a text and an integer variable and two points; the
// second wing is unlabelled and its integer is missing.
void buildTable(TestContext& t, DataSet& set) {
  set.addProgramComment("loaded");
  set.addFileComment("field season 2019");
  set.setMissingValue("-999");
  // The measurement runs from point 1 to point 2, so it is 5 for (0,0)–(3,4) and 1 for
  // (1,1)–(1,2). That is the first value in each row of the expected files.
  set.addMeasurement(MeasurementType::kDist, "wing length", 1, 2, 0);
  DataObject* a = set.addObject(t.context, "left wing", false);
  a->addComment(t.ui(), "damaged");
  a->addText(t.ui(), "sex", "male", false);
  // The integer variable has no name, so the writers name it by position: Usr4 in the matrix
  // header, Usr5 in NTSYS and Var 2 in Morphometrika.
  a->addIntOrChar(t.ui(), "", 3, false, false);
  addPoints(t, a, {0, 0, 3, 4});
  DataObject* b = set.addObject(t.context, "", false);
  b->addText(t.ui(), "sex", "Female", false);
  // The last argument marks object 2's integer as missing, so it is written as the token -999.
  b->addIntOrChar(t.ui(), "", 0, false, true);
  addPoints(t, b, {1, 1, 1, 2});
}

// Each comment line starts with a double quote. The program comment appears as REM *loaded, and
// the object comment is headed by its number and label.
const std::string kComments =
    "\"Talvex comments...\n"
    "\" REM *loaded\n"
    "\"File comments...\n"
    "\" field season 2019\n"
    "\"Obj1 (left wing) comments...\n"
    "\" damaged\n";

TEST(MatrixExport, LayoutOptionsGiveTheirExactFiles) {
  struct Case {
    MatrixLayout layout;
    std::string expected;
  };
  // "sex" is written as the codes 1 and 2 listed in the translation line, or as quoted text in the
  // third case. In the second case fields are nine characters wide, so four fill 36 of the 40
  // columns, and the row breaks before a fifth would reach 45.
  const Case cases[] = {
      {{0, true, false, true, true, true},
       kComments + "\"Text/char variable translations...\n"
                   "\" Usr1(sex):  1=\"male\" 2=\"Female\"\n"
                   "ObjID,wing_length,sex,Usr4,X1,Y1,X2,Y2\n"
                   "left_wing,5.000,1,3,0.000,0.000,3.000,4.000\n"
                   "Obj2,1.000,2,-999,1.000,1.000,1.000,2.000\n"},
      // Without options: no comments, no labels; rows broken once they reach the page width.
      {{40, false, false, false, false, false},
       "   5.000     male        3    0.000 \n"
       "   0.000    3.000    4.000 \n"
       "   1.000   Female     -999    1.000 \n"
       "   1.000    1.000    2.000 \n"},
      {{0, false, true, false, false, false},
       "   5.000   'male'        3    0.000    0.000    3.000    4.000 \n"
       "   1.000 'Female'     -999    1.000    1.000    1.000    2.000 \n"},
  };
  for (const Case& c : cases) {
    TestContext t;
    DataSet set;
    buildTable(t, set);
    std::string path = tempPath("matrix.txt");
    // On failure the front-end output is shown, and it holds the writer's message.
    ASSERT_TRUE(writeMatrix(t.context, path, set, c.layout)) << t.frontEnd.output;
    EXPECT_EQ(readFile(path), c.expected);
  }
}

TEST(NtsysExport, WritesCommentsParametersLabelsAndRows) {
  TestContext t;
  DataSet set;
  buildTable(t, set);
  std::string path = tempPath("table.nts");
  ASSERT_TRUE(writeNtsys(t.context, path, set)) << t.frontEnd.output;
  // The parameter line counts 2 objects and 7 columns (1 measurement, 2 variables and 4
  // coordinates). Next comes 1 followed by the missing token, then DIM, and CLASS=1-3 covers the
  // three columns before the coordinates. Each object is then written as a measurement line, a
  // line of variable codes and one line per point.
  EXPECT_EQ(readFile(path), kComments +
                                "\"Text/char variable translations...\n"
                                "\" Usr1(sex):  1=\"male\" 2=\"Female\"\n"
                                "1 2l 7l 1 -999 DIM=2 CLASS=1-3\n"
                                "left_wing Obj2 \n"
                                "wing_length      sex     Usr5 \n"
                                "      X1       Y1       X2       Y2 \n"
                                "   5.000 \n"
                                "1 3 \n"
                                "   0.000    0.000 \n"
                                "   3.000    4.000 \n"
                                "   1.000 \n"
                                "2 -999 \n"
                                "   1.000    1.000 \n"
                                "   1.000    2.000 \n");
}

TEST(NtsysExport, ParameterLineFollowsTheClassificationColumns) {
  struct Case {
    int measurements;
    int variables;
    bool missingValue;
    int dimension;
    std::string line;
  };
  const Case cases[] = {
      {0, 0, false, 2, "1 3l 8l 0 DIM=2\n"},
      {0, 1, false, 2, "1 3l 9l 0 DIM=2 CLASS=1\n"},
      {1, 1, false, 2, "1 3l 10l 0 DIM=2 CLASS=1-2\n"},
      {0, 0, true, 2, "1 3l 8l 1 -999 DIM=2\n"},
      {0, 0, false, 4, "1 3l 16l 0 DIM=4\n"},
  };
  for (const Case& c : cases) {
    TestContext t;
    DataSet set;
    set.setDimension(c.dimension);
    if (c.missingValue) set.setMissingValue("-999");
    if (c.measurements > 0) set.addMeasurement(MeasurementType::kDist, "", 1, 2, 0);
    for (int k = 0; k < 3; ++k) {
      DataObject* o = set.addObject(t.context, "", false);
      // Each object gets four points of the set's dimension, plus the optional variable and
      // measurement. That makes 8, 9, 10, 8 and 16 columns in the cases, and the number before the
      // columns counts the 3 objects.
      std::vector<double> values(static_cast<std::size_t>(c.dimension), 1.0);
      for (int p = 0; p < 4; ++p) o->addPoint(t.ui(), "", values.data(), false);
      if (c.variables > 0) o->addIntOrChar(t.ui(), "", 1, false, false);
    }
    std::string path = tempPath("params.nts");
    ASSERT_TRUE(writeNtsys(t.context, path, set)) << t.frontEnd.output;
    std::string text = readFile(path);
    EXPECT_EQ(text.substr(0, text.find('\n') + 1), c.line);
    // With four dimensions, the coordinate headings run A1 B1 C1 D1 instead of X1 Y1. With no
    // extra columns, the labels line is followed directly by the coordinate headings.
    if (c.dimension == 4) {
      EXPECT_NE(text.find("      A1       B1       C1       D1       A2"), std::string::npos);
    } else if (c.variables + c.measurements == 0) {
      EXPECT_NE(text.find("Obj1 Obj2 Obj3 \n      X1       Y1       X2"), std::string::npos);
    }
  }
}

TEST(MatrixExport, MissingValuesWithoutAMissingTokenStopTheExport) {
  struct Case {
    bool pointMissing;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {false,
       {" Missing user variable 2 for object 2, but no missing value defined.",
        " Try 'set missing'."}},
      {true,
       {" Missing measurement 1 for object 2, but no missing value defined.",
        " Try 'set missing'."}},
  };
  using Writer = bool (*)(Context&, const std::string&, DataSet&);
  const Writer writers[] = {
      [](Context& c, const std::string& p, DataSet& s) { return writeMatrix(c, p, s, {}); },
      [](Context& c, const std::string& p, DataSet& s) { return writeNtsys(c, p, s); },
  };
  for (const Case& c : cases) {
    for (Writer writer : writers) {
      TestContext t;
      DataSet set;
      buildTable(t, set);
      // Clearing both missingText and missingValue leaves the writers no token for missing data,
      // so a gap in object 2 must stop the export with the two-line hint.
      set.missingText.reset();
      set.missingValue.reset();
      if (c.pointMissing) {
        // Unmarking the integer leaves the missing point as the only gap, and the report names the
        // measurement built on point 2.
        set.objectAt(2)->userVariables[1].missing = false;
        Point& p = set.objectAt(2)->points.items[1];
        p.missing = true;
        p.coords.clear();
      }
      t.frontEnd.clear();
      std::string path = tempPath("refused.txt");
      EXPECT_FALSE(writer(t.context, path, set));
      EXPECT_EQ(t.frontEnd.lines(), c.lines);
      // Neither writer may leave a file behind after refusing.
      EXPECT_FALSE(exists(path));
    }
  }
}

TEST(TpsExport, EachObjectIsWrittenInTheUnitsOfItsOwnFirstImage) {
  TestContext t;
  DataSet set;
  set.setMissingValue("NA");
  bool silenced = false;
  DataObject* a = set.addObject(t.context, "A", false);
  addPoints(t, a, {11, 22, 13, 26});
  // The expected coordinates fit subtracting 10 and 20 and then dividing by 0.5. So (11,22)
  // becomes (2,4), (13,26) becomes (6,12), the curve point (12,24) becomes (4,8) and the secondary
  // point (10,20) becomes (0,0).
  ImageSpec image{"", "wing1.jpg", false, ImageKind::kUnsupported, 0.5, 10, 20, 0};
  a->addImage(t.ui(), image, silenced);
  double curve[] = {12, 24, 14, 28, 10, 20};
  a->addCurve(t.ui(), "", false);
  a->addCurvePoint(t.ui(), curve);
  a->addCurvePoint(t.ui(), curve + 2);
  // CURVES=3 counts both curves and the secondary curve, which follow in that order. The second
  // curve has no points, so it is written as POINTS=0.
  a->addCurve(t.ui(), "", true);
  a->addSecondaryCurve(t.ui(), "", false);
  a->addSecondaryCurvePoint(t.ui(), curve + 4);
  // Only the first comment reaches the file, as COMMENT=first.
  a->addComment(t.ui(), "first");
  a->addComment(t.ui(), "second");
  // len is marked missing, so VARIABLES shows NA, the set's missing value, followed by the integer
  // 4.
  a->addDouble(t.ui(), "len", 0.0, true);
  a->addIntOrChar(t.ui(), "n", 4, false, false);
  // No image: the coordinates stay as they are, whatever the object before had.
  DataObject* b = set.addObject(t.context, "", false);
  addPoints(t, b, {1, 2, 3, 4});
  b->addDouble(t.ui(), "len", 2.5, false);
  b->addIntOrChar(t.ui(), "n", 5, false, false);
  // An image without a scale still shifts by its offsets.
  DataObject* c = set.addObject(t.context, "", false);
  addPoints(t, c, {2, 3, 4, 5});
  // With scale 0 and offsets 1 and 1, (2,3) becomes (1,2): the offset is subtracted and no
  // division follows. This object gets no IMAGE or SCALE line.
  ImageSpec unscaled{"", "", false, ImageKind::kUnsupported, 0.0, 1, 1, 0};
  c->addImage(t.ui(), unscaled, silenced);

  std::string path = tempPath("wings.tps");
  ASSERT_TRUE(writeTps(t.context, path, set)) << t.frontEnd.output;
  EXPECT_EQ(readFile(path),
            "LM=2\n"
            "2.000 4.000\n"
            "6.000 12.000\n"
            "CURVES=3\n"
            "POINTS=2\n"
            "4.000 8.000\n"
            "8.000 16.000\n"
            "POINTS=0\n"
            "POINTS=1\n"
            "0.000 0.000\n"
            "IMAGE=wing1.jpg\n"
            "ID=A\n"
            "COMMENT=first\n"
            "VARIABLES=NA,4\n"
            "SCALE=0.5\n"
            "LM=2\n"
            "1.000 2.000\n"
            "3.000 4.000\n"
            "CURVES=0\n"
            "ID=Object2\n"
            "VARIABLES=2.500,5\n"
            "LM=2\n"
            "1.000 2.000\n"
            "3.000 4.000\n"
            "CURVES=0\n"
            "ID=Object3\n");
}

// Finds key, skips blanks and parses the number that follows with from_chars. It returns -1 when
// key is absent and leaves 0 when nothing parses.
double numberAfter(const std::string& text, const std::string& key) {
  std::size_t at = text.find(key);
  if (at == std::string::npos) return -1.0;
  at += key.size();
  while (text[at] == ' ') ++at;
  double value = 0.0;
  std::from_chars(text.data() + at, text.data() + text.size(), value);
  return value;
}

TEST(TpsExport, ScaleAndCoordinatesReadBackAsTheSameNumbers) {
  TestContext t;
  const double scale = 1.0 / 3.0;
  DataSet set;
  bool silenced = false;
  DataObject* a = set.addObject(t.context, "A", false);
  double xy[] = {1.23456789 * scale, 2.0 * scale};
  a->addPoint(t.ui(), "", xy, false);
  ImageSpec image{"", "a.jpg", false, ImageKind::kUnsupported, scale, 0, 0, 0};
  a->addImage(t.ui(), image, silenced);
  std::string path = tempPath("exact.tps");
  ASSERT_TRUE(writeTps(t.context, path, set));
  std::string text = readFile(path);
  // Exact equality requires SCALE and the coordinates to be written with enough digits to read
  // back as the same double, unlike the three-decimal fields elsewhere.
  EXPECT_EQ(numberAfter(text, "SCALE="), scale) << text;
  // With the key "LM=1\n", the first number read is the point's x. The offsets here are 0, so it
  // must equal xy[0] / scale.
  EXPECT_EQ(numberAfter(text, "LM=1\n"), xy[0] / scale) << text;
}

TEST(TpsExport, RefusesWhatTheFormatCannotHold) {
  TestContext t;
  DataSet set;
  // Dimension 3 is refused by both the TPS and KALE writers, and neither leaves a file.
  set.setDimension(3);
  double xyz[] = {1, 2, 3};
  set.addObject(t.context, "A", false)->addPoint(t.ui(), "", xyz, false);
  std::string path = tempPath("three.tps");
  EXPECT_FALSE(writeTps(t.context, path, set));
  EXPECT_EQ(t.frontEnd.errors,
            std::vector<std::string>{"TPSPLINE only accepts 2-dimensional data."});
  EXPECT_FALSE(writeKale(t.context, path, set));
  EXPECT_EQ(t.frontEnd.errors.back(), "KALE only accepts 2-dimensional data.");
  EXPECT_FALSE(exists(path));
}

TEST(KaleExport, WritesObjectLinesPointsAndLinks) {
  TestContext t;
  DataSet set;
  addPoints(t, set.addObject(t.context, "left wing", false), {1, 2, 3, 4});
  addPoints(t, set.addObject(t.context, "", false), {5, 6, 7.5, 8});
  set.addPlotLink(1, 2);
  set.addPlotLink(3, 2);
  set.addPlotLink(1, 5);
  std::string path = tempPath("wings.kale");
  ASSERT_TRUE(writeKale(t.context, path, set));
  // Each object block starts with its label, with blanks made underscores or Object2 when there is
  // none. It holds one line per point and ends with an empty line.
  EXPECT_EQ(readFile(path),
            "left_wing 2 2\n"
            "   1.000    2.000 \n"
            "   3.000    4.000 \n"
            "\n"
            "Object2 2 \n"
            "   5.000    6.000 \n"
            "   7.500    8.000 \n"
            "\n");
  std::string links = tempPath("wings.lnk");
  ASSERT_TRUE(writeLinks(t.context, links, set));
  // The count comes first, then one link per line. The link (3,2) is written as 2 3, smaller end
  // first, and (1,5) stays as it is.
  EXPECT_EQ(readFile(links), "3\n1 2\n2 3\n1 5\n");

  DataSet unlinked;
  unlinked.addObject(t.context, "", false);
  // A set without links is refused with an error instead of getting an empty file.
  EXPECT_FALSE(writeLinks(t.context, tempPath("none.lnk"), unlinked));
  EXPECT_EQ(t.frontEnd.errors.back(), "No links to export.");
}

TEST(MorphometrikaExport, WritesTheTabSeparatedTable) {
  TestContext t;
  DataSet set;
  buildTable(t, set);
  std::string path = tempPath("table.mka");
  ASSERT_TRUE(writeMorphometrika(t.context, path, set)) << t.frontEnd.output;
  // The header keeps "wing length" with its blank because tabs separate the fields. Coordinate
  // headings are lower case, text is written as text, not as codes, and the missing integer
  // appears as -999.
  EXPECT_EQ(readFile(path),
            "2\t2\t3\t2\t1\n"
            "wing length\tsex\tVar 2\tx1\ty1\tx2\ty2\n"
            "   5.000\tmale\t3\t0.000\t0.000\t3.000\t4.000\n"
            "   1.000\tFemale\t-999\t1.000\t1.000\t1.000\t2.000\n");
}

TEST(MorphometrikaExport, OutlineFileHoldsOnePrimaryObject) {
  TestContext t;
  DataSet set;
  set.addObject(t.context, "first", false);
  DataObject* o = set.addObject(t.context, "second", false);
  addPoints(t, o, {1, 2, 3, 4});
  double xy[] = {0, 0, 1, 1.5, 9, 9};
  o->addCurve(t.ui(), "rim", false);
  o->addCurvePoint(t.ui(), xy);
  o->addCurvePoint(t.ui(), xy + 2);
  o->addCurve(t.ui(), "", true);
  o->addSecondaryPoint(t.ui(), "", xy + 4, false);
  std::string path = tempPath("outline.mka");
  // Object 2 has two landmarks, the curve "rim" with two points, and an empty curve written as 0
  // with MISSING CURVE. Its secondary point is not written.
  ASSERT_TRUE(writeMorphometrikaOutline(t.context, path, set, 2));
  EXPECT_EQ(readFile(path),
            "2\t{Outlines}\n"
            "2\t{Points}\n"
            "1.000\t2.000\n"
            "3.000\t4.000\n"
            "2\t{rim}\n"
            "0.000\t0.000\n"
            "1.000\t1.500\n"
            "0\t{MISSING CURVE}\n");
  // The second write goes to the existing file, so overwrite mode is set first. Object 1 has no
  // points and no curves, so both counts are 0.
  t.options().fileMode = FileMode::kOverwrite;
  ASSERT_TRUE(writeMorphometrikaOutline(t.context, path, set, 1));
  EXPECT_EQ(readFile(path), "0\t{No outlines}\n0\t{No points}\n");
}

// The timestamp line is the only one that changes from run to run.
std::string withoutTimeStamp(std::string text) {
  // Replaces the DATE line up to its line end and keeps the newline, so the expected texts can
  // show REM *<stamp>.
  std::size_t at = text.find("REM *DATE: ");
  if (at != std::string::npos) text.replace(at, text.find('\n', at) - at, "REM *<stamp>");
  return text;
}

TEST(TrajectoryExport, GroupsBecomeBlocksAndReadBackAsShapes) {
  TestContext t;
  t.options().askToReplace = false;
  DataSet set;
  set.fileName = "wings.txt";
  for (int k = 0; k < 3; ++k) {
    DataObject* o = set.addObject(t.context, "w" + std::to_string(k + 1), false);
    double base = 10.0 * k;
    addPoints(t, o, {base + 1, base + 2, base + 3, base + 4});
    double extra[] = {base + 5, base + 6.25};
    o->addSecondaryPoint(t.ui(), "", extra, false);
  }
  // Sizes {"2"} put w1 and w2 in the first group and w3 in the second, as the two OBJ blocks show.
  // With the labels "*" and "north", the first group keeps g1:2 and the second is named north.
  std::vector<std::string> sizes{"2"};
  ASSERT_TRUE(groupObjects(t.context, set, sizes, false));
  std::vector<std::string> labels{"*", "north"};
  ASSERT_TRUE(labelGroups(t.context, set, labels, false));
  std::string path = tempPath("trajectory.txt");
  ASSERT_TRUE(writeTrajectory(t.context, path, set)) << t.frontEnd.output;
  // Each group becomes one trajectory object whose blocks hold one member's two landmarks and then
  // its secondary point. That is why DIM is 6, nDim 2 times nPts 3.
  EXPECT_EQ(withoutTimeStamp(readFile(path)),
            "REM *Objects exported as points on a trajectory.\n"
            "REM *File=wings.txt\n"
            "REM *nDim=2\n"
            "REM *nPts=3\n"
            "REM *<stamp>\n"
            "\n"
            "DIM 6\n"
            "OBJ \"g1:2\"\n"
            " CURVE \"\"\n"
            "   1.000    2.000 \n"
            "   3.000    4.000 \n"
            "   5.000    6.250 \n"
            "\n"
            "  11.000   12.000 \n"
            "  13.000   14.000 \n"
            "  15.000   16.250 \n"
            "\n"
            "ENDOBJ\n"
            "\n"
            "OBJ \"north\"\n"
            " CURVE \"\"\n"
            "  21.000   22.000 \n"
            "  23.000   24.000 \n"
            "  25.000   26.250 \n"
            "\n"
            "ENDOBJ\n");

  DataSet trajectories;
  ASSERT_TRUE(ReadNativeFile(t.context, path, trajectories, false)) << t.frontEnd.output;
  ASSERT_EQ(trajectories.objectCount(), 2);
  std::string shapes = tempPath("shapes.txt");
  // With nDim 2 and nPts 3, each trajectory splits back into its objects. When the file is opened
  // again, each object must carry its landmarks followed by its secondary point, all as primary
  // points in that order.
  ASSERT_TRUE(writeShapes(t.context, shapes, trajectories, 2, 3)) << t.frontEnd.output;
  dispatchCommand(t.context, "open " + shapes);
  ASSERT_NE(t.options().dataSet, nullptr);
  const DataSet& back = *t.options().dataSet;
  ASSERT_EQ(back.objectCount(), 3);
  for (int k = 1; k <= 3; ++k) {
    const DataObject& original = *set.objectAt(k);
    std::vector<double> expected;
    for (const Point& p : original.points.items)
      expected.insert(expected.end(), p.coords.begin(), p.coords.end());
    for (const Point& p : original.secondaryPoints.items)
      expected.insert(expected.end(), p.coords.begin(), p.coords.end());
    std::vector<double> actual;
    for (const Point& p : back.objectAt(k)->points.items)
      actual.insert(actual.end(), p.coords.begin(), p.coords.end());
    EXPECT_EQ(actual, expected) << k;
  }
  // Groups count from 0, so w3, in the second group, has 1, and the group labels come back as they
  // were written.
  EXPECT_EQ(back.objectAt(3)->group, 1);
  EXPECT_EQ(back.groupLabels, (std::vector<std::string>{"g1:2", "north"}));
}

TEST(TrajectoryExport, ShapesFileIsExactAndGroupsByTrajectory) {
  TestContext t;
  DataSet set;
  set.fileName = "traj.txt";
  // With dimension 4, nDim 2 and nPts 2, each curve point of four values becomes one object of two
  // 2-D points. t1's two tuples give two objects, and the second trajectory's one tuple gives a
  // third.
  set.setDimension(4);
  set.addFileComment("c1");
  double tuples[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  DataObject* a = set.addObject(t.context, "t1", false);
  a->addCurve(t.ui(), "", false);
  a->addCurvePoint(t.ui(), tuples);
  a->addCurvePoint(t.ui(), tuples + 4);
  DataObject* b = set.addObject(t.context, "", false);
  b->addCurve(t.ui(), "", false);
  b->addCurvePoint(t.ui(), tuples + 8);
  std::string path = tempPath("shapes.txt");
  ASSERT_TRUE(writeShapes(t.context, path, set, 2, 2)) << t.frontEnd.output;
  // The trailing commands regroup the opened file by trajectory: sizes 2 and 1, labelled "t1" and
  // the empty label of the unlabelled trajectory.
  EXPECT_EQ(withoutTimeStamp(readFile(path)),
            "REM *Trajectory points exported as objects.\n"
            "REM *File=traj.txt\n"
            "REM *nDim=2\n"
            "REM *nPts=2\n"
            "REM *<stamp>\n"
            "REM File comments...\n"
            "REM c1\n"
            "\n"
            "DIM 2\n"
            "OBJ \"\"\n"
            " P \"\" 1.000 2.000 \n"
            " P \"\" 3.000 4.000 \n"
            "ENDOBJ\n"
            "\n"
            "OBJ \"\"\n"
            " P \"\" 5.000 6.000 \n"
            " P \"\" 7.000 8.000 \n"
            "ENDOBJ\n"
            "\n"
            "OBJ \"\"\n"
            " P \"\" 9.000 10.000 \n"
            " P \"\" 11.000 12.000 \n"
            "ENDOBJ\n"
            "\n"
            "COMMAND group 2 1\n"
            "COMMAND label \"t1\" \"\"\n");

  // nDim 0 counts as not given, and 3 × 3 = 9 does not equal the dimension 4.
  const std::pair<std::pair<int, int>, std::string> refusals[] = {
      {{0, 2}, "'nDim' and 'nPts' must be specified."},
      {{3, 3}, "Trajectory dimension must equal 'nDim'X'nPts'."},
  };
  for (const auto& [parameters, message] : refusals) {
    EXPECT_FALSE(
        writeShapes(t.context, tempPath("refused.txt"), set, parameters.first, parameters.second));
    EXPECT_EQ(t.frontEnd.errors.back(), message);
  }
  set.addObject(t.context, "bare", false);
  // An object with no curve makes the export fail, since every object must have a complete
  // trajectory.
  EXPECT_FALSE(writeShapes(t.context, tempPath("refused.txt"), set, 2, 2));
  EXPECT_EQ(t.frontEnd.errors.back(), "All objects must have a complete trajectory.");
}

TEST(TrajectoryExport, ManyTrajectoriesRegroupWithinTheCommandLimits) {
  TestContext t;
  t.options().askToReplace = false;
  DataSet set;
  for (int k = 1; k <= 22; ++k) {
    DataObject* o = set.addObject(
        t.context, "trajectory " + std::to_string(k) + " of the northern sample", false);
    double xy[] = {static_cast<double>(k), 0.0};
    o->addCurve(t.ui(), "", false);
    o->addCurvePoint(t.ui(), xy);
  }
  std::string path = tempPath("many.txt");
  // With nDim 1 and nPts 2, each two-value curve point becomes one object of two 1-D points.
  ASSERT_TRUE(writeShapes(t.context, path, set, 1, 2));
  dispatchCommand(t.context, "open " + path);
  EXPECT_TRUE(t.frontEnd.errors.empty()) << t.frontEnd.output;
  ASSERT_NE(t.options().dataSet, nullptr);
  const DataSet& back = *t.options().dataSet;
  ASSERT_EQ(back.objectCount(), 22);
  ASSERT_TRUE(back.grouped);
  // The file still opens without error as 20 groups. Objects 1–19 each have their own group and
  // objects 20–22 share group 19. The first 19 group labels are the trajectory labels.
  ASSERT_EQ(back.groupCount, 20);
  for (int k = 1; k <= 22; ++k) EXPECT_EQ(back.objectAt(k)->group, std::min(k - 1, 19)) << k;
  for (int g = 0; g < 19; ++g)
    EXPECT_EQ(back.groupLabels[static_cast<std::size_t>(g)], set.objectAt(g + 1)->label);
}

}  // namespace
}  // namespace talvex
