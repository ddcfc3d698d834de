/*
 * Exercises the EFA analysis driver through a recording front end, checking its printed lines, its
 * errors and the coefficient, mean and rebuilt-outline sets it keeps. Each test builds a fresh
 * data set with loadEmpty, fills it with addObject from sampled circles or other point lists, and
 * may group it. It then constructs mEFAClass from EfaSettings and calls run or command. The front
 * end is cleared after construction, so only the run's own output is compared. Save requests go
 * through command and write into the options' dtaDir.
 */
#include "analysis/efa/efa_analysis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "analysis/efa/efa_settings.h"
#include "core/command_line.h"
#include "data/data_set.h"
#include "data/grouping.h"
#include "data/point_outlines.h"
#include "files/native/native_reader.h"
#include "support/recording_front_end.h"

namespace talvex {
namespace {

using testing::TestContext;

constexpr double kPi = 3.14159265358979323846;

// Returns count points on a circle as interleaved x,y values, 2*count in all, at angles start +
// 2*pi*i/count. The points are equally spaced in arc length, and the last stops one step before
// the first. For example, count 4 with r 2 at the origin gives (2,0), (0,2), (-2,0) and (0,-2), up
// to rounding.
std::vector<double> circlePoints(double cx, double cy, double r, int count, double start = 0) {
  std::vector<double> xy;
  for (int i = 0; i < count; ++i) {
    double u = start + 2 * kPi * i / count;
    xy.push_back(cx + r * std::cos(u));
    xy.push_back(cy + r * std::sin(u));
  }
  return xy;
}

// Adds an object; `outline` empty means an object without curves, a one-element list holding
// an empty vector means a first curve without points.
DataObject& addObject(TestContext& t, DataSet& set, const std::string& label,
                      const std::vector<std::vector<double>>& curves) {
  // Reads each curve's coordinates two at a time, so it suits 2-dimensional sets; the
  // 3-dimensional test adds its points itself.
  DataObject* object = set.addObject(t.context, label, false);
  for (const std::vector<double>& coords : curves) {
    object->addCurve(t.ui(), "", false);
    for (std::size_t i = 0; i < coords.size(); i += 2) {
      object->addCurvePoint(t.ui(), coords.data() + i);
    }
  }
  return *object;
}

// Replaces the options' data set with a new empty one, so it must come before any addObject; the
// reference is good until dataSet is replaced again.
DataSet& loadEmpty(TestContext& t, int dimension = 2) {
  t.options().dataSet = std::make_unique<DataSet>();
  t.options().dataSet->setDimension(dimension);
  t.options().dataSet->fileName = "./wings.txt";
  return *t.options().dataSet;
}

// Appends each word as one token, as a typed command would arrive.
CommandLine lineOf(std::initializer_list<const char*> words) {
  CommandLine line;
  for (const char* w : words) line.tokens.append(w);
  return line;
}

TEST(EfaRun, PrintsEveryStepInOrder) {
  TestContext t;
  DataSet& set = loadEmpty(t);
  addObject(t, set, "a", {circlePoints(0, 0, 2, 40)});
  addObject(t, set, "b", {circlePoints(1, 1, 3, 40)});
  addObject(t, set, "c", {circlePoints(1, 1, 3, 50)});
  // The checks below put the third object in group 1, with two groups in all.
  ASSERT_TRUE(groupObjects(t.context, set, {"2"}, false));
  EfaSettings settings;
  // With error estimates off, no harmonic error block appears among the expected lines.
  settings.computeError = false;
  settings.nHarmonics = 3;
  mEFAClass efa(t.context, settings);
  // Drops what the constructor printed, so the expected lines begin with the option listing that
  // run prints.
  t.frontEnd.clear();
  efa.run(t.context);
  // Two groups plus a grand mean give three mean records, hence three " ObjN invEFA" lines in the
  // last pass as well.
  std::vector<std::string> want = {
      " Elliptic Fourier Analysis (EFA) options [possible]...",
      "",
      "        scale: on  [on|off]",
      "     location: on  [on|off]",
      "   startingPt: on  [on|off]",
      "  orientation: on  [on|off]",
      " computeError: off  [on|off]",
      "   nHarmonics: 3   [n]",
      "      nInvPts: 100 [n]",
      "        curve: 1   [n]",
      "",
      "Calculating EFA coefficients...",
      "Obj1 EFA",
      "Obj2 EFA",
      "Obj3 EFA",
      "Calculating parameter means...",
      "Calculating means for group 1.",
      "Calculating means for group 2.",
      "Mean parameter calculations done.",
      "Calculating inverse EFA objects...",
      " Obj1 invEFA",
      " Obj2 invEFA",
      " Obj3 invEFA",
      "Calculating inverse EFA means...",
      " Obj1 invEFA",
      " Obj2 invEFA",
      " Obj3 invEFA",
  };
  EXPECT_EQ(t.frontEnd.lines(), want);

  // The reconstructed sets carry labels, groups and the grouping over.
  const DataSet& objects = *efa.inverseObjects;
  ASSERT_EQ(objects.objectCount(), 3);
  EXPECT_EQ(objects.objects[0]->label, "a invEFA");
  EXPECT_EQ(objects.objects[2]->group, 1);
  EXPECT_TRUE(objects.grouped);
  EXPECT_EQ(objects.groupCount, 2);
  EXPECT_EQ(objects.groupLabels, set.groupLabels);
  EXPECT_EQ(objects.objects[1]->curves.items[0].pointCount(), 100);
  // The grand mean goes into an extra group of its own, so groupCount rises from 2 to 3 and the
  // labels gain "Grand Mean".
  const DataSet& means = *efa.inverseMeans;
  ASSERT_EQ(means.objectCount(), 3);
  EXPECT_EQ(means.objects[0]->label, "Group 1 Mean");
  EXPECT_EQ(means.objects[2]->label, "Grand Mean");
  EXPECT_EQ(means.objects[2]->group, 2);
  EXPECT_EQ(means.groupCount, 3);
  std::vector<std::string> labels = set.groupLabels;
  labels.push_back("Grand Mean");
  EXPECT_EQ(means.groupLabels, labels);
}

// With 12 harmonics the labels are right-aligned so that "1." and "12." end in the same column.
// Each line is 7 label characters plus an 8-wide number. An empty object label yields plain
// "invEFA".
TEST(EfaRun, ErrorLinesAlignTheHarmonicNumber) {
  TestContext t;
  DataSet& set = loadEmpty(t);
  addObject(t, set, "", {circlePoints(0, 0, 2, 64)});
  EfaSettings settings;
  settings.nHarmonics = 12;
  settings.nInvPts = 16;
  mEFAClass efa(t.context, settings);
  t.frontEnd.clear();
  efa.run(t.context);
  std::vector<std::string> lines = t.frontEnd.lines();
  // The heading is followed by one line per harmonic, so at[n] is harmonic n.
  auto at = std::find(lines.begin(), lines.end(), "  Harmonic error estimates...");
  ASSERT_NE(at, lines.end());
  ASSERT_GT(lines.end() - at, 12);
  EXPECT_EQ(at[1].substr(0, 7), "    1. ");
  EXPECT_EQ(at[12].substr(0, 7), "   12. ");
  EXPECT_EQ(at[1].size(), 7u + 8u);  // "%*.*f" with the default field width 8
  EXPECT_EQ(efa.inverseObjects->objects[0]->label, "invEFA");
}

// Parses after the first '.', which ends the harmonic label. For example, "    1.   0.123" gives "
// 0.123" and then 0.123.
double errorValue(const std::string& line) {
  return std::stod(line.substr(line.find('.') + 1));
}

// With standardization on, the rebuilt outline has unit size at the origin; its error must be
// measured against the outline brought into that frame, not against the raw coordinates.
TEST(EfaRun, ErrorEstimatesCompareOutlinesInTheSameFrame) {
  // The same outline is run standardized and raw.
  for (bool standardize : {true, false}) {
    SCOPED_TRACE(standardize ? "standardized" : "raw");
    TestContext t;
    t.options().fullPrecision = true;
    DataSet& set = loadEmpty(t);
    // An off-centre ellipse, turned, with a bump: nothing in it is already standardized.
    std::vector<double> xy;
    for (int i = 0; i < 400; ++i) {
      double u = 2 * kPi * i / 400;
      double x = 40 * std::cos(u) + 3 * std::cos(3 * u), y = 15 * std::sin(u);
      xy.push_back(120 + 0.8 * x - 0.6 * y);
      xy.push_back(-70 + 0.6 * x + 0.8 * y);
    }
    addObject(t, set, "leaf", {xy});
    EfaSettings settings;
    settings.nHarmonics = 30;
    settings.nInvPts = 2000;
    // Location stays on in both passes; only scale, starting point and orientation are switched
    // off.
    if (!standardize) settings.scale = settings.startingPt = settings.orientation = false;
    mEFAClass efa(t.context, settings);
    efa.run(t.context);
    std::vector<std::string> lines = t.frontEnd.lines();
    auto at = std::find(lines.begin(), lines.end(), "  Harmonic error estimates...");
    ASSERT_GT(lines.end() - at, 30);
    std::vector<std::string> values(at + 1, at + 31);
    EXPECT_EQ(values.back().substr(0, 7), "   30. ");
    double first = errorValue(values.front()), last = errorValue(values.back());
    // The bounds scale with size squared. Standardized, first must exceed 400*(0.05)^2 = 1 and
    // last stay below 400*(0.0025)^2 = 0.0025; raw, the limits are 1600 and 4.
    double size = standardize ? 1.0 / 40.0 : 1.0;  // the frame's unit of length
    EXPECT_GT(first, 400 * std::pow(2.0 * size, 2));
    EXPECT_LT(last, 400 * std::pow(0.1 * size, 2));
  }
}

TEST(EfaRun, OutlinesWithoutPointsOrLengthAreReportedByObject) {
  // The same 40 points appended again, so the outline is traced round twice.
  std::vector<double> twice = circlePoints(0, 0, 1, 40);
  twice.insert(twice.end(), twice.begin(), twice.end());
  struct Case {
    std::vector<std::vector<double>> curves;
    std::string error;
  };
  // Each bad object sits second between two good ones, so every message names Object 2 and its
  // label. The curves are: one curve without points; three equal points; ends 2e308 apart, whose
  // length overflows; and the doubled circle.
  Case cases[] = {
      {{{}}, "Object 2 (bad): the outline has no points."},
      {{{5, 5, 5, 5, 5, 5}}, "Object 2 (bad): the outline has length 0."},
      {{{-1e308, 0, 1e308, 0}}, "Object 2 (bad): the outline is too large to measure."},
      // A circle traced twice has no first harmonic.
      {{twice},
       "Object 2 (bad): the first harmonic vanishes; the outline cannot be standardized for size."},
  };
  for (const Case& c : cases) {
    TestContext t;
    DataSet& set = loadEmpty(t);
    addObject(t, set, "good", {circlePoints(0, 0, 1, 20)});
    addObject(t, set, "bad", c.curves);
    addObject(t, set, "good too", {circlePoints(0, 0, 1, 20)});
    EfaSettings settings;
    mEFAClass efa(t.context, settings);
    t.frontEnd.clear();
    efa.run(t.context);
    // Exactly one error per run: the bad object's.
    EXPECT_EQ(t.frontEnd.errors, std::vector<std::string>{c.error});
    std::vector<std::string> lines = t.frontEnd.lines();
    // The run stops at the failing object; the later headings still show what was not done.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Obj3 EFA"), 0);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Calculating inverse EFA means..."), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Mean parameter calculations done."), 0);
    // A failed run keeps no rebuilt outlines, and a later coefficient save is refused.
    EXPECT_EQ(efa.inverseObjects, nullptr);
    t.frontEnd.clear();
    CommandLine save = lineOf({"efa", "save", "coeffs", "out.txt"});
    efa.command(t.context, save);
    EXPECT_EQ(t.frontEnd.errors, std::vector<std::string>{"No coefficients to save."});
  }
}

TEST(EfaRun, MeansAverageTheAnalysedOutlinesOnly) {
  TestContext t;
  DataSet& set = loadEmpty(t);
  // Circles of radius 2 at x=10 and radius 4 at x=20, with a curveless object between them.
  addObject(t, set, "r2", {circlePoints(10, 0, 2, 500)});
  addObject(t, set, "no curves", {});
  addObject(t, set, "r4", {circlePoints(20, 0, 4, 500)});
  ASSERT_TRUE(groupObjects(t.context, set, {"2"}, false));
  EfaSettings settings;
  // Only location stays on, so coefficient (1,1) keeps the radius and the constant term keeps the
  // centre's x.
  settings.scale = settings.startingPt = settings.orientation = false;
  settings.computeError = false;
  settings.nInvPts = 8;
  mEFAClass efa(t.context, settings);
  efa.run(t.context);
  ASSERT_EQ(efa.meanRecords.size(), 3u);
  const EfaRecord& group1 = efa.meanRecords[0];
  const EfaRecord& grand = efa.meanRecords[2];
  // Group 1 averages only r2: 2 and 10. The grand mean is (2+4)/2 = 3 and (10+20)/2 = 15, so the
  // curveless object's zeros do not count.
  EXPECT_NEAR(group1.coefficients(1, 1), 2.0, 1e-4);
  EXPECT_NEAR(group1.constantTerms(1, 1), 10.0, 1e-9);
  EXPECT_NEAR(grand.coefficients(1, 1), 3.0, 1e-4);
  EXPECT_NEAR(grand.constantTerms(1, 1), 15.0, 1e-9);

  // The object without curves keeps zero coefficients and rebuilds as the origin, N times.
  const Curve& point = efa.inverseObjects->objects[1]->curves.items[0];
  // nInvPts 8 gives 8 points of 2 coordinates, 16 zeros.
  EXPECT_EQ(point.coords, std::vector<double>(16, 0.0));
}

TEST(EfaRun, LocationDecidesWhereTwoDimensionalOutlinesAreRebuilt) {
  // With location on, the rebuilt circle is centred at the origin; with it off, it stays at
  // (30,-12). Scale is off, so the radius stays 5, measured from the point mean to the first
  // rebuilt point.
  for (bool location : {true, false}) {
    TestContext t;
    DataSet& set = loadEmpty(t);
    addObject(t, set, "c", {circlePoints(30, -12, 5, 300)});
    EfaSettings settings;
    settings.location = location;
    settings.scale = false;
    settings.computeError = false;
    mEFAClass efa(t.context, settings);
    efa.run(t.context);
    const Curve& rebuilt = efa.inverseObjects->objects[0]->curves.items[0];
    double sx = 0, sy = 0, r = 0;
    for (long i = 0; i < rebuilt.pointCount(); ++i) {
      sx += rebuilt.point(i)[0] / rebuilt.pointCount();
      sy += rebuilt.point(i)[1] / rebuilt.pointCount();
    }
    r = std::hypot(rebuilt.point(0)[0] - sx, rebuilt.point(0)[1] - sy);
    EXPECT_NEAR(sx, location ? 0.0 : 30.0, 1e-4);
    EXPECT_NEAR(sy, location ? 0.0 : -12.0, 1e-4);
    EXPECT_NEAR(r, 5.0, 1e-3);
  }
}

TEST(EfaRun, ThreeDimensionalDataAreNotStandardized) {
  TestContext t;
  // The constructor prints a notice at once that standardization is limited to 2D data.
  DataSet& set = loadEmpty(t, 3);
  DataObject* object = set.addObject(t.context, "tilted", false);
  object->addCurve(t.ui(), "", false);
  // A circle of radius 3 in a tilted plane: uniform samples are uniform in arc length.
  for (int i = 0; i < 500; ++i) {
    double u = 2 * kPi * i / 500;
    // Since 1.8^2 + 2.4^2 = 9, the sine direction has length 3 like the cosine one, so this is a
    // circle of radius 3.
    double p[3] = {5 + 3 * std::cos(u), 1.8 * std::sin(u), 1 + 2.4 * std::sin(u)};
    object->addCurvePoint(t.ui(), p);
  }
  EfaSettings settings;
  settings.computeError = false;
  t.frontEnd.clear();
  mEFAClass efa(t.context, settings);
  EXPECT_EQ(t.frontEnd.lines(),
            std::vector<std::string>{"*** Standardizations available for 2D data only."});
  efa.run(t.context);
  const EfaRecord& r = (*efa.objectRecords)[0];
  EXPECT_EQ(r.dimension(), 3);
  // Row 1 is x, row 2 y, row 3 z; column 1 holds the cosine term, column 2 the sine term.
  EXPECT_NEAR(r.coefficients(1, 1), 3.0, 1e-4);  // unscaled
  EXPECT_NEAR(r.coefficients(2, 2), 1.8, 1e-4);
  EXPECT_NEAR(r.coefficients(3, 2), 2.4, 1e-4);
  EXPECT_NEAR(r.constantTerms(1, 1), 5.0, 1e-9);
  // The rebuilt outline keeps its place: location concerns 2-dimensional data only.
  const Curve& rebuilt = efa.inverseObjects->objects[0]->curves.items[0];
  // At u=0 the point is (8,0,1); the rebuilt outline starts there too.
  EXPECT_NEAR(rebuilt.point(0)[0], 8.0, 1e-3);
  EXPECT_NEAR(rebuilt.point(0)[2], 1.0, 1e-3);
}

// Outlines read as points (an NTSYS file without "curves") have no curve: the run is refused
// with the way out, which then gives the outlines their coefficients.
TEST(EfaRun, DataWithoutOutlineCurvesAreRefusedWithTheWayOut) {
  TestContext t;
  DataSet& set = loadEmpty(t);
  for (double r : {1.0, 2.0}) {
    DataObject* object = set.addObject(t.context, "", false);
    std::vector<double> xy = circlePoints(0, 0, r, 24);
    // Points are added as landmarks, not curve points, so no object has an outline curve.
    for (std::size_t i = 0; i < xy.size(); i += 2) object->addPoint(t.ui(), "", &xy[i], false);
  }
  EfaSettings settings;
  {
    mEFAClass efa(t.context, settings);
    t.frontEnd.clear();
    efa.run(t.context);
    EXPECT_EQ(t.frontEnd.errors,
              std::vector<std::string>{
                  "No object has an outline curve: EFA analyses outlines. Read them as curves "
                  "('import ntsys ... curves'), make each object's points its outline ('curves "
                  "from points'), or choose the outline with 'set efa curve N'."});
    // The refusal comes before any calculation begins.
    EXPECT_EQ(t.frontEnd.output.find("Calculating"), std::string::npos);
    EXPECT_FALSE(efa.coefficientsComputed);
  }
  // The objects' points are copied into a first curve and kept as points as well, 24 of each.
  ASSERT_TRUE(curvesFromPoints(t.ui(), set));
  EXPECT_EQ(set.objects[1]->curves.items.at(0).pointCount(), 24);
  EXPECT_EQ(set.objects[1]->points.count(), 24);
  mEFAClass efa(t.context, settings);
  t.frontEnd.clear();
  efa.run(t.context);
  EXPECT_TRUE(t.frontEnd.errors.empty()) << t.frontEnd.output;
  ASSERT_TRUE(efa.coefficientsComputed);
  // Standardized for size, each circle's first harmonic is the unit circle.
  EXPECT_NEAR((*efa.objectRecords)[1].coefficients(1, 1), 1.0, 1e-9);
}

// An arc analysed as an outline is closed by a straight line: one warning per run counts the
// objects whose chosen curve is open, and "set efa curve" chooses another curve.
TEST(EfaRun, OpenOutlinesAreCountedInOneWarning) {
  TestContext t;
  DataSet& set = loadEmpty(t);
  std::vector<double> arc;
  // Twelve points on the upper half of the unit circle, from angle 0 to pi: an open arc.
  for (int i = 0; i < 12; ++i) {
    arc.push_back(std::cos(kPi * i / 11));
    arc.push_back(std::sin(kPi * i / 11));
  }
  addObject(t, set, "closed", {circlePoints(0, 0, 1, 30), circlePoints(0, 0, 2, 30)});
  addObject(t, set, "arc", {arc, circlePoints(0, 0, 3, 30)});
  addObject(t, set, "arc too", {arc, circlePoints(1, 0, 3, 30)});
  const std::string warning =
      " WARNING: 2 objects' outline curve is open (its ends lie more than 3 median steps apart); "
      "EFA closes it with a straight line. 'set efa curve N' chooses which curve is the outline.";
  // With curve 1, two objects analyse the arc and one warning counts them; with curve 2, every
  // outline is a closed circle and no warning appears. Coefficients are computed either way.
  for (int curve : {1, 2}) {
    EfaSettings settings;
    settings.curve = curve;
    mEFAClass efa(t.context, settings);
    t.frontEnd.clear();
    efa.run(t.context);
    std::vector<std::string> lines = t.frontEnd.lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), warning), curve == 1 ? 1 : 0) << curve;
    EXPECT_TRUE(efa.coefficientsComputed);
  }
}

