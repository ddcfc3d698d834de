#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace talvex {

struct Context;
class DataSet;
class UiHooks;

// Choosing and removing objects. Object numbers are 1-based; lists of them are ascending and
// without duplicates.

// The objects with neither a landmark coordinate nor a curve point (placeholders, MISSING
// objects): nothing an analysis could use.
std::vector<int> emptyObjects(const DataSet& dataSet);

// The objects whose user variable `name` (as resolveVariableName finds it) equals one of the
// values: a number variable compared as a number, a text per `caseSensitive`; an object
// without a value never matches. False, with the reason reported, for an unknown variable or a
// value that is no number for a number variable.
bool objectsWhere(UiHooks& ui, const DataSet& dataSet, std::string_view name,
                  const std::vector<std::string>& values, bool caseSensitive,
                  std::vector<int>& numbers);

// Every object not in the list.
std::vector<int> otherObjects(const DataSet& dataSet, const std::vector<int>& numbers);

// Removes the objects with everything they carry. Groups shrink with their objects, an emptied
// group disappears and a label that was still a default one ("g2:14") is renewed. Refused,
// with nothing changed, when the list holds every object or a number outside the data. True
// also when the results guard (consulted when `ask` is set) refuses: nothing changes then.
// The reply says how many objects remain.
bool deleteObjects(Context& context, DataSet& dataSet, const std::vector<int>& numbers, bool ask);

// "2 (wing2), 5, 9 (w9)": up to ten objects by number and label, then how many more.
std::string objectList(const DataSet& dataSet, const std::vector<int>& numbers);

}  // namespace talvex
