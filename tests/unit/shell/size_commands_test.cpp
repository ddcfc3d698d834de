// csize as the shell runs it, beside the superimposition that scales the objects in place.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "data/centroid_size.h"
#include "data/data_set.h"
#include "data/user_variables.h"
#include "shell/dispatcher.h"
#include "support/recording_front_end.h"

namespace talvex {
namespace {

using testing::TestContext;

// Five quadrilaterals of different sizes and placings, loaded as the context's data set.
DataSet& loadQuadrilaterals(TestContext& t) {
  const std::vector<std::vector<double>> shapes = {
      {0, 0, 10, 0, 10, 6, 0, 7},         {3, 1, 23, 2, 22, 14, 2, 13},
      {-5, -5, 0, -5, 0, -2, -5, -2.5},   {100, 50, 140, 52, 139, 75, 101, 74},
      {1, 1, 1.5, 1.1, 1.4, 1.4, 1, 1.3},
  };
  auto set = std::make_unique<DataSet>();
  set->setMissingValue("-999");
  for (std::size_t k = 0; k < shapes.size(); ++k) {
    DataObject* o = set->addObject(t.context, "q" + std::to_string(k + 1), false);
    for (std::size_t i = 0; i < shapes[k].size(); i += 2) {
      o->addPoint(t.ui(), "", &shapes[k][i], false);
    }
  }
  t.context.options.dataSet = std::move(set);
  return *t.context.options.dataSet;
}

std::vector<double> csizes(const DataSet& set) {
  std::vector<double> sizes;
  for (const auto& o : set.objects) {
    const UserVariable* v = findVariable(*o, kCentroidSizeName);
    sizes.push_back(v != nullptr && !v->missing ? v->dblValue : -1.0);
  }
  return sizes;
}

void expectSameSizes(const std::vector<double>& got, const std::vector<double>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t k = 0; k < want.size(); ++k) EXPECT_NEAR(got[k], want[k], 1e-12 * want[k]);
}

TEST(CsizeCommand, GivesTheSizeBeforeTheSuperimpositionsScalingWhileItsResultsLiveAndAfter) {
  TestContext t;
  DataSet& set = loadQuadrilaterals(t);
  dispatchCommand(t.context, "csize");
  std::vector<double> asRead = csizes(set);
  EXPECT_NEAR(asRead[0], std::sqrt((100 + 136 + 49 + 36 + 149 + 101) / 4.0), 1e-12);

  dispatchCommand(t.context, "super gpa");
  ASSERT_TRUE(t.frontEnd.errors.empty()) << t.frontEnd.errors.front();
  // The fit has scaled every object to unit size: the sizes below are not the coordinates'.
  EXPECT_NEAR(*objectCentroidSize(*set.objectAt(2)), 1.0, 1e-9);
  t.frontEnd.clear();
  dispatchCommand(t.context, "csize");
  expectSameSizes(csizes(set), asRead);
  EXPECT_NE(t.context.slot(AnalysisKind::kSuperimposition), nullptr);
  EXPECT_EQ(t.frontEnd.output.find("QUESTION"), std::string::npos);
  EXPECT_EQ(t.frontEnd.lines()[1],
            " Sizes are in the units of the file, before the superimposition's scaling.");

  // The results cleared, the data stay superimposed: the objects remember their factors,
  // through a removal of objects and a second fit on the fitted data.
  t.frontEnd.answers = {"y"};
  dispatchCommand(t.context, "delete objects 2");
  ASSERT_EQ(set.objectCount(), 4);
  EXPECT_EQ(t.context.slot(AnalysisKind::kSuperimposition), nullptr);
  asRead.erase(asRead.begin() + 1);
  dispatchCommand(t.context, "csize");
  expectSameSizes(csizes(set), asRead);
  dispatchCommand(t.context, "super gpa");
  t.frontEnd.answers = {"y"};
  dispatchCommand(t.context, "group 2");
  dispatchCommand(t.context, "csize");
  expectSameSizes(csizes(set), asRead);
  EXPECT_TRUE(t.frontEnd.errors.empty()) << t.frontEnd.errors.front();
}

// The published trilobite file, when this machine has it: SCALE= applied where given, as
// geomorph's reader does (not on specimen 23), missing landmarks left out (specimen 10 lacks
// four).
// The values are geomorph 4.0.7's gpagen Csize (readland.tps, specimens 1, 4, 23, 300) and, for
// specimen 10 that gpagen refuses, the same formula on its twelve present landmarks in R.
TEST(CsizeCommand, MatchesGeomorphOnThePublishedTrilobites) {
  std::string folder;
  for (const char* up : {"/../../../shared/realfiles/", "/../../../../shared/realfiles/"}) {
    std::string candidate = std::string(TALVEX_TEST_DATA_DIR) + up;
    if (std::filesystem::exists(candidate + "SOURCES.md")) folder = candidate;
  }
  if (folder.empty()) GTEST_SKIP() << "the published files are not on this machine";
  TestContext t;
  dispatchCommand(t.context, "import tps scale=apply " + folder + "ktch_trilobite_cephala.tps");
  dispatchCommand(t.context, "csize");
  ASSERT_TRUE(t.frontEnd.errors.empty()) << t.frontEnd.errors.front();
  const std::vector<double> sizes = csizes(*t.options().dataSet);
  const std::pair<int, double> expected[] = {
      {1, 0.010280188959600286}, {4, 3.0692653007819635},   {10, 0.029818122483599292},
      {23, 478.52788581231084},  {300, 512.61821807267052},
  };
  ASSERT_EQ(sizes.size(), 300u);
  for (auto [k, size] : expected) {
    EXPECT_NEAR(sizes[static_cast<std::size_t>(k - 1)], size, 1e-12 * size) << k;
  }
}

TEST(CsizeCommand, TakesNoParameters) {
  TestContext t;
  DataSet& set = loadQuadrilaterals(t);
  dispatchCommand(t.context, "csize all");
  EXPECT_EQ(t.frontEnd.errors, std::vector<std::string>{"Syntax: csize (it takes no parameters)."});
  EXPECT_TRUE(set.objectAt(1)->userVariables.empty());
}

}  // namespace
}  // namespace talvex
