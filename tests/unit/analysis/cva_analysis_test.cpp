#include "analysis/cva/cva_analysis.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/context.h"
#include "data/data_set.h"
#include "data/grouping.h"
#include "shell/dispatcher.h"
#include "support/recording_front_end.h"

namespace talvex {
namespace {

using testing::TestContext;

// Three groups of 9, 8 and 10 objects of 4 two-dimensional landmarks, normal deviates with the
// groups a little apart, so that the permutation P-values are neither all at their floor nor
// at 1.
void makeData(TestContext& t) {
  auto set = std::make_unique<DataSet>();
  set->setDimension(2);
  std::mt19937 stream(21);
  std::normal_distribution<double> normal;
  const std::vector<int> sizes = {9, 8, 10};
  for (std::size_t g = 0; g < sizes.size(); ++g) {
    for (int k = 0; k < sizes[g]; ++k) {
      DataObject* object = set->addObject(t.context, "o" + std::to_string(k), false);
      for (int p = 0; p < 4; ++p) {
        double c[2] = {normal(stream) + 0.4 * static_cast<double>(g) * (p % 2), normal(stream)};
        object->addPoint(t.ui(), "", c, false);
      }
    }
  }
  groupObjects(t.context, *set, {"9", "8"}, false);
  t.options().dataSet = std::move(set);
  t.frontEnd.clear();
}

TEST(CvaCommand, TheReportDoesNotDependOnTheThreads) {
  TestContext t;
  makeData(t);
  dispatchCommand(t.context, "set cva seed 11");
  dispatchCommand(t.context, "set cva permutations 300");
  std::vector<std::vector<std::string>> reports;
  for (int threads : {0, 1, 3}) {
    if (mCvaClass* cva = analysisIn<mCvaClass>(t.context)) cva->setThreads(threads);
    t.frontEnd.clear();
    dispatchCommand(t.context, "cva");
    ASSERT_TRUE(t.frontEnd.errors.empty()) << t.frontEnd.output;
    const CvaResults* results = cvaResults(t.context);
    ASSERT_NE(results, nullptr);
    reports.push_back(results->report);
    // Between the floor 1/301 and 1: the counts are compared, not just their bounds.
    bool between = false;
    for (double p : results->pMahalanobis) between = between || (p > 0.01 && p < 0.99);
    EXPECT_TRUE(between) << t.frontEnd.output;
  }
  EXPECT_EQ(reports[1], reports[0]);
  EXPECT_EQ(reports[2], reports[0]);
}

}  // namespace
}  // namespace talvex
