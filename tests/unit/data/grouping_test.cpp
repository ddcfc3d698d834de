/*
 * Unit tests for grouping a data set's objects, either by run sizes with groupObjects or by the
 * values of a user variable with groupByVariable, together with labelGroups, ungroupObjects and
 * the group listing they print. Each test builds a fresh TestContext and DataSet and clears the
 * recording front end just before the call under test, so the printed lines checked come from that
 * call alone. The tests compare per-object group numbers, stored labels, the description string
 * and the printed lines. Refused calls are checked for what they reset and what they keep. When an
 * analysis sits in a context slot, the answers queued on the front end decide whether a change
 * goes ahead and whether that analysis is dropped.
 */
#include "data/grouping.h"

#include <gtest/gtest.h>

#include <optional>

#include "data/data_set.h"
#include "support/fake_analysis.h"
#include "support/recording_front_end.h"

namespace talvex {
namespace {

using testing::FakeAnalysis;
using testing::TestContext;

// Adds n objects. With an empty prefix every label is empty, so listings show the objects by
// number; with a prefix such as "s" the labels are s1 to sn.
void addObjects(TestContext& t, DataSet& set, int n, const std::string& prefix = "") {
  for (int k = 1; k <= n; ++k) {
    set.addObject(t.context, prefix.empty() ? "" : prefix + std::to_string(k), false);
  }
}

// Collects each object's group number in data-set order, so one vector comparison checks the whole
// assignment.
std::vector<int> groupsOf(const DataSet& set) {
  std::vector<int> groups;
  for (const auto& o : set.objects) groups.push_back(o->group);
  return groups;
}

// Expands (group, count) pairs into a flat vector: {{0, 10}, {1, 5}} gives ten 0s followed by five
// 1s.
std::vector<int> runs(std::initializer_list<std::pair<int, int>> groupAndCount) {
  std::vector<int> groups;
  for (auto [g, n] : groupAndCount) groups.insert(groups.end(), static_cast<std::size_t>(n), g);
  return groups;
}

// Sizes fill groups from the first object onward, and any objects left over form one extra group.
// For example, 20 objects with sizes 10 and 5 give groups of 10, 5 and a remainder of 5. When the
// sizes use up every object (10 and 10), no empty group is added, and no sizes at all put all 7
// objects into a single group.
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
    // Clears the output of addObjects so that the front() check below sees the heading printed by
    // groupObjects.
    t.frontEnd.clear();
    EXPECT_TRUE(groupObjects(t.context, set, c.sizes, true));
    EXPECT_TRUE(set.grouped);
    EXPECT_TRUE(isGrouped(set));
    EXPECT_EQ(groupCount(set), static_cast<int>(c.labels.size()));
    EXPECT_EQ(groupsOf(set), c.groups);
    EXPECT_EQ(set.groupLabels, c.labels);
    EXPECT_EQ(set.groupingDescription, "Grouped by number.");
    // groupSpecCount counts the sizes given, not the groups made: the first case gives 2 sizes but
    // 3 groups.
    EXPECT_EQ(set.groupSpecCount, static_cast<int>(c.sizes.size()));
    EXPECT_TRUE(t.frontEnd.errors.empty());
    EXPECT_EQ(t.frontEnd.lines().front(), " Grouped by number.");
  }
}

// Each case is refused after a valid grouping by 4. The cases are a zero, a negative and a
// non-numeric size, an empty string, sizes summing past the 20 objects, and two INT_MAX values,
// which must still report too many objects rather than wrap the int sum.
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
    // A valid earlier grouping makes it visible that a refusal clears the flag and labels but
    // keeps the group numbers.
    ASSERT_TRUE(groupObjects(t.context, set, {"4"}, true));
    std::vector<int> before = groupsOf(set);
    t.frontEnd.clear();
    EXPECT_FALSE(groupObjects(t.context, set, c.sizes, true));
    EXPECT_EQ(t.frontEnd.errors, std::vector<std::string>{c.error});
    // The error is the only output: no listing follows a refused grouping.
    EXPECT_EQ(t.frontEnd.lines(), std::vector<std::string>{" ERROR: " + c.error});
    EXPECT_FALSE(set.grouped);
    EXPECT_TRUE(set.groupLabels.empty());
    EXPECT_EQ(set.groupingDescription, "Objects are ungrouped.");
    // The objects keep the group numbers of the earlier grouping.
    EXPECT_EQ(groupsOf(set), before);
    t.frontEnd.clear();
    // listGroups returns false for ungrouped data and prints only the description and an empty
    // line.
    EXPECT_FALSE(listGroups(t.context, set));
    EXPECT_EQ(t.frontEnd.lines(), (std::vector<std::string>{" Objects are ungrouped.", ""}));
  }
}

