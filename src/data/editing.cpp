/*
 * Edits the points and curves of objects: promotion and demotion between the primary and secondary
 * lists, deletion, swapping, making items missing and inserting missing points. Each public
 * command hands a per-object step to forObjects, for one object or all of them; steps write
 * progress through note, so the messages also reach the data set's program comments and a saved
 * file keeps the edit history. PointKind and CurveKind let one template serve both item types.
 * Every step keeps dataOrder aligned with the lists: the i-th item of a list matches the i-th
 * order entry carrying that list's code.
 */
#include "data/editing.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "data/data_object.h"
#include "data/data_set.h"
#include "ui/ui_hooks.h"

namespace talvex {
namespace {

std::string str(long value) {
  return std::to_string(value);
}

// The messages of an object operation are the history of the edit: they go to the data set's
// program comments too, so a saved file records them.
void note(UiHooks& ui, DataSet& history, const std::string& text) {
  ui.showText(text);
  history.addProgramComment(text);
}

// Like note, but shown as an error; the history still records it.
void fail(UiHooks& ui, DataSet& history, const std::string& text) {
  ui.showError(text);
  history.addProgramComment(text);
}

// What the editing steps need to know about points or curves.
struct PointKind {
  using List = PointList;
  static constexpr const char* kNoun = "point";
  static constexpr const char* kPlural = "points";
  static List& list(DataObject& o, bool secondary) {
    return secondary ? o.secondaryPoints : o.points;
  }
  static DataOrderCode code(bool secondary) {
    return secondary ? DataOrderCode::kSecondaryPoint : DataOrderCode::kPoint;
  }
  // A missing point keeps its label and its place in the list and data order; only its coordinates
  // go.
  static void makeMissing(Point& p) {
    p.missing = true;
    p.coords.clear();
    p.coords.shrink_to_fit();
  }
};

struct CurveKind {
  using List = CurveList;
  static constexpr const char* kNoun = "curve";
  static constexpr const char* kPlural = "curves";
  static List& list(DataObject& o, bool secondary) {
    return secondary ? o.secondaryCurves : o.curves;
  }
  static DataOrderCode code(bool secondary) {
    return secondary ? DataOrderCode::kSecondaryCurve : DataOrderCode::kCurve;
  }
  // The statistics are emptied with the coordinates, so nothing computed from the old points
  // remains.
  static void makeMissing(Curve& c) {
    c.missing = true;
    c.coords = {};
    c.minimum = {};
    c.maximum = {};
    c.mean = {};
  }
};

const char* rank(bool secondary) {
  return secondary ? "secondary" : "primary";
}

// The index of the i-th (1-based) entry carrying the code; absent when the data order is
// shorter than that.
std::optional<std::size_t> orderPosition(const std::vector<DataOrderCode>& order,
                                         DataOrderCode code, int i) {
  int seen = 0;
  for (std::size_t k = 0; k < order.size(); ++k) {
    // Only entries with the code are counted: with order point, curve, point and i = 2 the result
    // is index 2; an i of 0 or less never matches.
    if (order[k] == code && ++seen == i) return k;
  }
  return std::nullopt;
}

// Reports an absent list ("No points to delete.") or an item number outside it.
template <typename List>
bool checkItem(UiHooks& ui, DataSet& history, const List& list, int i, const char* plural,
               const char* verb) {
  // An empty list is reported before any range check, as in "No curves to swap."; a bad index
  // gives e.g. "Index 5 out of range: 1-3."
  if (list.items.empty()) {
    fail(ui, history, std::string("No ") + plural + " to " + verb + ".");
    return false;
  }
  if (i < 1 || i > list.count()) {
    fail(ui, history, "Index " + str(i) + " out of range: 1-" + str(list.count()) + ".");
    return false;
  }
  return true;
}

template <typename Kind>
bool promoteDemote(UiHooks& ui, DataSet& history, DataObject& object, int i, bool secondary) {
  // Promote moves a secondary item up, demote a primary one down.
  typename Kind::List& source = Kind::list(object, secondary);
  typename Kind::List& destination = Kind::list(object, !secondary);
  if (!checkItem(ui, history, source, i, Kind::kPlural, secondary ? "promote" : "demote")) {
    return false;
  }
  DataOrderCode sourceCode = Kind::code(secondary);
  DataOrderCode destinationCode = Kind::code(!secondary);
  // The item keeps its place in the data order; it joins the destination list after the
  // destination items that come before it, so that list stays in data order too.
  std::vector<DataOrderCode>& order = object.dataOrder;
  // One pass counts destination entries before the item's own entry and finds that entry.
  // Promoting secondary point 2 with order P, S, P, S gives before = 2 and position 3; entry 3
  // becomes P and the point goes to index 2 of the primary list, after both primaries.
  std::size_t before = 0;
  std::optional<std::size_t> position;
  int seen = 0;
  for (std::size_t k = 0; k < order.size(); ++k) {
    if (order[k] == destinationCode) {
      ++before;
    } else if (order[k] == sourceCode && ++seen == i) {
      position = k;
      break;
    }
  }
  // Without a matching order entry nothing changes and no message is shown.
  if (!position) return false;
  order[*position] = destinationCode;
  auto from = source.items.begin() + (i - 1);
  auto item = std::move(*from);
  source.items.erase(from);
  // An empty destination takes the source list's dimension, so the moved item fits it.
  if (destination.items.empty()) destination.dimension = source.dimension;
  // Clamped so the insertion never passes the end of the destination list.
  before = std::min(before, destination.items.size());
  destination.items.insert(destination.items.begin() + static_cast<std::ptrdiff_t>(before),
                           std::move(item));
  return true;
}

template <typename Kind>
bool deleteItem(UiHooks& ui, DataSet& history, DataObject& object, int i, bool secondary) {
  typename Kind::List& list = Kind::list(object, secondary);
  if (!checkItem(ui, history, list, i, Kind::kPlural, "delete")) return false;
  // Found before anything is erased, since the position depends on counting the entries still
  // present.
  std::optional<std::size_t> position = orderPosition(object.dataOrder, Kind::code(secondary), i);
  if (!position) return false;
  object.dataOrder.erase(object.dataOrder.begin() + static_cast<std::ptrdiff_t>(*position));
  // Later items and their order entries both shift down by one, so the alignment holds.
  list.items.erase(list.items.begin() + (i - 1));
  return true;
}

template <typename Kind>
bool swapItems(UiHooks& ui, DataSet& history, DataObject& object, int i, int j, bool secondary) {
  typename Kind::List& list = Kind::list(object, secondary);
  if (!checkItem(ui, history, list, i, Kind::kPlural, "swap") ||
      !checkItem(ui, history, list, j, Kind::kPlural, "swap")) {
    return false;
  }
  // Both entries of the data order carry the same code, so only the list changes.
  std::swap(list.items[static_cast<std::size_t>(i - 1)],
            list.items[static_cast<std::size_t>(j - 1)]);
  return true;
}

template <typename Kind>
bool makeItemMissing(UiHooks& ui, DataSet& history, DataObject& object, int i, bool secondary) {
  typename Kind::List& list = Kind::list(object, secondary);
  if (!checkItem(ui, history, list, i, Kind::kPlural, "make missing")) return false;
  // The item keeps its list slot and its data order entry, so no numbering changes.
  Kind::makeMissing(list.items[static_cast<std::size_t>(i - 1)]);
  return true;
}

// Runs the object operation on object k, or on every object when k is 0 or less.
template <typename Operation>
bool forObjects(UiHooks& ui, DataSet& dataSet, int k, Operation operation) {
  // For one object, an unknown object number is shown as an error but not recorded in the history;
  // the step's own result is returned.
  if (k > 0) {
    DataObject* object = dataSet.objectAt(k);
    if (object == nullptr) {
      ui.showError("Object index " + str(k) + " out of range: 1-" + str(dataSet.objectCount()) +
                   ".");
      return false;
    }
    return operation(*object, k);
  }
  // For all objects each step reports its own failures; the results are not combined and the
  // command returns true.
  for (int n = 1; n <= dataSet.objectCount(); ++n) operation(*dataSet.objectAt(n), n);
  return true;
}

bool promoteDemotePoint(UiHooks& ui, DataSet& history, DataObject& object, int i, int /*n*/,
                        bool secondary) {
  // The progress message is the data set operation's: it names one object or all of them.
  return promoteDemote<PointKind>(ui, history, object, i, secondary);
}

// The progress line is written before the check, so the history notes the attempt even when the
// index is rejected.
bool deletePoint(UiHooks& ui, DataSet& history, DataObject& object, int i, int n, bool secondary) {
  note(ui, history,
       std::string(" Deleting ") + rank(secondary) + " point " + str(i) + " in object " + str(n) +
           "...");
  return deleteItem<PointKind>(ui, history, object, i, secondary);
}

bool swapPoints(UiHooks& ui, DataSet& history, DataObject& object, int i, int j, int n,
                bool secondary) {
  note(ui, history,
       std::string(" Swapping ") + rank(secondary) + " points " + str(i) + " and " + str(j) +
           " in object " + str(n) + "...");
  return swapItems<PointKind>(ui, history, object, i, j, secondary);
}

bool makePointMissing(UiHooks& ui, DataSet& history, DataObject& object, int i, int n,
                      bool secondary) {
  note(ui, history,
       std::string(" Making ") + rank(secondary) + " point " + str(i) + " in object " + str(n) +
           " missing...");
  return makeItemMissing<PointKind>(ui, history, object, i, secondary);
}

bool addMissingPoint(UiHooks& ui, DataSet& history, DataObject& object, int i, int n,
                     bool secondary) {
  note(ui, history,
       std::string(secondary ? " Adding missing secondary point " : " Adding missing point ") +
           str(i) + " in object " + str(n) + "...");
  PointList& list = PointKind::list(object, secondary);
  // The add methods append to the list and to dataOrder together, and refuse an object marked
  // missing.
  auto addAtEnd = [&] {
    return secondary ? object.addSecondaryPoint(ui, "", nullptr, true)
                     : object.addPoint(ui, "", nullptr, true);
  };
  // An empty list accepts only position 1, where the new point becomes its first item.
  if (list.items.empty()) {
    if (i != 1) {
      // Only shown: the history records what was done, and nothing was.
      ui.showError(secondary ? "No secondary points exist. Can only add at position 1."
                             : "No points exist. Can only add at position 1.");
      return false;
    }
    return addAtEnd();
  }
  // Valid positions run from 1 to count + 1; count + 1 appends through the add methods.
  long count = list.count();
  if (i < 1 || i > count + 1) {
    fail(ui, history, "Index " + str(i) + " out of range: 1-(" + str(count) + "+1).");
    return false;
  }
  if (i == count + 1) return addAtEnd();
  DataOrderCode code = PointKind::code(secondary);
  // Inserting the code at the current i-th entry's index makes the new code the i-th: with order
  // P, C, P, P and i = 2, P goes in at index 2 and the point at list index 1, moving the old
  // second point to third.
  std::optional<std::size_t> position = orderPosition(object.dataOrder, code, i);
  if (!position) return false;
  // The inserted point is missing, with no label and no coordinates.
  Point point;
  point.missing = true;
  list.items.insert(list.items.begin() + (i - 1), std::move(point));
  object.dataOrder.insert(object.dataOrder.begin() + static_cast<std::ptrdiff_t>(*position), code);
  return true;
}

bool promoteDemoteCurve(UiHooks& ui, DataSet& history, DataObject& object, int i, int n,
                        bool secondary) {
  note(ui, history,
       std::string(secondary ? " Promoting secondary curve " : " Demoting primary curve ") +
           str(i) + " in object " + str(n) + "...");
  return promoteDemote<CurveKind>(ui, history, object, i, secondary);
}

bool deleteCurve(UiHooks& ui, DataSet& history, DataObject& object, int i, int n, bool secondary) {
  note(ui, history,
       std::string(" Deleting ") + rank(secondary) + " curve " + str(i) + " in object " + str(n) +
           "...");
  return deleteItem<CurveKind>(ui, history, object, i, secondary);
}

bool swapCurves(UiHooks& ui, DataSet& history, DataObject& object, int i, int j, int n,
                bool secondary) {
  note(ui, history,
       std::string(" Swapping ") + rank(secondary) + " curves " + str(i) + " and " + str(j) +
           " in object " + str(n) + "...");
  return swapItems<CurveKind>(ui, history, object, i, j, secondary);
}

bool makeCurveMissing(UiHooks& ui, DataSet& history, DataObject& object, int i, int n,
                      bool secondary) {
  note(ui, history,
       std::string(" Making ") + rank(secondary) + " curve " + str(i) + " in object " + str(n) +
           " missing...");
  return makeItemMissing<CurveKind>(ui, history, object, i, secondary);
}

}  // namespace

// The object number is checked before any message is built, so an unknown object leaves no program
// comment; one message covers the whole command instead of one per object.
bool promoteDemotePoints(UiHooks& ui, DataSet& dataSet, int i, int k, bool secondary) {
  std::string text(secondary ? " Promoting secondary point " : " Demoting primary point ");
  text += str(i);
  if (k > 0) {
    if (dataSet.objectAt(k) == nullptr) {
      ui.showError("Object index " + str(k) + " out of range: 1-" + str(dataSet.objectCount()) +
                   ".");
      return false;
    }
    text += " in object " + str(k) + "...";
  } else {
    text += " in all objects...";
  }
  ui.showText(text);
  dataSet.addProgramComment(text);
  return movePoints(ui, dataSet, i, k, secondary);
}

// Writes no progress message itself; promoteDemotePoints writes one before calling it.
bool movePoints(UiHooks& ui, DataSet& dataSet, int i, int k, bool secondary) {
  return forObjects(ui, dataSet, k, [&](DataObject& object, int n) {
    return promoteDemotePoint(ui, dataSet, object, i, n, secondary);
  });
}

// Each of these commands hands its per-object step to forObjects; the step writes its own progress
// line naming the object.
bool deletePoint(UiHooks& ui, DataSet& dataSet, int i, int k, bool secondary) {
  return forObjects(ui, dataSet, k, [&](DataObject& object, int n) {
    return deletePoint(ui, dataSet, object, i, n, secondary);
  });
}

bool swapPoints(UiHooks& ui, DataSet& dataSet, int i, int j, int k, bool secondary) {
  return forObjects(ui, dataSet, k, [&](DataObject& object, int n) {
    return swapPoints(ui, dataSet, object, i, j, n, secondary);
  });
}

bool makePointMissing(UiHooks& ui, DataSet& dataSet, int i, int k, bool secondary) {
  return forObjects(ui, dataSet, k, [&](DataObject& object, int n) {
    return makePointMissing(ui, dataSet, object, i, n, secondary);
  });
}

bool addMissingPoint(UiHooks& ui, DataSet& dataSet, int i, int k, bool secondary) {
  return forObjects(ui, dataSet, k, [&](DataObject& object, int n) {
    return addMissingPoint(ui, dataSet, object, i, n, secondary);
  });
}

// Unlike point moves, curve moves write their message per object, from promoteDemoteCurve.
bool promoteDemoteCurves(UiHooks& ui, DataSet& dataSet, int i, int k, bool secondary) {
  return forObjects(ui, dataSet, k, [&](DataObject& object, int n) {
    return promoteDemoteCurve(ui, dataSet, object, i, n, secondary);
  });
}

bool deleteCurve(UiHooks& ui, DataSet& dataSet, int i, int k, bool secondary) {
  return forObjects(ui, dataSet, k, [&](DataObject& object, int n) {
    return deleteCurve(ui, dataSet, object, i, n, secondary);
  });
}

bool swapCurves(UiHooks& ui, DataSet& dataSet, int i, int j, int k, bool secondary) {
  return forObjects(ui, dataSet, k, [&](DataObject& object, int n) {
    return swapCurves(ui, dataSet, object, i, j, n, secondary);
  });
}

bool makeCurveMissing(UiHooks& ui, DataSet& dataSet, int i, int k, bool secondary) {
  return forObjects(ui, dataSet, k, [&](DataObject& object, int n) {
    return makeCurveMissing(ui, dataSet, object, i, n, secondary);
  });
}

bool addMissingCurve(UiHooks& /*ui*/, DataSet& /*dataSet*/, int /*i*/, int /*k*/,
                     bool /*secondary*/) {
  return true;
}

}  // namespace talvex