// "efa save coefficients FILE.csv": one row per analysed object with its name and group.
TEST(EfaCommand, SavesCoefficientsAsATableWithNames) {
  TestContext t;
  DataSet& set = loadEmpty(t);
  // The label holds a comma, so its cell is quoted; the empty label is written as "Object 3".
  addObject(t, set, "wing, left", {circlePoints(0, 0, 1, 40)});
  addObject(t, set, "no outline", {});
  addObject(t, set, "", {circlePoints(0, 0, 2, 40, 0.3)});
  ASSERT_TRUE(groupObjects(t.context, set, {"1"}, false));
  EfaSettings settings;
  settings.nHarmonics = 2;
  settings.computeError = false;
  mEFAClass efa(t.context, settings);
  efa.run(t.context);
  t.options().dtaDir = ::testing::TempDir();
  // Overwrite keeps reruns from appending to an earlier file.
  t.options().fileMode = FileMode::kOverwrite;
  CommandLine save = lineOf({"efa", "save", "coefficients", "EfaTable.CSV"});
  t.frontEnd.clear();
  efa.command(t.context, save);
  EXPECT_TRUE(t.frontEnd.errors.empty()) << t.frontEnd.output;
  std::ifstream file(::testing::TempDir() + "EfaTable.CSV");
  std::vector<std::string> rows;
  for (std::string row; std::getline(file, row);) rows.push_back(row);
  // A header plus one row per analysed object; the curveless object has no row.
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0], "label,group,a1,b1,c1,d1,a2,b2,c2,d2");
  EXPECT_EQ(rows[1].rfind("\"wing, left\",g1:1,", 0), 0u) << rows[1];
  EXPECT_EQ(rows[2].rfind("Object 3,g2:2,", 0), 0u) << rows[2];
  // Nine commas make ten fields: label, group and 4 coefficients for each of 2 harmonics.
  EXPECT_EQ(std::count(rows[2].begin(), rows[2].end(), ','), 9) << rows[2];
  const EfaCoefficientTable table = efa.coefficientTable();
  EXPECT_EQ(table.objects, (std::vector<int>{0, 2}));
  // The table's values are the records' coefficients: a1 b1 c1 d1 are x's and y's terms.
  EXPECT_EQ(table.at(1, 3), (*efa.objectRecords)[2].coefficients(2, 2));
  EXPECT_EQ(table.at(1, 4), (*efa.objectRecords)[2].coefficients(1, 3));
}

