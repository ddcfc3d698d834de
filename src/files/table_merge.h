#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "files/csv_table.h"

namespace talvex {

struct Context;
class DataObject;
class DataSet;
class UiHooks;

// A column of a table that becomes a user variable of every object.
struct TableVariable {
  int column = 0;
  std::string name;
  bool numeric = false;  // DBL, else TEXT
  // Each row's cell, classified once: what it holds and, for a number, its value.
  std::vector<CellKind> kinds;
  std::vector<double> values;

  bool missingIn(long row) const {
    return kinds[static_cast<std::size_t>(row)] == CellKind::kMissing;
  }
};

// The user variables that the given columns of the table become, in table order, typed by
// their cells. False, having reported why, when a value cannot be kept as a variable.
bool planTableVariables(UiHooks& ui, std::string_view tableName, const CsvTable& table,
                        const DataSet& dataSet, const std::vector<int>& columns,
                        std::vector<TableVariable>& variables);

// Appends the variables to the object with the values of the table's row, or all missing when
// `row` is negative.
bool addTableVariables(UiHooks& ui, DataObject& object, const CsvTable& table, long row,
                       const std::vector<TableVariable>& variables);

// A missing value is written to the native file as the data set's missing value: a data set
// about to receive missing values gets "NA" when it has none, so that they survive a save.
void ensureMissingValue(DataSet& dataSet);

// "sex (TEXT)", "length (DBL)": each variable as the replies list it.
std::vector<std::string> variableItems(const std::vector<TableVariable>& variables);

// Shows the items after the heading, wrapped to the console width, at most `limit` of them and
// then how many more there are.
inline constexpr std::size_t kListedItems = 10;
void showList(UiHooks& ui, std::string_view heading, const std::vector<std::string>& items,
              std::size_t limit = kListedItems);

// Reads the table file and joins it to the objects by the key column (empty: the first
// column) against the object labels: every other column becomes a user variable of each
// object, with the values of the object's row, all missing for an object without a row. Reports
// the matches, the objects without a row and the rows without an object. False, having
// reported why and with the data set unchanged, when the table cannot be joined.
bool mergeTable(Context& context, DataSet& dataSet, const std::string& path,
                std::string_view keyColumn);

}  // namespace talvex
