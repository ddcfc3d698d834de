#include "data/grouping.h"

#include <gtest/gtest.h>

#include "data/data_set.h"
#include "support/fake_analysis.h"
#include "support/recording_front_end.h"

namespace talvex {
namespace {

using testing::FakeAnalysis;
using testing::TestContext;

void addObjects(TestContext& t, DataSet& set, int n, const std::string& prefix = "") {
  for (int k = 1; k <= n; ++k) {
    set.addObject(t.context, prefix.empty() ? "" : prefix + std::to_string(k), false);
  }
}

std::vector<int> groupsOf(const DataSet& set) {
  std::vector<int> groups;
  for (const auto& o : set.objects) groups.push_back(o->group);
  return groups;
}

std::vector<int> runs(std::initializer_list<std::pair<int, int>> groupAndCount) {
  std::vector<int> groups;
  for (auto [g, n] : groupAndCount) groups.insert(groups.end(), static_cast<std::size_t>(n), g);
  return groups;
}

TEST(Grouping, DealsObjectsOutInRunsWithARemainderGroup) {
  struct Case {
    int objects;
    std::vector<std::string> sizes;
    std::vector<int> groups;
    std::vector<std::string> labels;
  };
  const Case cases[] = {
      {20, {"10", "5"}, runs({{0, 10}, {1, 5}, {2, 5}}), {"g1:10", "g2:5", "g3:5"}},
      {20, {"10", "10"}, runs({{0, 10}, {1, 10}}), {"g1:10", "g2:10"}},
      {7, {}, runs({{0, 7}}), {"g1:7"}},
      {3, {"1", "1", "1"}, {0, 1, 2}, {"g1:1", "g2:1", "g3:1"}},
  };
  for (const Case& c : cases) {
    TestContext t;
    DataSet set;
    addObjects(t, set, c.objects);
    t.frontEnd.clear();
    EXPECT_TRUE(groupObjects(t.context, set, c.sizes, true));
    EXPECT_TRUE(set.grouped);
    EXPECT_TRUE(isGrouped(set));
    EXPECT_EQ(groupCount(set), static_cast<int>(c.labels.size()));
    EXPECT_EQ(groupsOf(set), c.groups);
    EXPECT_EQ(set.groupLabels, c.labels);
    EXPECT_EQ(set.groupingDescription, "Grouped by number.");
    EXPECT_EQ(set.groupSpecCount, static_cast<int>(c.sizes.size()));
    EXPECT_TRUE(t.frontEnd.errors.empty());
    EXPECT_EQ(t.frontEnd.lines().front(), " Grouped by number.");
  }
}

TEST(Grouping, RefusedSizesLeaveTheDataUngroupedWithoutAListing) {
  struct Case {
    std::vector<std::string> sizes;
    std::string error;
  };
  const Case cases[] = {
      {{"0", "5"}, "Invalid group size: 0"},
      {{"-3"}, "Invalid group size: -3"},
      {{"3x"}, "Invalid group size: 3x"},
      {{"5", ""}, "Invalid group size: "},
      {{"15", "10"}, "Too many group objects."},
      {{"2147483647", "2147483647"}, "Too many group objects."},
  };
  for (const Case& c : cases) {
    TestContext t;
    DataSet set;
    addObjects(t, set, 20);
    ASSERT_TRUE(groupObjects(t.context, set, {"4"}, true));
    std::vector<int> before = groupsOf(set);
    t.frontEnd.clear();
    EXPECT_FALSE(groupObjects(t.context, set, c.sizes, true));
    EXPECT_EQ(t.frontEnd.errors, std::vector<std::string>{c.error});
    EXPECT_EQ(t.frontEnd.lines(), std::vector<std::string>{" ERROR: " + c.error});
    EXPECT_FALSE(set.grouped);
    EXPECT_TRUE(set.groupLabels.empty());
    EXPECT_EQ(set.groupingDescription, "Objects are ungrouped.");
    // The objects keep the group numbers of the earlier grouping.
    EXPECT_EQ(groupsOf(set), before);
    t.frontEnd.clear();
    EXPECT_FALSE(listGroups(t.context, set));
    EXPECT_EQ(t.frontEnd.lines(), (std::vector<std::string>{" Objects are ungrouped.", ""}));
  }
}

TEST(Grouping, ListingShowsLabelsAndMembersLikeTheFiveObjectExample) {
  TestContext t;
  DataSet set;
  addObjects(t, set, 5, "s");
  t.frontEnd.clear();
  groupObjects(t.context, set, {"2"}, true);
  EXPECT_EQ(t.frontEnd.lines(),
            (std::vector<std::string>{" Grouped by number.", "", " g1:2: s1, s2", "",
                                      " g2:3: s3, s4, s5"}));
}

TEST(Grouping, ListingNumbersUnlabelledObjectsAndWrapsLongLines) {
  TestContext t;
  DataSet set;
  addObjects(t, set, 3);
  // Labels of 9 characters make items of 11: the line " g2:30:" grows by 11 while it stays
  // below 70 characters, so 5 items fit on the first line and 6 on each later one; the 30th
  // is left for a line of its own.
  for (int k = 1; k <= 30; ++k) {
    std::string label = "specimen" + std::to_string(k % 10);
    set.addObject(t.context, label, false);
  }
  t.frontEnd.clear();
  groupObjects(t.context, set, {"3"}, true);
  std::vector<std::string> lines = t.frontEnd.lines();
  ASSERT_GE(lines.size(), 6u);
  EXPECT_EQ(lines[2], " g1:3: 1, 2, 3");
  EXPECT_EQ(lines[4], " g2:30: specimen1, specimen2, specimen3, specimen4, specimen5,");
  EXPECT_EQ(lines[5], "   specimen6, specimen7, specimen8, specimen9, specimen0, specimen1,");
  EXPECT_EQ(lines.back(), "   specimen0");
  EXPECT_EQ(lines.size(), 2u + 2u + 6u);
  for (const std::string& line : lines) EXPECT_LT(line.size(), 70u) << line;
}

TEST(Grouping, PausesWhenThePageIsFull) {
  TestContext t;
  DataSet set;
  addObjects(t, set, 12, "o");
  t.frontEnd.clear();
  t.frontEnd.answers = {""};
  groupObjects(t.context, set, std::vector<std::string>(11, "1"), true);
  // Two heading lines, then a line and an empty line per group: the 23rd counted line is the
  // line of group 11, and the pause follows it.
  std::string output = t.frontEnd.output;
  std::size_t pause = output.find("Press <Enter>");
  ASSERT_NE(pause, std::string::npos);
  EXPECT_EQ(output.find("Press <Enter>", pause + 1), std::string::npos);
  EXPECT_LT(output.find(" g11:1: o11\n"), pause);
  EXPECT_GT(output.find(" g12:1: o12"), pause);
  EXPECT_TRUE(t.frontEnd.answers.empty());
}

TEST(Grouping, LabelsReplaceInOrderAndStarKeepsALabel) {
  TestContext t;
  DataSet set;
  addObjects(t, set, 6);
  groupObjects(t.context, set, {"2", "2"}, true);
  t.frontEnd.clear();
  EXPECT_TRUE(labelGroups(t.context, set, {"Males", "*", "Juveniles"}, true));
  EXPECT_EQ(set.groupLabels, (std::vector<std::string>{"Males", "g2:2", "Juveniles"}));
  EXPECT_EQ(t.frontEnd.lines()[2], " Males: 1, 2");
  EXPECT_TRUE(labelGroups(t.context, set, {"Females"}, true));
  EXPECT_EQ(set.groupLabels, (std::vector<std::string>{"Females", "g2:2", "Juveniles"}));

  t.frontEnd.clear();
  EXPECT_FALSE(labelGroups(t.context, set, {"a", "b", "c", "d"}, true));
  EXPECT_EQ(set.groupLabels, (std::vector<std::string>{"Females", "g2:2", "Juveniles"}));
  ungroupObjects(t.context, set, true);
  EXPECT_FALSE(labelGroups(t.context, set, {"a"}, true));
  EXPECT_EQ(t.frontEnd.errors,
            (std::vector<std::string>{"More labels than groups.", "Data are not grouped."}));
}

TEST(Grouping, UngroupKeepsLabelsAndGroupNumbers) {
  TestContext t;
  DataSet set;
  addObjects(t, set, 4);
  groupObjects(t.context, set, {"1"}, true);
  t.frontEnd.clear();
  ungroupObjects(t.context, set, true);
  EXPECT_EQ(t.frontEnd.lines(), std::vector<std::string>{" Objects have been ungrouped."});
  EXPECT_FALSE(isGrouped(set));
  EXPECT_EQ(set.groupingDescription, "Objects are ungrouped.");
  EXPECT_EQ(groupsOf(set), (std::vector<int>{0, 1, 1, 1}));
  EXPECT_EQ(set.groupLabels, (std::vector<std::string>{"g1:1", "g2:3"}));
}

TEST(Grouping, LongLabelsAreStoredButShownEmpty) {
  TestContext t;
  DataSet set;
  addObjects(t, set, 2);
  groupObjects(t.context, set, {"1"}, true);
  std::string longLabel(100, 'x');
  labelGroups(t.context, set, {longLabel, std::string(99, 'y')}, true);
  EXPECT_EQ(set.groupLabels[0], longLabel);
  t.frontEnd.clear();
  listGroups(t.context, set);
  std::vector<std::string> lines = t.frontEnd.lines();
  EXPECT_EQ(lines[2], " : 1");
  // A label too long for any item to follow it takes a line of its own.
  EXPECT_EQ(lines[4], " " + std::string(99, 'y') + ":");
  EXPECT_EQ(lines[5], "   2");

  EXPECT_EQ(groupLabel(set, 0, kGroupLabelCapacity), "");
  EXPECT_EQ(groupLabel(set, 0, 101), longLabel);
  EXPECT_EQ(groupLabel(set, 1, kGroupLabelCapacity), std::string(99, 'y'));
  EXPECT_EQ(groupLabel(set, 2, kGroupLabelCapacity), "");
  EXPECT_EQ(groupLabel(set, -1, kGroupLabelCapacity), "");
}

TEST(Grouping, RefusedGuardChangesNothing) {
  TestContext t;
  DataSet set;
  addObjects(t, set, 4);
  groupObjects(t.context, set, {"2"}, true);
  t.context.slot(AnalysisKind::kPtest) = std::make_unique<FakeAnalysis>();
  t.frontEnd.clear();
  t.frontEnd.answers = {"n", "n"};
  EXPECT_TRUE(groupObjects(t.context, set, {"1"}, true));
  EXPECT_TRUE(labelGroups(t.context, set, {"A"}, true));
  EXPECT_EQ(set.groupLabels, (std::vector<std::string>{"g1:2", "g2:2"}));
  EXPECT_EQ(groupsOf(set), (std::vector<int>{0, 0, 1, 1}));
  EXPECT_NE(t.context.slot(AnalysisKind::kPtest), nullptr);

  // Ungrouping goes ahead whatever the answer.
  t.frontEnd.answers = {"n"};
  ungroupObjects(t.context, set, true);
  EXPECT_FALSE(set.grouped);
  t.frontEnd.answers = {"y"};
  groupObjects(t.context, set, {"1"}, true);
  EXPECT_TRUE(set.grouped);
  EXPECT_EQ(t.context.slot(AnalysisKind::kPtest), nullptr);
}

}  // namespace
}  // namespace talvex
