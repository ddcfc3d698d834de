/*
 * Runs the model command end to end through dispatchCommand on a generated 2-D data set. Each
 * object has four landmarks and a three-point curve, and the curves are taken as semilandmarks.
 * The test checks the summary line of the fit. It then saves the fitted shapes, reopens the file
 * as the current data set, and checks that the curve points come back as ordinary labelled points
 * after the landmarks.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "analysis/model/model_analysis.h"
#include "core/context.h"
#include "data/data_set.h"
#include "shell/dispatcher.h"
#include "support/recording_front_end.h"
#include "support/test_files.h"

namespace talvex {
namespace {

using testing::TestContext;

// With the curves taken as semilandmarks the model fits them too: the table says how many of
// each, and the fitted shapes saved hold every point the model fitted.
TEST(ModelCommand, SemilandmarksAreFittedNamedAndSaved) {
  // Data and working directories both point at the scratch directory, and askToReplace is off so
  // that saving a file never prompts.
  testing::ScratchDirectory scratch;
  TestContext t;
  t.options().dtaDir = scratch.path();
  t.options().wrkDir = scratch.path();
  t.options().askToReplace = false;
  auto set = std::make_unique<DataSet>();
  set->setDimension(2);
  // A fixed seed makes the generated coordinates the same on every run.
  std::mt19937 stream(3);
  std::normal_distribution<double> normal;
  for (int k = 0; k < 12; ++k) {
    DataObject* object = set->addObject(t.context, "s" + std::to_string(k), false);
    ASSERT_TRUE(object->addDouble(t.ui(), "size", 1.0 + k, false));
    for (int p = 0; p < 4; ++p) {
      // Landmarks sit near the corners (p % 2, p / 2) of a unit square, shifted right by 0.05 per
      // object. For example, object 3, point 1 lands near (1.15, 0).
      double c[2] = {static_cast<double>(p % 2) + 0.05 * k + 0.1 * normal(stream),
                     static_cast<double>(p / 2) + 0.1 * normal(stream)};
      ASSERT_TRUE(object->addPoint(t.ui(), "", c, false));
    }
    ASSERT_TRUE(object->addCurve(t.ui(), "edge", false));
    for (int p = 0; p < 3; ++p) {
      // Curve points run along y = 1.5 with a slope that grows with k, so the curve varies across
      // objects.
      double c[2] = {0.5 + 0.2 * p + 0.1 * normal(stream), 1.5 + 0.02 * k * p};
      ASSERT_TRUE(object->addCurvePoint(t.ui(), c));
    }
  }
  // Set before ownership moves into the options, while the pointer is still held here.
  set->curvesAsSemilandmarks = true;
  t.options().dataSet = std::move(set);
  dispatchCommand(t.context, "set model permutations 0");
  // Clearing after the setting command leaves only the model command's reply for the check below.
  t.frontEnd.clear();
  dispatchCommand(t.context, "model shape ~ size");
  ASSERT_TRUE(t.frontEnd.errors.empty()) << t.frontEnd.output;
  EXPECT_NE(t.frontEnd.output.find(" 12 objects, 4 landmarks and 3 semilandmarks in 2 dimensions"),
            std::string::npos)
      << t.frontEnd.output;

  dispatchCommand(t.context, "model save fitted fitted.txt");
  ASSERT_TRUE(t.frontEnd.errors.empty()) << t.frontEnd.output;
  // Opening the saved file replaces options().dataSet, so the reference below sees the fitted
  // shapes.
  dispatchCommand(t.context, "open fitted.txt");
  ASSERT_TRUE(t.frontEnd.errors.empty()) << t.frontEnd.output;
  const DataSet& saved = *t.options().dataSet;
  ASSERT_GE(saved.objectCount(), 12);
  // 4 landmarks plus 3 curve points give 7. Because pointAt(7) is valid with a count of 7, points
  // are numbered from 1, and the last one is named after curve "edge" and its third point.
  EXPECT_EQ(saved.objectAt(1)->points.count(), 7);
  EXPECT_EQ(saved.objectAt(1)->pointAt(7)->label, "edge.3");
}

}  // namespace
}  // namespace talvex