// Five objects with one size of 2 give g1 holding s1 and s2, and a remainder group g2 holding the
// other 3. An empty line precedes each group's line.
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
  // These three unlabelled objects make g1, listed by object number.
  addObjects(t, set, 3);
  // Labels of 9 characters make items of 11: the line " g2:30:" grows by 11 while it stays
  // below 70 characters, so 5 items fit on the first line and 6 on each later one; the 30th
  // is left for a line of its own.
  for (int k = 1; k <= 30; ++k) {
    // k % 10 cycles specimen1 to specimen9 and then specimen0, so every label is 9 characters
    // long.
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
  // The count is made of two heading lines, g1's line and its empty line, and the 6 wrapped lines
  // of g2 (5 + 6 + 6 + 6 + 6 + 1 = 30 items).
  EXPECT_EQ(lines.size(), 2u + 2u + 6u);
  for (const std::string& line : lines) EXPECT_LT(line.size(), 70u) << line;
}

TEST(Grouping, PausesWhenThePageIsFull) {
  TestContext t;
  DataSet set;
  addObjects(t, set, 12, "o");
  t.frontEnd.clear();
  t.frontEnd.answers = {""};
  // Eleven sizes of 1 on 12 objects give 11 single groups plus a remainder group holding o12.
  groupObjects(t.context, set, std::vector<std::string>(11, "1"), true);
  // Two heading lines, then a line and an empty line per group: the 23rd counted line is the
  // line of group 11, and the pause follows it.
  std::string output = t.frontEnd.output;
  std::size_t pause = output.find("Press <Enter>");
  ASSERT_NE(pause, std::string::npos);
  EXPECT_EQ(output.find("Press <Enter>", pause + 1), std::string::npos);
  EXPECT_LT(output.find(" g11:1: o11\n"), pause);
  EXPECT_GT(output.find(" g12:1: o12"), pause);
  // The single queued Enter has been consumed, which shows that exactly one pause prompt read from
  // the front end.
  EXPECT_TRUE(t.frontEnd.answers.empty());
}

// Labels replace the current ones from the first group onward. "*" keeps a group's label, and a
// shorter list leaves the later labels as they are.
TEST(Grouping, LabelsReplaceInOrderAndStarKeepsALabel) {
  TestContext t;
  DataSet set;
  addObjects(t, set, 6);
  groupObjects(t.context, set, {"2", "2"}, true);
  t.frontEnd.clear();
  EXPECT_TRUE(labelGroups(t.context, set, {"Males", "*", "Juveniles"}, true));
  EXPECT_EQ(set.groupLabels, (std::vector<std::string>{"Males", "g2:2", "Juveniles"}));
  // The listing shows the new label in place of "g1:2".
  EXPECT_EQ(t.frontEnd.lines()[2], " Males: 1, 2");
  EXPECT_TRUE(labelGroups(t.context, set, {"Females"}, true));
  EXPECT_EQ(set.groupLabels, (std::vector<std::string>{"Females", "g2:2", "Juveniles"}));

  t.frontEnd.clear();
  // Four labels for three groups are refused and leave every label unchanged.
  EXPECT_FALSE(labelGroups(t.context, set, {"a", "b", "c", "d"}, true));
  EXPECT_EQ(set.groupLabels, (std::vector<std::string>{"Females", "g2:2", "Juveniles"}));
  ungroupObjects(t.context, set, true);
  // After ungrouping, labelling is refused. The error list holds both refusals in order because
  // the front end was last cleared before the first one.
  EXPECT_FALSE(labelGroups(t.context, set, {"a"}, true));
  EXPECT_EQ(t.frontEnd.errors,
            (std::vector<std::string>{"More labels than groups.", "Data are not grouped."}));
}

// One size of 1 on 4 objects gives group 0 of one object and a remainder of 3.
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
  // Ungrouping clears only the flag and the description: group numbers and labels stay on the set.
  EXPECT_EQ(groupsOf(set), (std::vector<int>{0, 1, 1, 1}));
  EXPECT_EQ(set.groupLabels, (std::vector<std::string>{"g1:1", "g2:3"}));
}

// A 100-character label is stored whole, but the listing shows it as empty, while a 99-character
// one is shown in full.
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

  // Under kGroupLabelCapacity the 100-character label comes back empty but is returned in full
  // with capacity 101. Group indices past the end or below zero give an empty string.
  EXPECT_EQ(groupLabel(set, 0, kGroupLabelCapacity), "");
  EXPECT_EQ(groupLabel(set, 0, 101), longLabel);
  EXPECT_EQ(groupLabel(set, 1, kGroupLabelCapacity), std::string(99, 'y'));
  EXPECT_EQ(groupLabel(set, 2, kGroupLabelCapacity), "");
  EXPECT_EQ(groupLabel(set, -1, kGroupLabelCapacity), "");
}