TEST(EfaCommand, SaveRequestsAreParsedAndRefusedBeforeARun) {
  struct Case {
    std::vector<const char*> words;
    std::string error;
  };
  // Words are accepted in either order and in any case. The save targets are refused with their
  // own message while nothing has been computed.
  Case cases[] = {
      {{"efa", "save", "coefficients"}, "Can't find filename."},
      {{"efa", "save", "wings.txt"}, "Unrecognized EFA request."},
      {{"efa", "save", "objects", "out.txt"}, "No objects to save."},
      {{"save", "efa", "Means", "out.txt"}, "No means to save."},
      {{"EFA", "Save", "coeff", "objs", "out.txt"}, "No coefficients to save."},
  };
  TestContext t;
  DataSet& set = loadEmpty(t);
  addObject(t, set, "c", {circlePoints(0, 0, 1, 20)});
  EfaSettings settings;
  mEFAClass efa(t.context, settings);
  for (const Case& c : cases) {
    CommandLine line;
    for (const char* w : c.words) line.tokens.append(w);
    t.frontEnd.clear();
    efa.command(t.context, line);
    EXPECT_EQ(t.frontEnd.errors, std::vector<std::string>{c.error}) << c.words.back();
    EXPECT_EQ(t.frontEnd.output.find("Calculating"), std::string::npos);
  }
  CommandLine run = lineOf({"efa"});
  t.frontEnd.clear();
  efa.command(t.context, run);
  // "efa" alone runs the whole analysis.
  EXPECT_NE(t.frontEnd.output.find("Calculating inverse EFA means..."), std::string::npos);
}

