/*
 * Joins a CSV table to the objects of a data set by a key column: each other column becomes a user
 * variable of every object not marked missing. mergeTable runs its checks first: parsing, column
 * names, clashes with existing variables, empty or repeated keys, and cell types through
 * planTableVariables. Only after these does it change the data set, first by giving it a missing
 * value when needed, then by calling addTableVariables for each object. variableItems and showList
 * format the report that follows.
 */
#include "files/table_merge.h"

#include <algorithm>
#include <unordered_map>

#include "core/context.h"
#include "data/data_set.h"
#include "files/csv_table.h"
#include "files/input_file.h"
#include "files/text_scanner.h"
#include "ui/text_services.h"
#include "ui/ui_hooks.h"

namespace talvex {
namespace {

// Lines of a list are wrapped before this width.
constexpr std::size_t kListWidth = 78;

// Keys and labels are matched without blanks at either end, and without letter case unless
// case matters.
std::string matchKey(std::string_view text, bool caseSensitive) {
  // With case ignored, " Abc " and "abc" both give the key "abc".
  std::string key(trimmed(text));
  if (!caseSensitive) toLowerCase(key);
  return key;
}

}  // namespace

bool planTableVariables(UiHooks& ui, std::string_view tableName, const CsvTable& table,
                        const DataSet& dataSet, const std::vector<int>& columns,
                        std::vector<TableVariable>& variables) {
  // Cleared first, so the result holds only this call's columns.
  variables.clear();
  variables.reserve(columns.size());
  std::vector<int> textColumns;
  const auto rows = static_cast<std::size_t>(table.rowCount());
  for (int c : columns) {
    TableVariable variable;
    variable.column = c;
    variable.name = std::string(table.columnName(c));
    // A double quote would end the name in the native file.
    std::replace(variable.name.begin(), variable.name.end(), '"', '\'');
    variable.kinds.resize(rows);
    variable.values.resize(rows);
    variable.numeric = true;
    for (std::size_t r = 0; r < rows; ++r) {
      // classifyCell stores a number into values[r]. A single text cell anywhere in the column
      // makes the whole variable TEXT.
      variable.kinds[r] = classifyCell(table, dataSet, static_cast<long>(r), c, variable.values[r]);
      if (variable.kinds[r] == CellKind::kText) variable.numeric = false;
    }
    if (!variable.numeric) textColumns.push_back(c);
    variables.push_back(std::move(variable));
  }
  // Only the TEXT columns go on to the text checks, and their result decides whether the plan can
  // be used.
  return checkTextCells(ui, tableName, table, textColumns);
}

bool addTableVariables(UiHooks& ui, DataObject& object, const CsvTable& table, long row,
                       const std::vector<TableVariable>& variables) {
  for (const TableVariable& v : variables) {
    // A negative row stands for an object without a table row, so every variable it gets is
    // missing.
    const bool missing = row < 0 || v.missingIn(row);
    bool ok = true;
    if (v.numeric) {
      // A missing number is stored as 0.0 with the missing flag set.
      ok = object.addDouble(ui, v.name, missing ? 0.0 : v.values[static_cast<std::size_t>(row)],
                            missing);
    } else if (missing) {
      ok = object.addText(ui, v.name, {}, true);
    } else {
      // The native file keeps a text without blanks at its ends.
      ok = object.addText(ui, v.name, trimmed(table.field(row, v.column)), false);
    }
    if (!ok) return false;
  }
  return true;
}

void ensureMissingValue(DataSet& dataSet) {
  // A missing value the data set already has is kept.
  if (!dataSet.missingText) dataSet.setMissingValue("NA");
}

std::vector<std::string> variableItems(const std::vector<TableVariable>& variables) {
  std::vector<std::string> items;
  for (const TableVariable& v : variables)
    items.push_back(v.name + (v.numeric ? " (DBL)" : " (TEXT)"));
  return items;
}

void showList(UiHooks& ui, std::string_view heading, const std::vector<std::string>& items,
              std::size_t limit) {
  std::string line(heading);
  const std::size_t shown = std::min(items.size(), limit);
  for (std::size_t i = 0; i < shown; ++i) {
    std::string item = items[i];
    // Every shown item ends with a comma except the last one shown. That one also takes a comma
    // when items were cut, because "and N more." follows. For example, 12 items with a limit of 10
    // show ten items with commas, then "and 2 more.".
    item += i + 1 < shown ? "," : (shown < items.size() ? "," : ".");
    // A line is broken before it would pass kListWidth, but never right after the heading alone,
    // so an overlong first item stays on the heading's line. Continuation lines start with two
    // blanks.
    if (line.size() + 1 + item.size() > kListWidth && line.size() > heading.size()) {
      ui.showText(line);
      line = "  ";
    }
    line += " " + item;
  }
  if (shown < items.size()) {
    std::string more = "and " + std::to_string(items.size() - shown) + " more.";
    if (line.size() + 1 + more.size() > kListWidth) {
      ui.showText(line);
      line = "  ";
    }
    line += " " + more;
  }
  ui.showText(line);
}

bool mergeTable(Context& context, DataSet& dataSet, const std::string& path,
                std::string_view keyColumn) {
  UiHooks& ui = context.ui;
  const bool caseSensitive = context.options.caseSensitive;
  InputText contents;
  if (!readInputFile(ui, path, contents)) return false;
  CsvTable table;
  if (!table.parse(ui, path, contents)) return false;
  table.dropRowNumberColumn();
  if (!checkColumnNames(ui, path, table, caseSensitive)) return false;

  // Without a key column name, column 0 is the key.
  int key = 0;
  if (!keyColumn.empty()) {
    key = table.findColumn(keyColumn);
    if (key < 0) {
      // Every column index, so that the message can list all the column names.
      std::vector<int> all(static_cast<std::size_t>(table.columnCount()));
      for (int c = 0; c < table.columnCount(); ++c) all[static_cast<std::size_t>(c)] = c;
      ui.showError("No column named " + shownToken(keyColumn) + " in " + path +
                   "; its columns are " + table.columnNames(all) + ".");
      return false;
    }
  }
  std::vector<int> columns;
  for (int c = 0; c < table.columnCount(); ++c) {
    // The key column never becomes a variable.
    if (c != key) columns.push_back(c);
  }
  if (columns.empty()) {
    ui.showError(path + " has no column besides the key column " +
                 shownToken(table.columnName(key)) +
                 ": nothing to merge (is the separator a comma, semicolon or tab?).");
    return false;
  }
  // Each object's variable names once, however many objects share them.
  std::unordered_map<std::string, std::string> existing;
  for (const auto& object : dataSet.objects) {
    for (const UserVariable& v : object->userVariables) {
      // Labels are keyed the same way as the column names below, so a name that differs only in
      // letter case clashes when case does not count. try_emplace keeps the first spelling seen,
      // and that is the one the message shows.
      existing.try_emplace(matchKey(v.label, caseSensitive), v.label);
    }
  }
  for (int c : columns) {
    std::string_view name = table.columnName(c);
    auto at = existing.find(matchKey(name, caseSensitive));
    if (at == existing.end()) continue;
    ui.showError("The objects already have a variable named " + shownToken(at->second) +
                 ": rename column " + shownToken(name) + " of " + path + " or leave it out.");
    return false;
  }

  // The rows by key.
  std::unordered_map<std::string, long> rowOfKey;
  rowOfKey.reserve(static_cast<std::size_t>(table.rowCount()));
  for (long r = 0; r < table.rowCount(); ++r) {
    std::string k = matchKey(table.field(r, key), caseSensitive);
    // A key that is blank after trimming is refused.
    if (k.empty()) {
      ui.showError("Line " + std::to_string(table.lineOf(r)) + " of " + path +
                   " has no key (column " + shownToken(table.columnName(key)) +
                   "): every row needs one.");
      return false;
    }
    // When a key repeats, emplace adds nothing and `at` points to the first row that had it.
    auto [at, added] = rowOfKey.emplace(std::move(k), r);
    if (!added) {
      // The note is added only when case is ignored and the two raw fields differ.
      std::string caseNote = caseSensitive || table.field(at->second, key) == table.field(r, key)
                                 ? ""
                                 : " (letter case does not count while 'set case' is off)";
      ui.showError("Lines " + std::to_string(table.lineOf(at->second)) + " and " +
                   std::to_string(table.lineOf(r)) + " of " + path + " have the same key " +
                   shownToken(trimmed(table.field(r, key))) + caseNote +
                   ": each key may stand in one row only.");
      return false;
    }
  }

  std::vector<TableVariable> variables;
  if (!planTableVariables(ui, path, table, dataSet, columns, variables)) return false;

  // The row of every object; what follows cannot fail, so the data change only from here.
  std::vector<long> rowOfObject(dataSet.objects.size(), -1);
  std::vector<bool> rowUsed(static_cast<std::size_t>(table.rowCount()), false);
  std::vector<std::string> unmatchedObjects;
  int matched = 0;
  int skippedMissing = 0;
  for (std::size_t i = 0; i < dataSet.objects.size(); ++i) {
    const DataObject& object = *dataSet.objects[i];
    // Objects marked missing get no row and are only counted.
    if (object.missing) {
      ++skippedMissing;
      continue;
    }
    // Object labels are matched by the same matchKey rule as the row keys.
    auto at = rowOfKey.find(matchKey(object.label, caseSensitive));
    if (at == rowOfKey.end()) {
      unmatchedObjects.push_back(objectName(static_cast<int>(i + 1), object));
      continue;
    }
    rowOfObject[i] = at->second;
    rowUsed[static_cast<std::size_t>(at->second)] = true;
    ++matched;
  }
  // Missing values will appear when an object has no row, since all of its variables are then
  // missing, or when a row in use has a missing cell. Unused rows are not checked, and the loops
  // stop at the first case found.
  bool anyMissing = !unmatchedObjects.empty();
  for (const TableVariable& v : variables) {
    for (long r = 0; r < table.rowCount() && !anyMissing; ++r) {
      anyMissing = rowUsed[static_cast<std::size_t>(r)] && v.missingIn(r);
    }
  }
  // Worked out before ensureMissingValue, which would set missingText.
  bool missingValueAdded = anyMissing && !dataSet.missingText;
  if (anyMissing) ensureMissingValue(dataSet);
  for (std::size_t i = 0; i < dataSet.objects.size(); ++i) {
    DataObject& object = *dataSet.objects[i];
    if (object.missing) continue;
    object.userVariables.reserve(object.userVariables.size() + variables.size());
    object.dataOrder.reserve(object.dataOrder.size() + variables.size());
    // rowOfObject holds -1 for an object without a row, which gives it all-missing values.
    if (!addTableVariables(ui, object, table, rowOfObject[i], variables)) return false;
  }

  ui.showText(" " + std::to_string(matched) + " of " + std::to_string(dataSet.objectCount()) +
              " objects matched a row of " + path + " by column " +
              shownToken(table.columnName(key)) + ".");
  // The limit is the variable count, so every variable is listed.
  showList(ui, " Variables added:", variableItems(variables), variables.size());
  if (!unmatchedObjects.empty()) {
    showList(ui,
             " " + std::to_string(unmatchedObjects.size()) +
                 (unmatchedObjects.size() == 1 ? " object has" : " objects have") + " no row:",
             unmatchedObjects);
  }
  std::vector<std::string> unusedRows;
  // Rows that no object matched are listed by line number and key.
  for (long r = 0; r < table.rowCount(); ++r) {
    if (rowUsed[static_cast<std::size_t>(r)]) continue;
    unusedRows.push_back("line " + std::to_string(table.lineOf(r)) + " (" +
                         std::string(trimmed(table.field(r, key))) + ")");
  }
  if (!unusedRows.empty()) {
    showList(ui,
             " " + std::to_string(unusedRows.size()) +
                 (unusedRows.size() == 1 ? " row has" : " rows have") + " no object:",
             unusedRows);
  }
  if (skippedMissing > 0) {
    ui.showText(" " + std::to_string(skippedMissing) +
                (skippedMissing == 1 ? " object is" : " objects are") +
                " marked MISSING and received no variables.");
  }
  if (missingValueAdded) ui.showText(" Missing values are written as NA.");
  return true;
}

}  // namespace talvex