// With an analysis in the kPtest slot, the two "n" answers decline the guard. Both calls still
// return true but change no labels or groups and keep the analysis.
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
  // A "y" lets the grouping go ahead and empties the analysis slot.
  groupObjects(t.context, set, {"1"}, true);
  EXPECT_TRUE(set.grouped);
  EXPECT_EQ(t.context.slot(AnalysisKind::kPtest), nullptr);
}

// Objects labelled by number with one variable each: a TEXT, an INT or a DBL value, or a
// missing one (nullopt).
DataSet withValues(TestContext& t, UserVariableType type,
                   const std::vector<std::optional<std::string>>& values) {
  DataSet set;
  // Missing entries are added with a placeholder value ("" or 0) and the missing flag set, so the
  // stored value never comes into play.
  set.setMissingValue("-999");
  int k = 0;
  for (const auto& value : values) {
    DataObject* o = set.addObject(t.context, "o" + std::to_string(++k), false);
    if (type == UserVariableType::kText) {
      o->addText(t.ui(), "v", value.value_or(""), !value);
    } else if (type == UserVariableType::kInt) {
      o->addIntOrChar(t.ui(), "v", value ? std::stoi(*value) : 0, false, !value);
    } else {
      o->addDouble(t.ui(), "v", value ? std::stod(*value) : 0.0, !value);
    }
  }
  return set;
}

// Object labels in their current order, which shows how groupByVariable reordered the objects.
std::vector<std::string> labelsOf(const DataSet& set) {
  std::vector<std::string> labels;
  for (const auto& o : set.objects) labels.push_back(o->label);
  return labels;
}

// Groups follow the order in which values first appear, and objects move into one run per group
// while keeping their relative order. Case-insensitive TEXT merges "Apis", "apis" and "APIS" under
// the first spelling. Case-sensitive, "apis" becomes a third group after Bombus. The last case is
// already one run and stays as it is.
TEST(GroupBy, ReordersStablyIntoRunsInOrderOfFirstAppearance) {
  struct Case {
    UserVariableType type;
    std::vector<std::optional<std::string>> values;
    bool caseSensitive;
    std::vector<std::string> order;
    std::vector<int> groups;
    std::vector<std::string> labels;
  };
  const Case cases[] = {
      {UserVariableType::kText,
       {"Apis", "Bombus", "apis", "Bombus", "Osmia", "APIS"},
       false,
       {"o1", "o3", "o6", "o2", "o4", "o5"},
       {0, 0, 0, 1, 1, 2},
       {"Apis", "Bombus", "Osmia"}},
      {UserVariableType::kText,
       {"Apis", "Bombus", "apis", "Bombus"},
       true,
       {"o1", "o2", "o4", "o3"},
       {0, 1, 1, 2},
       {"Apis", "Bombus", "apis"}},
      {UserVariableType::kInt,
       {"7", "3", "7", "-2"},
       false,
       {"o1", "o3", "o2", "o4"},
       {0, 0, 1, 2},
       {"7", "3", "-2"}},
      // Numbers compare as numbers: 0 and -0 are one value, labelled as the first spelled it.
      {UserVariableType::kDbl,
       {"0.5", "-0", "0.50", "0", "1e-3"},
       false,
       {"o1", "o3", "o2", "o4", "o5"},
       {0, 0, 1, 1, 2},
       {"0.5", "-0", "0.001"}},
      {UserVariableType::kText, {"x", "x"}, false, {"o1", "o2"}, {0, 0}, {"x"}},
  };
  for (const Case& c : cases) {
    TestContext t;
    DataSet set = withValues(t, c.type, c.values);
    // The file order is copied after this comment is added and compared afterwards, so reordering
    // the objects must leave it unchanged.
    set.addFileComment("kept at the end");
    std::vector<FileOrderCode> fileOrder = set.fileOrder;
    t.frontEnd.clear();
    ASSERT_TRUE(groupByVariable(t.context, set, "v", c.caseSensitive, true));
    EXPECT_EQ(labelsOf(set), c.order);
    EXPECT_EQ(groupsOf(set), c.groups);
    EXPECT_EQ(set.groupLabels, c.labels);
    EXPECT_EQ(groupCount(set), static_cast<int>(c.labels.size()));
    EXPECT_TRUE(isGrouped(set));
    EXPECT_EQ(set.groupingDescription, "Grouped by variable v.");
    EXPECT_EQ(set.groupVariable, "v");
    EXPECT_EQ(set.fileOrder, fileOrder);
    EXPECT_TRUE(t.frontEnd.errors.empty());
  }
}