TEST(EfaCommand, SavesRebuiltOutlinesAsDataFiles) {
  TestContext t;
  DataSet& set = loadEmpty(t);
  addObject(t, set, "wing", {circlePoints(0, 0, 1, 50)});
  EfaSettings settings;
  settings.computeError = false;
  settings.nInvPts = 12;
  mEFAClass efa(t.context, settings);
  efa.run(t.context);
  t.options().dtaDir = ::testing::TempDir();
  std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
  for (const char* what : {"objects", "means"}) {
    std::string file = name + "_" + what + ".txt";
    // Removing any old file keeps the read-back from passing on an earlier run's output.
    std::remove((::testing::TempDir() + file).c_str());
    CommandLine tokens = lineOf({"efa", "save", what, file.c_str()});
    t.frontEnd.clear();
    efa.command(t.context, tokens);
    EXPECT_TRUE(t.frontEnd.errors.empty());
    DataSet back;
    ASSERT_TRUE(ReadNativeFile(t.context, ::testing::TempDir() + file, back, false));
    ASSERT_EQ(back.objectCount(), 1);
    EXPECT_EQ(back.objects[0]->label,
              std::string(what) == "objects" ? "wing invEFA" : "Grand Mean");
    EXPECT_EQ(back.objects[0]->curves.items[0].pointCount(), 12);
  }
}

TEST(EfaCommand, RecordsTooLargeForMemoryAreRefusedWhenTheAnalysisIsMade) {
  TestContext t;
  DataSet& set = loadEmpty(t);
  addObject(t, set, "c", {circlePoints(0, 0, 1, 20)});
  EfaSettings settings;
  // A harmonic count this large makes the records too big, so creation returns nullptr instead of
  // an analysis.
  settings.nHarmonics = std::numeric_limits<int>::max();
  EXPECT_EQ(createEfaAnalysis(t.context, settings), nullptr);
  settings.nHarmonics = 8;
  EXPECT_NE(createEfaAnalysis(t.context, settings), nullptr);
}

}  // namespace
}  // namespace talvex
