/*
 * Selects objects of a data set by their content or by a user variable's value, lists them, and
 * deletes them. Object numbers are 1-based throughout, and the selection functions return them in
 * ascending order. emptyObjects and objectsWhere produce such lists, otherObjects gives their
 * complement, and objectList formats them. deleteObjects removes the listed objects while keeping
 * the file order and the group sizes in step.
 */
#include "data/subsets.h"

#include <algorithm>

#include "core/context.h"
#include "core/results_guard.h"
#include "data/data_set.h"
#include "data/grouping.h"
#include "data/user_variables.h"
#include "ui/text_services.h"

namespace talvex {
namespace {

constexpr std::size_t kObjectsListed = 10;

// An object holds data when any primary or secondary point is present with coordinates, or when
// any curve is present with at least one point.
bool holdsCoordinates(const DataObject& object) {
  for (const PointList* list : {&object.points, &object.secondaryPoints}) {
    for (const Point& p : list->items) {
      if (!p.missing && !p.coords.empty()) return true;
    }
  }
  for (const CurveList* list : {&object.curves, &object.secondaryCurves}) {
    for (const Curve& c : list->items) {
      if (!c.missing && c.pointCount() > 0) return true;
    }
  }
  return false;
}

// A typed value as the objects' values compare with it.
struct Wanted {
  std::string text;
  bool isNumber = false;
  double number = 0.0;
};

}  // namespace

std::vector<int> emptyObjects(const DataSet& dataSet) {
  std::vector<int> numbers;
  for (int k = 1; k <= dataSet.objectCount(); ++k) {
    if (!holdsCoordinates(*dataSet.objectAt(k))) numbers.push_back(k);
  }
  return numbers;
}

bool objectsWhere(UiHooks& ui, const DataSet& dataSet, std::string_view name,
                  const std::vector<std::string>& values, bool caseSensitive,
                  std::vector<int>& numbers) {
  numbers.clear();
  std::optional<std::string> variable = resolveVariableName(ui, dataSet, name);
  if (!variable) return false;
  // The variable counts as numeric when any object holds a numeric value for it; every wanted
  // value must then be a number.
  bool numeric = std::any_of(dataSet.objects.begin(), dataSet.objects.end(), [&](const auto& o) {
    const UserVariable* v = findVariable(*o, *variable);
    return v != nullptr && isNumeric(*v);
  });
  std::vector<Wanted> wanted;
  for (const std::string& value : values) {
    Wanted w;
    // Each wanted value keeps its text, lowercased unless case matters, along with its number when
    // the text parses as one.
    w.text = caseSensitive ? value : lowerCased(value);
    w.isNumber = !value.empty() && parseReal(w.number, value);
    if (numeric && !w.isNumber) {
      ui.showError(*variable + " holds numbers: \"" + escapeControlBytes(value) +
                   "\" is not a number.");
      return false;
    }
    wanted.push_back(std::move(w));
  }
  for (int k = 1; k <= dataSet.objectCount(); ++k) {
    const UserVariable* v = findVariable(*dataSet.objectAt(k), *variable);
    // Objects without the variable, or without a value for it, never match.
    if (v == nullptr || !hasValue(*v)) continue;
    bool matches = false;
    if (isNumeric(*v)) {
      double x = numericValue(*v);
      // Numbers compare exactly, so "2" matches 2.0 but not 2.0001. Text is compared with the
      // object's text lowercased the same way.
      matches = std::any_of(wanted.begin(), wanted.end(),
                            [&](const Wanted& w) { return w.isNumber && w.number == x; });
    } else {
      std::string text = valueText(*v);
      if (!caseSensitive) toLowerCase(text);
      matches = std::any_of(wanted.begin(), wanted.end(),
                            [&](const Wanted& w) { return w.text == text; });
    }
    if (matches) numbers.push_back(k);
  }
  return true;
}

std::vector<int> otherObjects(const DataSet& dataSet, const std::vector<int>& numbers) {
  std::vector<int> others;
  std::size_t next = 0;
  // A merge walk that needs `numbers` sorted ascending: for numbers {2, 4} and 5 objects it gives
  // 1, 3, 5.
  for (int k = 1; k <= dataSet.objectCount(); ++k) {
    while (next < numbers.size() && numbers[next] < k) ++next;
    if (next < numbers.size() && numbers[next] == k) continue;
    others.push_back(k);
  }
  return others;
}

std::string objectList(const DataSet& dataSet, const std::vector<int>& numbers) {
  std::string list;
  for (std::size_t i = 0; i < numbers.size() && i < kObjectsListed; ++i) {
    if (i > 0) list += ", ";
    list += std::to_string(numbers[i]);
    const DataObject* object = dataSet.objectAt(numbers[i]);
    if (object != nullptr && !object->label.empty()) {
      list += " (" + escapeControlBytes(object->label) + ")";
    }
  }
  // Only the first 10 objects are named; a list of 13 numbers ends with " and 3 more".
  if (numbers.size() > kObjectsListed) {
    list += " and " + std::to_string(numbers.size() - kObjectsListed) + " more";
  }
  return list;
}

bool deleteObjects(Context& context, DataSet& dataSet, const std::vector<int>& numbers, bool ask) {
  UiHooks& ui = context.ui;
  const int count = dataSet.objectCount();
  // Every number is checked before anything changes, so one bad number means nothing is deleted.
  for (int k : numbers) {
    if (k < 1 || k > count) {
      ui.showError("No object " + std::to_string(k) + ": the data hold " + std::to_string(count) +
                   " objects.");
      return false;
    }
  }
  // A list with as many entries as there are objects is refused. An empty data set with an empty
  // list falls through to the no-deletion report.
  if (static_cast<int>(numbers.size()) >= count && count > 0) {
    ui.showError("Refused: that would delete all " + std::to_string(count) +
                 " objects (close drops the data set).");
    return false;
  }
  if (numbers.empty()) {
    ui.showText(" No objects deleted; " + std::to_string(count) + " objects remain.");
    return true;
  }
  // Declining the confirmation returns true with nothing deleted.
  if (ask && !confirmResultsInvalidation(context, true)) return true;
  // Built before any object moves, while each number still finds its object's label.
  const std::string deleted = objectList(dataSet, numbers);

  std::vector<bool> drop(static_cast<std::size_t>(count), false);
  for (int k : numbers) drop[static_cast<std::size_t>(k - 1)] = true;
  // Group sizes are counted before deletion and handed to shrinkGroups once the objects have been
  // removed.
  std::vector<long> sizesBefore;
  if (dataSet.grouped) {
    sizesBefore.assign(static_cast<std::size_t>(std::max(dataSet.groupCount, 0)), 0);
    for (const auto& object : dataSet.objects) {
      if (object->group >= 0 && object->group < dataSet.groupCount) {
        ++sizesBefore[static_cast<std::size_t>(object->group)];
      }
    }
  }
  OwnedList<DataObject> kept;
  kept.reserve(dataSet.objects.size() - numbers.size());
  for (std::size_t i = 0; i < dataSet.objects.size(); ++i) {
    if (!drop[i]) kept.push_back(std::move(dataSet.objects[i]));
  }
  dataSet.objects = std::move(kept);
  // The file order places comments between objects: each deleted object leaves its entry.
  std::vector<FileOrderCode> order;
  std::size_t object = 0;
  // Each kObject entry is matched by position to the object it stands for; comments and other
  // entries are kept as they are.
  for (FileOrderCode code : dataSet.fileOrder) {
    if (code == FileOrderCode::kObject) {
      bool gone = object < drop.size() && drop[object];
      ++object;
      if (gone) continue;
    }
    order.push_back(code);
  }
  dataSet.fileOrder = std::move(order);
  if (dataSet.grouped) shrinkGroups(dataSet, sizesBefore);

  const int remaining = dataSet.objectCount();
  ui.showText(" Deleted " + std::to_string(numbers.size()) +
              (numbers.size() == 1 ? " object: " : " objects: ") + deleted + ".");
  ui.showText(" " + std::to_string(remaining) +
              (remaining == 1 ? " object remains." : " objects remain."));
  return true;
}

}  // namespace talvex