TEST(GroupBy, TheReplySaysWhetherObjectsMovedAndListsTheSizes) {
  TestContext t;
  DataSet set = withValues(t, UserVariableType::kText, {"m", "f", "m"});
  // Asked for "V" with the case-insensitive flag, the call finds v and names it as stored. Each
  // size line uses the singular for a count of 1.
  ASSERT_TRUE(groupByVariable(t.context, set, "V", false, true));
  EXPECT_EQ(t.frontEnd.lines(),
            (std::vector<std::string>{
                " Grouped by variable v: 2 groups.",
                " Objects reordered into one run per group (their order within a group kept).",
                "   m: 2 objects", "   f: 1 object"}));
  t.frontEnd.clear();
  // The first call left o1, o3, o2 in group order, so the second call reports that no object
  // moved.
  ASSERT_TRUE(groupByVariable(t.context, set, "v", false, true));
  EXPECT_EQ(t.frontEnd.lines()[1], " The objects were in group order already: none moved.");
  EXPECT_EQ(labelsOf(set), (std::vector<std::string>{"o1", "o3", "o2"}));
}

TEST(GroupBy, RefusalsChangeNothing) {
  std::vector<std::optional<std::string>> manyDoubles;
  // k runs from 0 to kMaxDoubleGroups inclusive, giving one more distinct DBL value than a DBL
  // variable may group by.
  for (int k = 0; k <= kMaxDoubleGroups; ++k) manyDoubles.push_back(std::to_string(k) + ".5");
  struct Case {
    UserVariableType type;
    std::vector<std::optional<std::string>> values;
    std::string name;
    std::vector<std::string> lines;
  };
  // The first case counts the blank " " at o4 as no value, along with the two missing ones. The
  // message lists 1-based positions with their labels and a delete command that uses them.
  const Case cases[] = {
      {UserVariableType::kText,
       {"a", std::nullopt, "b", " ", std::nullopt},
       "v",
       {" ERROR: 3 objects have no value of v: 2 (o2), 4 (o4), 5 (o5).",
        " Delete them first: delete objects 2,4,5"}},
      {UserVariableType::kDbl,
       manyDoubles,
       "v",
       {" ERROR: v takes 51 different values: a DBL variable groups by at most 50."}},
      {UserVariableType::kInt,
       {"1", "2"},
       "species",
       {" ERROR: No user variable species. The objects have: v."}},
  };
  for (const Case& c : cases) {
    TestContext t;
    DataSet set = withValues(t, c.type, c.values);
    // A grouping by number beforehand lets each refusal be checked to keep the order, the group
    // numbers, the description and an empty groupVariable.
    ASSERT_TRUE(groupObjects(t.context, set, {"1"}, true));
    std::vector<std::string> order = labelsOf(set);
    std::vector<int> groups = groupsOf(set);
    t.frontEnd.clear();
    EXPECT_FALSE(groupByVariable(t.context, set, c.name, false, true));
    EXPECT_EQ(t.frontEnd.lines(), c.lines);
    EXPECT_EQ(labelsOf(set), order);
    EXPECT_EQ(groupsOf(set), groups);
    EXPECT_EQ(set.groupingDescription, "Grouped by number.");
    EXPECT_TRUE(set.groupVariable.empty());
  }
}

TEST(GroupBy, IntegersGroupByAnyNumberOfValuesAndTheGuardDecides) {
  std::vector<std::optional<std::string>> ids;
  // k from 200 down to 1 gives k % 100, so each of the 100 values 0 to 99 appears twice. This is
  // more than the DBL limit, yet it is accepted for INT.
  for (int k = 200; k > 0; --k) ids.push_back(std::to_string(k % 100));
  TestContext t;
  DataSet set = withValues(t, UserVariableType::kInt, ids);
  int destroyed = 0;
  t.context.slot(AnalysisKind::kPca) = std::make_unique<FakeAnalysis>(destroyed);
  // The "n" answer declines the guard: the call returns true but leaves the data ungrouped, the
  // order untouched and the analysis kept.
  t.frontEnd.answers = {"n"};
  EXPECT_TRUE(groupByVariable(t.context, set, "v", false, true));
  EXPECT_FALSE(set.grouped);
  EXPECT_EQ(labelsOf(set).front(), "o1");
  EXPECT_EQ(destroyed, 0);
  t.frontEnd.answers = {"y"};
  EXPECT_TRUE(groupByVariable(t.context, set, "v", false, true));
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(groupCount(set), 100);
  // Objects 1 and 101 hold 0 (200 % 100 and 100 % 100): the first group.
  EXPECT_EQ(set.groupLabels.front(), "0");
  EXPECT_EQ(labelsOf(set)[0], "o1");
  EXPECT_EQ(labelsOf(set)[1], "o101");
  // First appearances run 0, 99, 98, and so on down to 1, so the last group is labelled 1.
  EXPECT_EQ(set.groupLabels.back(), "1");

  // Grouping by size afterwards forgets the variable.
  groupObjects(t.context, set, {"100"}, true);
  EXPECT_TRUE(set.groupVariable.empty());
}

}  // namespace
}  // namespace talvex
