/*
 * Tests the set-wide editing functions that promote, demote, delete, swap, blank and insert points
 * and curves in a DataSet's objects. Each takes an item index counted from 1, an object index (0
 * acts on every object), and a flag choosing the secondary list; for promote/demote, true promotes
 * secondary items. Each action is reported through the front end and also appended to
 * programComments. Every edit must keep an object's dataOrder consistent with its lists, and the
 * replay helper checks this by walking dataOrder with one cursor per kind.
 */
#include "data/editing.h"

#include <gtest/gtest.h>

#include "data/data_set.h"
#include "support/recording_front_end.h"

namespace talvex {
namespace {

using testing::TestContext;
using Code = DataOrderCode;

// An object of the data set whose primary points are labelled "1".."n" with coordinates
// (k, 10k), each preceded by nothing else.
DataObject* objectWithPoints(TestContext& t, DataSet& set, int n) {
  // Objects are labelled o1, o2 and so on, by their position in the set.
  DataObject* o = set.addObject(t.context, "o" + std::to_string(set.objectCount() + 1), false);
  for (int k = 1; k <= n; ++k) {
    double xy[] = {static_cast<double>(k), 10.0 * k};
    o->addPoint(t.ui(), std::to_string(k), xy, false);
  }
  return o;
}

// Item labels in list order, for comparing against the expected lists.
std::vector<std::string> labels(const PointList& list) {
  std::vector<std::string> result;
  for (const Point& p : list.items) result.push_back(p.label);
  return result;
}

std::vector<std::string> labels(const CurveList& list) {
  std::vector<std::string> result;
  for (const Curve& c : list.items) result.push_back(c.label);
  return result;
}

// The item labels in data order, each prefixed by its kind: how the writer will replay them.
std::vector<std::string> replay(const DataObject& o) {
  std::vector<std::string> out;
  // One running position per kind, indexed by the code's integer value. at() throws if dataOrder
  // names more items of a kind than the list holds, so any mismatch fails the test.
  std::size_t next[7] = {};
  for (Code code : o.dataOrder) {
    std::size_t& k = next[static_cast<int>(code)];
    switch (code) {
      case Code::kComment:
        out.push_back("REM " + o.comments.at(k++));
        break;
      case Code::kPoint:
        out.push_back("P " + o.points.items.at(k++).label);
        break;
      case Code::kSecondaryPoint:
        out.push_back("P2 " + o.secondaryPoints.items.at(k++).label);
        break;
      case Code::kCurve:
        out.push_back("CURVE " + o.curves.items.at(k++).label);
        break;
      case Code::kSecondaryCurve:
        out.push_back("C2 " + o.secondaryCurves.items.at(k++).label);
        break;
      // Kinds this helper doesn't name appear as "?".
      default:
        out.push_back("?");
    }
  }
  return out;
}

// Demoting point 3 of five leaves 1, 2, 4, 5 as primary and creates the secondary list with
// (3,30). The third dataOrder entry changes kind in place, so the order keeps its five entries.
TEST(Editing, DemotingCreatesTheSecondaryListAndKeepsTheDataOrderLength) {
  TestContext t;
  DataSet set;
  DataObject* o = objectWithPoints(t, set, 5);
  t.frontEnd.clear();
  EXPECT_TRUE(promoteDemotePoints(t.ui(), set, 3, 1, false));
  EXPECT_EQ(labels(o->points), (std::vector<std::string>{"1", "2", "4", "5"}));
  EXPECT_EQ(labels(o->secondaryPoints), std::vector<std::string>{"3"});
  EXPECT_EQ(o->secondaryPoints.items[0].coords, (std::vector<double>{3.0, 30.0}));
  EXPECT_EQ(o->dataOrder, (std::vector<Code>{Code::kPoint, Code::kPoint, Code::kSecondaryPoint,
                                             Code::kPoint, Code::kPoint}));
  EXPECT_EQ(t.frontEnd.lines(),
            std::vector<std::string>{" Demoting primary point 3 in object 1..."});
  EXPECT_EQ(set.programComments,
            std::vector<std::string>{" Demoting primary point 3 in object 1..."});
}

// The order mixes primary points, secondary points and a comment, so a moved item must be placed
// by its position in dataOrder, not appended.
TEST(Editing, PromotedAndDemotedItemsJoinTheOtherListInDataOrder) {
  TestContext t;
  DataSet set;
  DataObject* o = set.addObject(t.context, "", false);
  double xy[] = {0.0, 0.0};
  // Data order: P a, P2 s, REM, P b, P2 t, P c
  o->addPoint(t.ui(), "a", xy, false);
  o->addSecondaryPoint(t.ui(), "s", xy, false);
  o->addComment(t.ui(), "note");
  o->addPoint(t.ui(), "b", xy, false);
  o->addSecondaryPoint(t.ui(), "t", xy, false);
  o->addPoint(t.ui(), "c", xy, false);

  // Promoting t places it between b and c in the primary list, because its data-order entry lies
  // between theirs. Object index 0 is reported as "in all objects".
  EXPECT_TRUE(promoteDemotePoints(t.ui(), set, 2, 0, true));  // t
  EXPECT_EQ(labels(o->points), (std::vector<std::string>{"a", "b", "t", "c"}));
  // Demoting b puts it after s, matching their data-order positions.
  EXPECT_TRUE(promoteDemotePoints(t.ui(), set, 2, 0, false));  // b
  EXPECT_EQ(labels(o->secondaryPoints), (std::vector<std::string>{"s", "b"}));
  EXPECT_EQ(replay(*o),
            (std::vector<std::string>{"P a", "P2 s", "REM note", "P2 b", "P t", "P c"}));
  // After s is promoted, b becomes secondary item 1, so the same call promotes it next.
  EXPECT_TRUE(promoteDemotePoints(t.ui(), set, 1, 0, true));  // s
  EXPECT_TRUE(promoteDemotePoints(t.ui(), set, 1, 0, true));  // b
  EXPECT_TRUE(o->secondaryPoints.items.empty());
  EXPECT_EQ(replay(*o), (std::vector<std::string>{"P a", "P s", "REM note", "P b", "P t", "P c"}));
  EXPECT_EQ(t.frontEnd.lines(),
            (std::vector<std::string>{" Promoting secondary point 2 in all objects...",
                                      " Demoting primary point 2 in all objects...",
                                      " Promoting secondary point 1 in all objects...",
                                      " Promoting secondary point 1 in all objects..."}));
}

// Each curve holds the points (1,2) and (3,4). Demoting with object index 0 moves every object's
// curve and its coordinates, and reports one line per object.
TEST(Editing, CurvesMoveWithTheirPointsAndReportPerObject) {
  TestContext t;
  DataSet set;
  for (int k = 0; k < 2; ++k) {
    DataObject* o = set.addObject(t.context, "", false);
    o->addCurve(t.ui(), "outline", false);
    double p[] = {1.0, 2.0, 3.0, 4.0};
    o->addCurvePoint(t.ui(), p);
    o->addCurvePoint(t.ui(), p + 2);
  }
  t.frontEnd.clear();
  EXPECT_TRUE(promoteDemoteCurves(t.ui(), set, 1, 0, false));
  for (const auto& o : set.objects) {
    EXPECT_TRUE(o->curves.items.empty());
    ASSERT_EQ(labels(o->secondaryCurves), std::vector<std::string>{"outline"});
    EXPECT_EQ(o->secondaryCurves.items[0].coords, (std::vector<double>{1.0, 2.0, 3.0, 4.0}));
    EXPECT_EQ(o->dataOrder, std::vector<Code>{Code::kSecondaryCurve});
  }
  EXPECT_EQ(t.frontEnd.lines(),
            (std::vector<std::string>{" Demoting primary curve 1 in object 1...",
                                      " Demoting primary curve 1 in object 2..."}));
  // The history gets exactly the lines shown.
  EXPECT_EQ(set.programComments, t.frontEnd.lines());
  t.frontEnd.clear();
  // Object index 2 limits the promotion to the second object.
  EXPECT_TRUE(promoteDemoteCurves(t.ui(), set, 1, 2, true));
  EXPECT_EQ(set.objects[1]->curves.count(), 1);
  EXPECT_EQ(t.frontEnd.lines(),
            std::vector<std::string>{" Promoting secondary curve 1 in object 2..."});
}

// Deleting b removes both the point and its data-order entry, and the comment and curve keep their
// places.
TEST(Editing, DeleteRemovesTheItemAndItsDataOrderEntry) {
  TestContext t;
  DataSet set;
  DataObject* o = set.addObject(t.context, "", false);
  double xy[] = {0.0, 0.0};
  o->addPoint(t.ui(), "a", xy, false);
  o->addComment(t.ui(), "note");
  o->addPoint(t.ui(), "b", xy, false);
  o->addCurve(t.ui(), "c1", false);
  o->addPoint(t.ui(), "c", xy, false);
  EXPECT_TRUE(deletePoint(t.ui(), set, 2, 1, false));
  EXPECT_EQ(replay(*o), (std::vector<std::string>{"P a", "REM note", "CURVE c1", "P c"}));
  EXPECT_TRUE(deleteCurve(t.ui(), set, 1, 1, false));
  EXPECT_EQ(replay(*o), (std::vector<std::string>{"P a", "REM note", "P c"}));
  EXPECT_EQ(t.frontEnd.lines(),
            (std::vector<std::string>{" Deleting primary point 2 in object 1...",
                                      " Deleting primary curve 1 in object 1..."}));
}

// The objects hold 2, 1 and 2 points. Object 2 has no point 2, so it reports an error, but objects
// 1 and 3 are still edited and the call as a whole returns true.
TEST(Editing, AllObjectsContinuePastAnObjectThatFails) {
  TestContext t;
  DataSet set;
  for (int n : {2, 1, 2}) objectWithPoints(t, set, n);
  t.frontEnd.clear();
  EXPECT_TRUE(deletePoint(t.ui(), set, 2, 0, false));
  for (int k : {0, 1, 2}) EXPECT_EQ(set.objects[k]->points.count(), 1);
  std::vector<std::string> expected = {
      " Deleting primary point 2 in object 1...", " Deleting primary point 2 in object 2...",
      " ERROR: Index 2 out of range: 1-1.", " Deleting primary point 2 in object 3..."};
  EXPECT_EQ(t.frontEnd.lines(), expected);
  // The history records the failure as well, without the error prefix.
  EXPECT_EQ(set.programComments[2], "Index 2 out of range: 1-1.");
  EXPECT_EQ(set.programComments.size(), 4u);
}

// The indices are swapped as given, not sorted. Out-of-range pairs fail, leaving the list and the
// five-entry dataOrder untouched.
TEST(Editing, SwapExchangesItemsAndReportsTheNumbersAsGiven) {
  TestContext t;
  DataSet set;
  DataObject* o = objectWithPoints(t, set, 5);
  t.frontEnd.clear();
  // Swapping positions 4 and 2 gives 1, 4, 3, 2, 5, and slot 2 now holds (4,40).
  EXPECT_TRUE(swapPoints(t.ui(), set, 4, 2, 1, false));
  EXPECT_EQ(labels(o->points), (std::vector<std::string>{"1", "4", "3", "2", "5"}));
  EXPECT_EQ(o->points.items[1].coords, (std::vector<double>{4.0, 40.0}));
  EXPECT_TRUE(swapPoints(t.ui(), set, 3, 4, 1, false));
  EXPECT_EQ(labels(o->points), (std::vector<std::string>{"1", "4", "2", "3", "5"}));
  // The reported index is the first out-of-range argument: 6 in (2,6) and 7 in (7,6).
  EXPECT_FALSE(swapPoints(t.ui(), set, 2, 6, 1, false));
  EXPECT_FALSE(swapPoints(t.ui(), set, 7, 6, 1, false));
  EXPECT_EQ(labels(o->points), (std::vector<std::string>{"1", "4", "2", "3", "5"}));
  EXPECT_EQ(o->dataOrder.size(), 5u);
  EXPECT_EQ(t.frontEnd.lines()[0], " Swapping primary points 4 and 2 in object 1...");
  EXPECT_EQ(t.frontEnd.errors,
            (std::vector<std::string>{"Index 6 out of range: 1-5.", "Index 7 out of range: 1-5."}));
}

// Making an item missing clears its contents but keeps it in its list.
TEST(Editing, MakeMissingDropsCoordinatesAndCurvePoints) {
  TestContext t;
  DataSet set;
  DataObject* o = objectWithPoints(t, set, 2);
  o->addSecondaryCurve(t.ui(), "edge", false);
  double p[] = {1.0, 2.0};
  o->addSecondaryCurvePoint(t.ui(), p);
  o->computeCurveStatistics();
  t.frontEnd.clear();
  EXPECT_TRUE(makePointMissing(t.ui(), set, 2, 1, false));
  EXPECT_TRUE(o->points.items[1].missing);
  EXPECT_TRUE(o->points.items[1].coords.empty());
  EXPECT_FALSE(o->points.items[0].missing);
  // The secondary curve loses its points and its mean, which computeCurveStatistics had filled in
  // earlier.
  EXPECT_TRUE(makeCurveMissing(t.ui(), set, 1, 1, true));
  const Curve& c = o->secondaryCurves.items[0];
  EXPECT_TRUE(c.missing);
  EXPECT_EQ(c.pointCount(), 0);
  EXPECT_TRUE(c.mean.empty());
  EXPECT_EQ(t.frontEnd.lines(),
            (std::vector<std::string>{" Making primary point 2 in object 1 missing...",
                                      " Making secondary curve 1 in object 1 missing..."}));
}

// A missing point is inserted before the data-order entry of the point now at that index. count+1
// appends it at the end.
TEST(Editing, AddMissingPointInsertsBeforeTheItemInDataOrder) {
  TestContext t;
  DataSet set;
  DataObject* o = objectWithPoints(t, set, 3);
  // Puts the comment between points 1 and 2, so that an insertion's place in dataOrder can be
  // seen.
  o->dataOrder.insert(o->dataOrder.begin() + 1, Code::kComment);
  o->comments.push_back("between");
  t.frontEnd.clear();
  EXPECT_TRUE(addMissingPoint(t.ui(), set, 1, 1, false));
  // After the first insertion, position 3 holds point "2", so the new point goes after the comment
  // and before "2".
  EXPECT_TRUE(addMissingPoint(t.ui(), set, 3, 1, false));
  // With five points, 6 is count+1 and appends at the end.
  EXPECT_TRUE(addMissingPoint(t.ui(), set, 6, 1, false));
  EXPECT_EQ(replay(*o),
            (std::vector<std::string>{"P ", "P 1", "REM between", "P ", "P 2", "P 3", "P "}));
  for (int k : {0, 2, 5}) {
    EXPECT_TRUE(o->points.items[static_cast<std::size_t>(k)].missing);
    EXPECT_TRUE(o->points.items[static_cast<std::size_t>(k)].coords.empty());
  }
  // The valid range is 1 to count+1, here 1 to 7, so 8 and 0 are refused.
  EXPECT_FALSE(addMissingPoint(t.ui(), set, 8, 1, false));
  EXPECT_FALSE(addMissingPoint(t.ui(), set, 0, 1, false));
  EXPECT_EQ(o->points.count(), 6);
  EXPECT_EQ(t.frontEnd.errors, (std::vector<std::string>{"Index 8 out of range: 1-(6+1).",
                                                         "Index 0 out of range: 1-(6+1)."}));
  EXPECT_EQ(t.frontEnd.lines()[0], " Adding missing point 1 in object 1...");
}

// With no secondary points, only position 1 is accepted. The new item then takes the last place in
// dataOrder.
TEST(Editing, AddMissingPointToAnAbsentListOnlyAtPositionOne) {
  TestContext t;
  DataSet set;
  DataObject* o = objectWithPoints(t, set, 1);
  t.frontEnd.clear();
  EXPECT_FALSE(addMissingPoint(t.ui(), set, 2, 1, true));
  EXPECT_TRUE(o->secondaryPoints.items.empty());
  EXPECT_TRUE(addMissingPoint(t.ui(), set, 1, 1, true));
  EXPECT_EQ(replay(*o), (std::vector<std::string>{"P 1", "P2 "}));
  EXPECT_EQ(
      t.frontEnd.lines(),
      (std::vector<std::string>{" Adding missing secondary point 2 in object 1...",
                                " ERROR: No secondary points exist. Can only add at position 1.",
                                " Adding missing secondary point 1 in object 1..."}));
  // That refusal is only shown, not recorded.
  EXPECT_EQ(set.programComments,
            (std::vector<std::string>{" Adding missing secondary point 2 in object 1...",
                                      " Adding missing secondary point 1 in object 1..."}));
}

TEST(Editing, AbsentListsAreReportedByEachOperation) {
  TestContext t;
  DataSet set;
  set.addObject(t.context, "", false);
  // The lambdas capture nothing, so they convert to the plain function pointer held in run.
  struct Case {
    bool (*run)(UiHooks&, DataSet&);
    const char* error;
  };
  const Case cases[] = {
      {[](UiHooks& ui, DataSet& s) { return promoteDemotePoints(ui, s, 1, 1, true); },
       "No points to promote."},
      {[](UiHooks& ui, DataSet& s) { return promoteDemotePoints(ui, s, 1, 1, false); },
       "No points to demote."},
      {[](UiHooks& ui, DataSet& s) { return deletePoint(ui, s, 1, 1, true); },
       "No points to delete."},
      {[](UiHooks& ui, DataSet& s) { return swapPoints(ui, s, 1, 2, 1, false); },
       "No points to swap."},
      {[](UiHooks& ui, DataSet& s) { return makePointMissing(ui, s, 1, 1, false); },
       "No points to make missing."},
      {[](UiHooks& ui, DataSet& s) { return promoteDemoteCurves(ui, s, 1, 1, true); },
       "No curves to promote."},
      {[](UiHooks& ui, DataSet& s) { return promoteDemoteCurves(ui, s, 1, 1, false); },
       "No curves to demote."},
      {[](UiHooks& ui, DataSet& s) { return deleteCurve(ui, s, 1, 1, false); },
       "No curves to delete."},
      {[](UiHooks& ui, DataSet& s) { return swapCurves(ui, s, 1, 1, 1, true); },
       "No curves to swap."},
      {[](UiHooks& ui, DataSet& s) { return makeCurveMissing(ui, s, 1, 1, false); },
       "No curves to make missing."},
      {[](UiHooks& ui, DataSet& s) { return deletePoint(ui, s, 1, 2, false); },
       "Object index 2 out of range: 1-1."},
  };
  for (const Case& c : cases) {
    t.frontEnd.clear();
    EXPECT_FALSE(c.run(t.ui(), set)) << c.error;
    EXPECT_EQ(t.frontEnd.errors, std::vector<std::string>{c.error});
  }
  // No refused operation added anything to dataOrder.
  EXPECT_TRUE(set.objects[0]->dataOrder.empty());
}

// The call reports success, yet it prints nothing, adds no curve and records no history.
TEST(Editing, AddMissingCurveChangesAndReportsNothing) {
  TestContext t;
  DataSet set;
  DataObject* o = set.addObject(t.context, "", false);
  o->addCurve(t.ui(), "c", false);
  t.frontEnd.clear();
  EXPECT_TRUE(addMissingCurve(t.ui(), set, 1, 0, false));
  EXPECT_TRUE(t.frontEnd.output.empty());
  EXPECT_EQ(o->curves.count(), 1);
  EXPECT_TRUE(set.programComments.empty());
}

// With the last point's entry removed, dataOrder no longer accounts for point 3. Operations on it
// then return false without any error and without changing the lists.
TEST(Editing, ShortDataOrderFailsSilentlyWithoutChangingTheLists) {
  TestContext t;
  DataSet set;
  DataObject* o = objectWithPoints(t, set, 3);
  o->dataOrder.pop_back();
  t.frontEnd.clear();
  EXPECT_FALSE(deletePoint(t.ui(), set, 3, 1, false));
  EXPECT_FALSE(promoteDemotePoints(t.ui(), set, 3, 1, false));
  EXPECT_FALSE(addMissingPoint(t.ui(), set, 3, 1, false));
  EXPECT_EQ(o->points.count(), 3);
  EXPECT_TRUE(o->secondaryPoints.items.empty());
  EXPECT_TRUE(t.frontEnd.errors.empty());
}

}  // namespace
}  // namespace talvex
