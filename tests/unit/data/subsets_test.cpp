/*
 * Tests the subset tools: finding empty objects, selecting objects by a user variable's value,
 * deleting objects, the complement of a number list, and readable object lists. Deletion must keep
 * groups, group labels and file order in step. addSpecimens fills a set from kBeetles, whose rows
 * differ in letter case, signed zero, missing values and large numbers so each matching rule
 * shows. Deletion tests put a FakeAnalysis into a context slot and count its destructions, to see
 * whether stored results survive. Object numbers passed and returned are 1-based.
 */
#include "data/subsets.h"

#include <gtest/gtest.h>

#include <optional>

#include "data/data_set.h"
#include "data/grouping.h"
#include "support/fake_analysis.h"
#include "support/recording_front_end.h"

namespace talvex {
namespace {

using testing::FakeAnalysis;
using testing::TestContext;

// One specimen: its label, a TEXT species (none: missing), a CHAR sex, an INT count and a DBL
// length (none: missing).
struct Specimen {
  std::string label;
  std::optional<std::string> species;
  char sex;
  int count;
  std::optional<double> length;
};

void addSpecimens(TestContext& t, DataSet& set, const std::vector<Specimen>& specimens) {
  // The missing value is set before any object is added; the where tests type -999 to show it
  // never matches.
  set.setMissingValue("-999");
  for (const Specimen& s : specimens) {
    DataObject* o = set.addObject(t.context, s.label, false);
    o->addText(t.ui(), "species", s.species.value_or(""), !s.species);
    // Sex passes true and count false in the same call, giving the CHAR and INT kinds described
    // above.
    o->addIntOrChar(t.ui(), "sex", s.sex, true, false);
    o->addIntOrChar(t.ui(), "count", s.count, false, false);
    o->addDouble(t.ui(), "length", s.length.value_or(0.0), !s.length);
    const double xy[] = {1.0, 2.0};
    // Each specimen gets one real landmark, so none of them counts as empty.
    o->addPoint(t.ui(), "1", xy, false);
  }
}

// Rows are built to separate matching rules: b1 and b3 differ only in letter case, and b2 and b7
// share a species. b5 has length -0.0 and b6 has 0.0. b6's species is an empty text rather than
// missing, and b4 lacks both species and length.
const std::vector<Specimen> kBeetles = {
    {"b1", "Carabus nemoralis", 'm', 3, 11.5}, {"b2", "Abax ater", 'f', 12, 14.0},
    {"b3", "carabus NEMORALIS", 'F', 3, 11.5}, {"b4", std::nullopt, 'm', 7, std::nullopt},
    {"b5", "Lake Pond, upper", 'm', 0, -0.0},  {"b6", "", 'f', 3, 0.0},
    {"b7", "Abax ater", 'M', 12, 1e300},
};

std::vector<std::string> labelsOf(const DataSet& set) {
  std::vector<std::string> labels;
  for (const auto& o : set.objects) labels.push_back(o->label);
  return labels;
}

std::vector<int> groupsOf(const DataSet& set) {
  std::vector<int> groups;
  for (const auto& o : set.objects) groups.push_back(o->group);
  return groups;
}

TEST(Subsets, EmptyObjectsHaveNoCoordinateAnywhere) {
  TestContext t;
  DataSet set;
  set.setMissingValue("-999");
  const double xy[] = {1.0, 2.0};
  set.addObject(t.context, "nothing", false);
  set.addObject(t.context, "MISSING object", true);
  set.addObject(t.context, "missing points", false)->addPoint(t.ui(), "1", nullptr, true);
  set.addObject(t.context, "landmark", false)->addPoint(t.ui(), "1", xy, false);
  set.addObject(t.context, "secondary", false)->addSecondaryPoint(t.ui(), "s", xy, false);
  DataObject* curve = set.addObject(t.context, "curve point", false);
  curve->addCurve(t.ui(), "c", false);
  curve->addCurvePoint(t.ui(), xy);
  DataObject* emptyCurve = set.addObject(t.context, "empty curves", false);
  emptyCurve->addCurve(t.ui(), "c", false);
  emptyCurve->addSecondaryCurve(t.ui(), "c2", true);
  // Objects 1, 2, 3 and 7 have no coordinate: one has no points, one is a missing object, one has
  // only a missing point, and one has curves without curve points. A landmark, a secondary point
  // or a single curve point each make an object non-empty.
  EXPECT_EQ(emptyObjects(set), (std::vector<int>{1, 2, 3, 7}));
}

TEST(Subsets, WhereMatchesNumbersAsNumbersAndTextsPerCase) {
  struct Case {
    std::string variable;
    std::vector<std::string> values;
    bool caseSensitive;
    std::vector<int> matched;
  };
  // Numbers compare by value: "3.0" matches count 3, and "0" matches both -0.0 and 0.0. Texts must
  // match whole, so "Abax" finds nothing. The case flag applies to CHAR values too: b3's 'F'
  // matches "f" only when it is off.
  const Case cases[] = {
      {"species", {"carabus nemoralis"}, false, {1, 3}},
      {"species", {"Carabus nemoralis"}, true, {1}},
      {"species", {"Abax ater", "Lake Pond, upper"}, false, {2, 5, 7}},
      {"species", {"Abax"}, false, {}},
      {"sex", {"f"}, false, {2, 3, 6}},
      {"sex", {"f"}, true, {2, 6}},
      {"count", {"3"}, false, {1, 3, 6}},
      {"count", {"3.0", "12"}, false, {1, 2, 3, 6, 7}},
      {"length", {"11.50"}, false, {1, 3}},
      {"length", {"0"}, false, {5, 6}},
      {"length", {"1e300"}, false, {7}},
      // A missing value never matches, not even when typed as the missing value itself.
      {"length", {"-999"}, false, {}},
      {"species", {"-999"}, false, {}},
      // The variable's name is found whatever its letter case.
      {"SEX", {"m"}, false, {1, 4, 5, 7}},
  };
  for (const Case& c : cases) {
    TestContext t;
    DataSet set;
    addSpecimens(t, set, kBeetles);
    // matched starts with a stray entry, so the test proves the result replaces the vector rather
    // than being appended to it.
    std::vector<int> matched{99};
    EXPECT_TRUE(objectsWhere(t.ui(), set, c.variable, c.values, c.caseSensitive, matched))
        << c.variable;
    EXPECT_EQ(matched, c.matched) << c.variable << "=" << c.values.front();
    EXPECT_TRUE(t.frontEnd.errors.empty());
  }
}

TEST(Subsets, WhereRefusesUnknownVariablesAndWordsForNumbers) {
  struct Case {
    std::string variable;
    std::string value;
    std::string error;
  };
  // Refusals empty the result and report one error. The unknown-variable message lists the
  // variables in the order they were added, and an empty string is not taken as a number.
  const Case cases[] = {
      {"habitat", "wood",
       "No user variable habitat. The objects have: species, sex, count, length."},
      {"count", "many", "count holds numbers: \"many\" is not a number."},
      {"length", "", "length holds numbers: \"\" is not a number."},
  };
  for (const Case& c : cases) {
    TestContext t;
    DataSet set;
    addSpecimens(t, set, kBeetles);
    std::vector<int> matched{99};
    EXPECT_FALSE(objectsWhere(t.ui(), set, c.variable, {c.value}, false, matched));
    EXPECT_TRUE(matched.empty());
    EXPECT_EQ(t.frontEnd.errors, std::vector<std::string>{c.error});
  }
}

TEST(Subsets, DeletingShrinksGroupsDropsEmptiedOnesAndRenewsDefaultLabels) {
  TestContext t;
  DataSet set;
  addSpecimens(t, set, kBeetles);
  set.addFileComment("after the last object");
  ASSERT_TRUE(groupObjects(t.context, set, {"2", "1", "2"}, true));
  ASSERT_TRUE(labelGroups(t.context, set, {"*", "*", "Lake"}, true));
  // Groups: g1:2 = b1 b2, g2:1 = b3, Lake = b4 b5, g4:2 = b6 b7.
  t.frontEnd.clear();
  // Deleting b2, b3 and b5 takes one object from g1, empties g2 and takes one from Lake. g2 is
  // dropped and later groups shift down to 0, 1, 2. Default labels are rebuilt from the new index
  // and size (g1:2 becomes g1:1, g4:2 becomes g3:2), while the set label Lake stays.
  ASSERT_TRUE(deleteObjects(t.context, set, {2, 3, 5}, true));
  EXPECT_EQ(labelsOf(set), (std::vector<std::string>{"b1", "b4", "b6", "b7"}));
  EXPECT_EQ(groupsOf(set), (std::vector<int>{0, 1, 2, 2}));
  EXPECT_EQ(set.groupLabels, (std::vector<std::string>{"g1:1", "Lake", "g3:2"}));
  EXPECT_EQ(set.groupCount, 3);
  EXPECT_TRUE(set.grouped);
  using Code = FileOrderCode;
  // The deleted objects' entries leave the file order; the missing value before the objects and
  // the comment after them keep their places.
  EXPECT_EQ(set.fileOrder, (std::vector<Code>{Code::kMissingValue, Code::kObject, Code::kObject,
                                              Code::kObject, Code::kObject, Code::kFileComment}));
  EXPECT_EQ(t.frontEnd.lines(),
            (std::vector<std::string>{" Deleted 3 objects: 2 (b2), 3 (b3), 5 (b5).",
                                      " 4 objects remain."}));
}

TEST(Subsets, RefusedDeletionsChangeNothing) {
  struct Case {
    std::vector<int> numbers;
    std::string error;
  };
  // Deleting every object is refused, and numbers must lie in 1..7, so 8 and 0 are refused. Even a
  // list that also holds a valid number, 2, deletes nothing.
  const Case cases[] = {
      {{1, 2, 3, 4, 5, 6, 7},
       "Refused: that would delete all 7 objects (close drops the data set)."},
      {{2, 8}, "No object 8: the data hold 7 objects."},
      {{0}, "No object 0: the data hold 7 objects."},
  };
  for (const Case& c : cases) {
    TestContext t;
    DataSet set;
    addSpecimens(t, set, kBeetles);
    // {"3"} puts three objects in the first group and the remaining four in a second, giving g1:3
    // and g2:4 to compare against after each refusal.
    groupObjects(t.context, set, {"3"}, true);
    int destroyed = 0;
    t.context.slot(AnalysisKind::kPca) = std::make_unique<FakeAnalysis>(destroyed);
    t.frontEnd.clear();
    EXPECT_FALSE(deleteObjects(t.context, set, c.numbers, true));
    EXPECT_EQ(t.frontEnd.errors, std::vector<std::string>{c.error});
    EXPECT_EQ(labelsOf(set), (std::vector<std::string>{"b1", "b2", "b3", "b4", "b5", "b6", "b7"}));
    EXPECT_EQ(groupsOf(set), (std::vector<int>{0, 0, 0, 1, 1, 1, 1}));
    EXPECT_EQ(set.groupLabels, (std::vector<std::string>{"g1:3", "g2:4"}));
    // Eight entries: the missing value and one for each of the seven objects.
    EXPECT_EQ(set.fileOrder.size(), 8u);
    EXPECT_EQ(destroyed, 0) << "results survive a refusal";
  }
}

TEST(Subsets, TheResultsGuardDecides) {
  for (bool answerYes : {false, true}) {
    TestContext t;
    DataSet set;
    addSpecimens(t, set, kBeetles);
    int destroyed = 0;
    // A stored superimposition result makes the deletion ask first; the queued answer is consumed
    // either way.
    t.context.slot(AnalysisKind::kSuperimposition) = std::make_unique<FakeAnalysis>(destroyed);
    t.frontEnd.answers = {answerYes ? "y" : "n"};
    // Declining still returns true: nothing is deleted and the result survives. Answering y
    // deletes object 1 and destroys the result once.
    EXPECT_TRUE(deleteObjects(t.context, set, {1}, true));
    EXPECT_EQ(set.objectCount(), answerYes ? 6 : 7);
    EXPECT_EQ(destroyed, answerYes ? 1 : 0);
    EXPECT_TRUE(t.frontEnd.answers.empty());
  }
}

TEST(Subsets, OtherObjectsAndListsOfObjects) {
  TestContext t;
  DataSet set;
  addSpecimens(t, set, kBeetles);
  // Returns the numbers 1..count that are not in the list, in ascending order; an empty list gives
  // all of them.
  EXPECT_EQ(otherObjects(set, {2, 3, 7}), (std::vector<int>{1, 4, 5, 6}));
  EXPECT_EQ(otherObjects(set, {}), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
  set.objectAt(2)->setLabel("");
  // An object with an empty label is shown by its number alone.
  EXPECT_EQ(objectList(set, {1, 2}), "1 (b1), 2");
  std::vector<int> many;
  for (int k = 1; k <= 12; ++k) many.push_back(k);
  // Only the first ten numbers are written and the rest are counted as "and 2 more". Numbers past
  // the seventh object, here 8 to 10, appear without a label.
  EXPECT_EQ(objectList(set, many),
            "1 (b1), 2, 3 (b3), 4 (b4), 5 (b5), 6 (b6), 7 (b7), 8, 9, 10 and 2 more");
}

}  // namespace
}  // namespace talvex
