/*
 * Exercises the pca command end to end: each test fills a data set in a TestContext, sends command
 * lines through dispatchCommand, and checks the stored PcaResults, the data set, the recorded
 * front-end output and errors, and files written to a scratch directory. A plain "pca" run must
 * come before shape, save or add requests, and "efa" before "pca efa". Answers queued on the front
 * end reply to the confirmation prompts that regrouping and adding ask. The helpers load six
 * landmark quadrilaterals or six grouped outline ellipses.
 */
#include "analysis/pca/pca_analysis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/efa/efa_analysis.h"
#include "core/context.h"
#include "data/data_set.h"
#include "shell/dispatcher.h"
#include "support/recording_front_end.h"
#include "support/test_files.h"

namespace talvex {
namespace {

using testing::ScratchDirectory;
using testing::TestContext;

// Six quadrilaterals, the first three in one group and the last three in another.
constexpr double kQuads[6][8] = {{0, 0, 4, 0, 4, 2, 0, 2},
                                 {0.2, 0.1, 4.1, -0.2, 4.3, 2.2, -0.1, 1.9},
                                 {-0.3, 0, 3.8, 0.1, 4, 2.4, 0.1, 2.1},
                                 {0, 0, 3, 0, 3.5, 3, 0.5, 3},
                                 {0.1, -0.2, 3.2, 0.1, 3.4, 3.1, 0.3, 2.8},
                                 {-0.2, 0.1, 2.9, -0.1, 3.7, 2.9, 0.6, 3.2}};

// Replaces any data set with the six kQuads objects, four landmarks each; object 2 is labelled
// "with, comma" so the scores file has to quote it.
void loadQuads(TestContext& t) {
  t.options().dataSet = std::make_unique<DataSet>();
  DataSet& set = *t.options().dataSet;
  for (int k = 0; k < 6; ++k) {
    DataObject* object =
        set.addObject(t.context, k == 1 ? "with, comma" : "q" + std::to_string(k + 1), false);
    // Landmark i reads the coordinate pair that starts at kQuads[k][2 * i]; the final false leaves
    // it present, while the missing-point case below passes true for landmark 3.
    for (int i = 0; i < 4; ++i) object->addPoint(t.ui(), "", &kQuads[k][2 * i], false);
  }
}

// Seventeen significant digits let the printed text read back to the same double, so scores sent
// on a command line name exactly the object's point.
std::string exact(double value) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.17g", value);
  return buffer;
}

TEST(PcaCommand, ShapeAtAnObjectsScoresIsThatObject) {
  TestContext t;
  loadQuads(t);
  dispatchCommand(t.context, "pca");
  const PcaResults* results = pcaResults(t.context);
  ASSERT_NE(results, nullptr);
  ASSERT_EQ(results->components(), 5);  // six objects span five dimensions
  std::string line = "pca shape";
  // Builds "pca shape 1=s1 ... 5=s5" from object 3's scores (row 2); with every component given,
  // the shape rebuilds that object, checked to 1e-12 against kQuads[2].
  for (int j = 0; j < results->components(); ++j) {
    line += " " + std::to_string(j + 1) + "=" + exact(results->pca.score(2, j));
  }
  dispatchCommand(t.context, line + " add");
  const DataSet& set = *t.options().dataSet;
  ASSERT_EQ(set.objectCount(), 7) << t.frontEnd.output;
  // objectAt counts from 1 here: the added shape is the seventh object.
  const DataObject& added = *set.objectAt(7);
  ASSERT_EQ(added.points.count(), 4);
  for (int i = 0; i < 4; ++i) {
    for (int c = 0; c < 2; ++c) {
      EXPECT_NEAR(
          added.points.items[static_cast<std::size_t>(i)].coords[static_cast<std::size_t>(c)],
          kQuads[2][2 * i + c], 1e-12);
    }
  }
  // The added object is not part of the analysis, whose results stay for the next shape.
  EXPECT_NE(pcaResults(t.context), nullptr);
  // Still 6 observations: the results were not recomputed to include the added object.
  EXPECT_EQ(pcaResults(t.context)->pca.observations, 6);
}

// A shape is shown and kept with the results; only "add" puts it into the data, in a group of
// its own, and every group there was keeps its members and label.
TEST(PcaCommand, ShapeLeavesTheDataAloneUnlessAdded) {
  // The dtaDir points at the scratch directory so that the saved shape file lands there.
  ScratchDirectory scratch;
  TestContext t;
  t.options().dtaDir = scratch.path();
  loadQuads(t);
  // The "y" replies to the prompt that "group 3" raises.
  t.frontEnd.answers = {"y"};
  dispatchCommand(t.context, "group 3");
  dispatchCommand(t.context, "label left right");
  dispatchCommand(t.context, "pca");
  t.frontEnd.clear();
  dispatchCommand(t.context, "pca shape 1=0.5");
  const DataSet& set = *t.options().dataSet;
  EXPECT_EQ(set.objectCount(), 6);
  EXPECT_TRUE(set.grouped);
  // Showing a shape must not touch the grouping, so nothing about becoming ungrouped may be
  // printed.
  EXPECT_EQ(t.frontEnd.output.find("ungrouped"), std::string::npos) << t.frontEnd.output;
  ASSERT_EQ(t.frontEnd.lines().size(), 5u) << t.frontEnd.output;  // heading and 4 landmarks

  // Saves the shape kept from the last request; its object is named after its component values,
  // PC1=0.5.
  dispatchCommand(t.context, "pca save shape shape.txt");
  EXPECT_NE(testing::readFile(scratch.file("shape.txt")).find("OBJ \"PC1=0.5\""),
            std::string::npos);
  EXPECT_EQ(set.objectCount(), 6);

  t.frontEnd.clear();
  t.frontEnd.answers = {"y"};
  // With no values given, "add" uses the kept shape; after a fresh run with none kept the same
  // line is refused (see FailedRequestsChangeNothing).
  dispatchCommand(t.context, "pca shape add");
  EXPECT_TRUE(t.frontEnd.errors.empty()) << t.frontEnd.output;
  ASSERT_EQ(set.objectCount(), 7);
  EXPECT_TRUE(set.grouped);
  EXPECT_EQ(set.groupLabels, (std::vector<std::string>{"left", "right", "PC1=0.5"}));
  std::vector<int> groups;
  for (const auto& object : set.objects) groups.push_back(object->group);
  // Earlier members keep groups 0 and 1; the added shape gets the new group 2.
  EXPECT_EQ(groups, (std::vector<int>{0, 0, 0, 1, 1, 1, 2}));
  EXPECT_EQ(pcaResults(t.context)->pca.observations, 6);
}

// Ellipses of growing eccentricity, three objects per group, as outline curves.
void loadEllipses(TestContext& t) {
  // Semi-axis b grows by 0.15 per object, and odd objects get 0.05 more, so no two ellipses share
  // a shape; the 0.1 * k phase moves each outline's starting point, and the cos(3u) term makes the
  // outline less symmetric.
  t.options().dataSet = std::make_unique<DataSet>();
  DataSet& set = *t.options().dataSet;
  for (int k = 0; k < 6; ++k) {
    DataObject* object = set.addObject(t.context, "e" + std::to_string(k + 1), false);
    object->addCurve(t.ui(), "", false);
    const double b = 1.0 + 0.15 * k + 0.05 * (k % 2);
    for (int i = 0; i < 60; ++i) {
      const double u = 2 * 3.14159265358979323846 * i / 60 + 0.1 * k;
      const double xy[2] = {2.0 * std::cos(u) + 0.2 * std::cos(3 * u), b * std::sin(u)};
      object->addCurvePoint(t.ui(), xy);
    }
  }
  t.frontEnd.answers = {"y"};
  // Three objects per group, confirmed by the queued "y".
  dispatchCommand(t.context, "group 3");
}

// "pca efa" runs on the coefficient table: its total variance is the sum of the table's column
// variances, its scores are saved, and shapes, which only landmarks have, are refused.
TEST(PcaCommand, ComponentsOfTheEfaCoefficients) {
  ScratchDirectory scratch;
  TestContext t;
  t.options().dtaDir = scratch.path();
  loadEllipses(t);
  // Before efa has run, the request is refused with a single error.
  dispatchCommand(t.context, "pca efa");
  EXPECT_EQ(t.frontEnd.errors, std::vector<std::string>{"No EFA coefficients: run efa first."});
  // Four harmonics give the 16 coefficient variables asserted below.
  dispatchCommand(t.context, "set efa nharmonics 4");
  dispatchCommand(t.context, "efa");
  t.frontEnd.clear();
  dispatchCommand(t.context, "pca efa");
  ASSERT_TRUE(t.frontEnd.errors.empty()) << t.frontEnd.output;
  const PcaResults* results = pcaResults(t.context);
  ASSERT_NE(results, nullptr);
  EXPECT_TRUE(results->fromEfa);
  EXPECT_EQ(results->pca.observations, 6);
  EXPECT_EQ(results->pca.variables, 16);
  const auto* efa = dynamic_cast<const mEFAClass*>(t.context.slot(AnalysisKind::kEfa).get());
  ASSERT_NE(efa, nullptr);
  const EfaCoefficientTable table = efa->coefficientTable();
  double total = 0.0;
  // Sums the column variances of the coefficient table with the n - 1 denominator, the same total
  // the PCA must report; the tolerance is relative to the total when it exceeds 1.
  for (int c = 0; c < table.cols(); ++c) {
    double mean = 0.0;
    for (int r = 0; r < table.rows(); ++r) mean += table.at(r, c) / table.rows();
    for (int r = 0; r < table.rows(); ++r) {
      total += (table.at(r, c) - mean) * (table.at(r, c) - mean) / (table.rows() - 1);
    }
  }
  EXPECT_NEAR(results->pca.totalVariance, total, 1e-12 * std::max(1.0, total));
  EXPECT_EQ(t.frontEnd.lines().at(0),
            " Principal components of the EFA coefficients of 6 objects (16 variables).");
  dispatchCommand(t.context, "pca save scores efa_scores.csv");
  // rfind at position 0 returning 0 checks that the file starts with this header.
  EXPECT_EQ(testing::readFile(scratch.file("efa_scores.csv")).rfind("object,group,PC1,", 0), 0u);
  t.frontEnd.clear();
  dispatchCommand(t.context, "pca shape 1=0.1");
  EXPECT_EQ(t.frontEnd.errors,
            std::vector<std::string>{"The components are of EFA coefficients: shapes come from "
                                     "landmark components (pca)."});
  // The refused shape request added nothing.
  EXPECT_EQ(t.options().dataSet->objectCount(), 6);
}

TEST(PcaCommand, ResultsLastUntilTheDataChange) {
  TestContext t;
  loadQuads(t);
  // A superimposition result is stored so that the test can see it dropped later.
  dispatchCommand(t.context, "super gpa");
  dispatchCommand(t.context, "pca");
  ASSERT_NE(pcaResults(t.context), nullptr);
  // A shape added to the data clears the other analyses (they no longer fit the data) but not
  // the components.
  t.frontEnd.answers = {"y"};
  // The "y" answers the prompt raised by adding; the add clears the superimposition slot but keeps
  // the PCA results.
  dispatchCommand(t.context, "pca shape 1=0.01 add");
  EXPECT_EQ(t.context.slot(AnalysisKind::kSuperimposition), nullptr);
  EXPECT_NE(pcaResults(t.context), nullptr);
  // Regrouping changes the data the components describe.
  t.frontEnd.answers = {"y"};
  // Regrouping changes the groups the results were computed for, so the results are dropped.
  dispatchCommand(t.context, "group 3");
  EXPECT_EQ(pcaResults(t.context), nullptr);
}

TEST(PcaCommand, ScoresFileKeepsLabelsGroupsAndEveryDigit) {
  ScratchDirectory scratch;
  TestContext t;
  t.options().dtaDir = scratch.path();
  loadQuads(t);
  t.frontEnd.answers = {"y"};
  dispatchCommand(t.context, "group 3");
  dispatchCommand(t.context, "pca");
  dispatchCommand(t.context, "pca save scores scores.csv");
  const PcaResults& results = *pcaResults(t.context);
  std::istringstream file(testing::readFile(scratch.file("scores.csv")));
  std::string row;
  ASSERT_TRUE(std::getline(file, row));
  EXPECT_EQ(row, "object,group,PC1,PC2,PC3,PC4,PC5");
  for (int i = 0; i < 6; ++i) {
    ASSERT_TRUE(std::getline(file, row)) << "row " << i;
    // The comma-holding label is quoted; groups are written as g<number>:<size>.
    std::string label = i == 1 ? "\"with, comma\"" : "q" + std::to_string(i + 1);
    std::string group = i < 3 ? "g1:3" : "g2:3";
    ASSERT_EQ(row.rfind(label + "," + group + ",", 0), 0u) << row;
    // Skips the label, the group and their two commas to reach the first score.
    const char* at = row.c_str() + label.size() + group.size() + 2;
    for (int j = 0; j < 5; ++j) {
      char* end = nullptr;
      // Exact equality: each written score must read back to the stored double.
      EXPECT_EQ(std::strtod(at, &end), results.pca.score(i, j)) << row;
      // Steps over the comma; after the last score, end points at the string's end.
      at = *end == ',' ? end + 1 : end;
    }
  }
  EXPECT_FALSE(std::getline(file, row));
}

TEST(PcaCommand, FailedRequestsChangeNothing) {
  ScratchDirectory scratch;
  TestContext t;
  t.options().dtaDir = scratch.path();
  loadQuads(t);
  dispatchCommand(t.context, "pca");
  struct Case {
    const char* line;
    const char* error;
  };
  // Each request must give exactly one error and leave six objects and the earlier results.
  const Case cases[] = {
      {"pca shape 6=1", "Component 6 is beyond the 5 computed."},
      {"pca shape 1=x", "Bad component value: 1=x"},
      {"pca shape 1=1 1=2", "Component 1 is given twice."},
      {"pca shape", "No component values. Example: pca shape 1=-0.05 2=0.02"},
      {"pca shape add", "No component values. Example: pca shape 1=-0.05 2=0.02"},
      {"pca save shape 1=1 add s.txt", "Unrecognized PCA request. See 'help pca'."},
      {"pca save scores", "No filename."},
      {"pca save scores nowhere/scores.csv", "Unable to open file."},
      {"pca frobnicate", "Unrecognized PCA request. See 'help pca'."},
  };
  for (const Case& c : cases) {
    t.frontEnd.clear();
    dispatchCommand(t.context, c.line);
    ASSERT_EQ(t.frontEnd.errors.size(), 1u) << c.line;
    EXPECT_EQ(t.frontEnd.errors[0], c.error) << c.line;
    EXPECT_EQ(t.options().dataSet->objectCount(), 6) << c.line;
    EXPECT_NE(pcaResults(t.context), nullptr) << c.line;
  }
  // The failed open into a nonexistent subdirectory must not create it.
  EXPECT_FALSE(std::filesystem::exists(scratch.file("nowhere")));
}

TEST(PcaCommand, RunRefusesObjectsThatDoNotMatch) {
  struct Case {
    const char* name;
    // Each case's lambda captures nothing, so it converts to this plain function pointer.
    void (*spoil)(TestContext&);
    const char* error;
  };
  const Case cases[] = {
      {"fewer points",
       [](TestContext& t) {
         DataObject* object = t.options().dataSet->addObject(t.context, "short", false);
         for (int i = 0; i < 3; ++i) object->addPoint(t.ui(), "", &kQuads[0][2 * i], false);
       },
       "Object 7 (short) has 3 landmarks, object 1 has 4."},
      {"missing point",
       [](TestContext& t) {
         DataObject* object = t.options().dataSet->addObject(t.context, "gap", false);
         // The i == 2 flag marks landmark 3 as missing.
         for (int i = 0; i < 4; ++i) object->addPoint(t.ui(), "", &kQuads[0][2 * i], i == 2);
       },
       "Object 7 (gap): landmark 3 is missing."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestContext t;
    loadQuads(t);
    c.spoil(t);
    dispatchCommand(t.context, "pca");
    ASSERT_EQ(t.frontEnd.errors.size(), 1u) << t.frontEnd.output;
    EXPECT_EQ(t.frontEnd.errors[0], c.error);
    // A refused run leaves no results, and the bad seventh object stays in the data.
    EXPECT_EQ(pcaResults(t.context), nullptr);
    EXPECT_EQ(t.options().dataSet->objectCount(), 7);
  }
}

TEST(PcaCommand, CommandsEmbeddedInADataFileWriteNoFiles) {
  ScratchDirectory scratch;
  TestContext t;
  t.options().dtaDir = scratch.path();
  loadQuads(t);
  dispatchCommand(t.context, "pca");
  // A nonzero embeddedDepth makes the dispatcher treat the commands as read from a data file,
  // where every file-writing command is refused and the scratch directory stays empty.
  t.context.embeddedDepth = 1;
  for (const char* line : {"pca save scores s.csv", "save pca scores s.csv", "plot data d.svg"}) {
    t.frontEnd.clear();
    dispatchCommand(t.context, line);
    ASSERT_EQ(t.frontEnd.errors.size(), 1u) << line;
    EXPECT_NE(t.frontEnd.errors[0].find("is refused in a data file"), std::string::npos) << line;
  }
  EXPECT_TRUE(std::filesystem::is_empty(scratch.path()));
}

}  // namespace
}  // namespace talvex
