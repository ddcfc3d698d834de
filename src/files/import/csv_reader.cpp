/*
 * Turns a comma table with one row per specimen into the objects of a data set. readCsvFile drives
 * it: it reads and parses the file, drops a row-number column, checks the names, then fills a
 * Layout by choosing the label and group columns and then the coordinate columns, and treats every
 * remaining column as a user variable. orderByGroup computes a row order that keeps each group
 * together, RowReader adds one object per row in that order, and setRuns then records the groups
 * as consecutive runs, which holds only because the objects were added in that order. Each failure
 * is reported through the UI and ends the import with false.
 */
#include "files/import/csv_reader.h"

#include <algorithm>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/command_line.h"
#include "core/context.h"
#include "data/data_set.h"
#include "files/csv_table.h"
#include "files/import/import_common.h"
#include "files/input_file.h"
#include "files/table_merge.h"
#include "files/text_scanner.h"
#include "ui/text_services.h"
#include "ui/ui_hooks.h"

namespace talvex {
namespace {

// Which columns of the table are what.
struct Layout {
  // Column indexes into the table, with -1 for none; chooseLabelAndGroup may replace both
  // defaults.
  int label = 0;
  int group = -1;
  // Stays 2 unless findNamedCoordinates or chooseCoordinates sets it from dim= or from the
  // presence of z columns.
  int dimension = 2;
  // x1, y1[, z1], x2, ...: `dimension` columns per landmark.
  std::vector<int> coordinates;
  // Filled by readCsvFile with every column not taken as label, group or coordinate, in table
  // order.
  std::vector<int> variables;
};

// x1, Y12, z3: the axis (0, 1, 2) and the landmark number; false for any other name.
bool coordinateName(std::string_view name, int& axis, int& landmark) {
  // name[0] | 0x20 folds an upper-case letter, so X1 and x1 both match; a second character '0' is
  // refused, so x01 cannot be a second name for x1. For example Y12 gives axis 1, landmark 12,
  // while z, x0 and w3 all give false.
  if (name.size() < 2) return false;
  char letter = static_cast<char>(name[0] | 0x20);
  if (letter < 'x' || letter > 'z' || name[1] == '0') return false;
  axis = letter - 'x';
  return parseUnsigned(name.substr(1), landmark) && landmark > 0;
}

// The reverse of coordinateName, for messages: axis 1 and landmark 3 give y3.
std::string axisName(int axis, int landmark) {
  return std::string(1, static_cast<char>('x' + axis)) + std::to_string(landmark);
}

bool chooseLabelAndGroup(UiHooks& ui, const std::string& path, const CsvTable& table,
                         const CsvImportParameters& parameters, Layout& layout) {
  // An explicit label= must name an existing column; a misspelt name is an error rather than a
  // fall-back to the defaults.
  if (!parameters.labelColumn.empty()) {
    layout.label = table.findColumn(parameters.labelColumn);
    if (layout.label < 0) {
      ui.showError("No column named " + shownToken(parameters.labelColumn) + " in " + path +
                   " for the labels.");
      return false;
    }
  } else {
    int named = table.findColumn("label");
    if (named < 0) named = table.findColumn("id");
    // A table of coordinates only (R's row names left out) has no label column.
    int axis = 0;
    int landmark = 0;
    bool firstIsCoordinate = coordinateName(table.columnName(0), axis, landmark);
    // For example columns (label, x1, y1) use column 0 by name; (x1, y1, x2, y2) have no label
    // column (-1); (specimen, x1, y1) use column 0, the first column.
    layout.label = named >= 0 ? named : firstIsCoordinate ? -1 : 0;
  }
  int group = table.findColumn("group");
  // A group column that is also the label column, as with label=group, is not used for grouping,
  // so the group stays -1.
  if (group != layout.label) layout.group = group;
  return true;
}

// The columns that could hold coordinates: numeric ones other than the labels and groups.
std::vector<int> numericColumns(const CsvTable& table, const DataSet& dataSet,
                                const Layout& layout) {
  std::vector<int> columns;
  for (int c = 0; c < table.columnCount(); ++c) {
    if (c == layout.label || c == layout.group) continue;
    // The result keeps table order, which chooseCoordinates relies on when it takes the last
    // numeric columns.
    if (isNumericColumn(table, dataSet, c)) columns.push_back(c);
  }
  return columns;
}

// The columns named x1, y1[, z1], ...; true with no coordinates when there are none.
bool findNamedCoordinates(UiHooks& ui, const std::string& path, const CsvTable& table,
                          int dimension, Layout& layout) {
  std::map<std::pair<int, int>, int> named;  // (landmark, axis) -> column
  int landmarks = 0;
  bool anyZ = false;
  for (int c = 0; c < table.columnCount(); ++c) {
    int axis = 0;
    int landmark = 0;
    if (c == layout.label || c == layout.group ||
        !coordinateName(table.columnName(c), axis, landmark)) {
      continue;
    }
    // Two names for the same landmark and axis, such as x1 and X1, map to the same key and are
    // refused.
    if (!named.emplace(std::make_pair(landmark, axis), c).second) {
      ui.showError(path + " has two columns for " + axisName(axis, landmark) + ".");
      return false;
    }
    // Only the highest landmark number is kept here; gaps below it are caught by the loop further
    // down.
    landmarks = std::max(landmarks, landmark);
    anyZ = anyZ || axis == 2;
  }
  if (named.empty()) return true;
  // An explicit dim= wins; otherwise the presence of any z column makes the layout
  // three-dimensional.
  layout.dimension = dimension != 0 ? dimension : anyZ ? 3 : 2;
  if (anyZ && layout.dimension == 2) {
    ui.showError(path + " has z columns: import it with dim=3, or without dim=.");
    return false;
  }
  // Every landmark from 1 to the highest needs a column on each axis: x1, y1, x3, y3 fails at x2,
  // and dim=3 without z columns fails at z1. Columns are pushed landmark by landmark, axes within
  // each, the order RowReader reads them in.
  for (int k = 1; k <= landmarks; ++k) {
    for (int axis = 0; axis < layout.dimension; ++axis) {
      auto at = named.find({k, axis});
      if (at == named.end()) {
        ui.showError(path + " has landmark columns up to " + axisName(0, landmarks) +
                     " but no column " + axisName(axis, k) + ".");
        return false;
      }
      layout.coordinates.push_back(at->second);
    }
  }
  return true;
}

bool chooseCoordinates(UiHooks& ui, const std::string& path, const CsvTable& table,
                       const DataSet& dataSet, const CsvImportParameters& parameters,
                       Layout& layout) {
  if (parameters.landmarks == 0) {
    if (!findNamedCoordinates(ui, path, table, parameters.dimension, layout)) return false;
    if (!layout.coordinates.empty()) return true;
    // The error lists the numeric columns so that the user can count them for landmarks=N.
    std::vector<int> numeric = numericColumns(table, dataSet, layout);
    std::string list = numeric.empty() ? "it has none" : "they are " + table.columnNames(numeric);
    ui.showError("No landmark columns in " + path +
                 ": name them x1, y1[, z1], x2, ... or give landmarks=N [dim=3] to take the "
                 "last N x dim numeric columns (" +
                 list + ").");
    return false;
  }
  // With landmarks=N, the dimension defaults to 2 even when the table has z columns.
  layout.dimension = parameters.dimension != 0 ? parameters.dimension : 2;
  std::vector<int> numeric = numericColumns(table, dataSet, layout);
  const std::size_t wanted =
      static_cast<std::size_t>(parameters.landmarks) * static_cast<std::size_t>(layout.dimension);
  if (numeric.size() < wanted) {
    ui.showError(path + " has " + std::to_string(numeric.size()) +
                 " numeric columns; landmarks=" + std::to_string(parameters.landmarks) +
                 " with dim=" + std::to_string(layout.dimension) + " needs " +
                 std::to_string(wanted) + ".");
    return false;
  }
  // Takes the last `wanted` numeric columns, so any earlier numeric columns become variables; with
  // 40 numeric columns and landmarks=12 dim=3, the last 36 are coordinates and the first 4 remain
  // for readCsvFile to make variables.
  layout.coordinates.assign(numeric.end() - static_cast<std::ptrdiff_t>(wanted), numeric.end());
  return true;
}

// The rows in the order of their groups (groups in order of first appearance, rows in table
// order within each), with each group's size and label; no groups when the column is absent
// or empty throughout.
bool orderByGroup(UiHooks& ui, const std::string& path, const CsvTable& table,
                  const DataSet& dataSet, int column, bool caseSensitive, std::vector<long>& order,
                  std::vector<long>& sizes, std::vector<std::string>& labels) {
  // The order starts as the identity, which is also the result when there is no group column.
  order.resize(static_cast<std::size_t>(table.rowCount()));
  for (long r = 0; r < table.rowCount(); ++r) order[static_cast<std::size_t>(r)] = r;
  if (column < 0) return true;
  std::vector<int> groupOf(static_cast<std::size_t>(table.rowCount()), -1);
  std::unordered_map<std::string, int> groups;
  long firstWithout = -1;
  for (long r = 0; r < table.rowCount(); ++r) {
    double value = 0.0;
    // A row without a group is only remembered here; it is an error only if some other row has a
    // group, so an empty group column means no grouping.
    if (classifyCell(table, dataSet, r, column, value) == CellKind::kMissing) {
      if (firstWithout < 0) firstWithout = r;
      continue;
    }
    std::string_view text = trimmed(table.field(r, column));
    std::string key(text);
    // Without case sensitivity, A and a are one group, labelled with the spelling seen first.
    if (!caseSensitive) toLowerCase(key);
    // A new key takes the next group number, so groups are numbered in order of first appearance.
    auto [at, added] = groups.emplace(key, static_cast<int>(labels.size()));
    if (added) {
      labels.emplace_back(text);
      sizes.push_back(0);
    }
    groupOf[static_cast<std::size_t>(r)] = at->second;
    ++sizes[static_cast<std::size_t>(at->second)];
  }
  if (labels.empty()) return true;
  if (firstWithout >= 0) {
    ui.showError("Line " + std::to_string(table.lineOf(firstWithout)) + " of " + path +
                 " has no group (column " + shownToken(table.columnName(column)) +
                 "): give every row a group, or none.");
    return false;
  }
  // The stable sort keeps table order within each group. For example rows 0, 1, 2 with groups B,
  // A, B give B=0 and A=1, the order 0, 2, 1 and the sizes 2 and 1.
  std::stable_sort(order.begin(), order.end(), [&](long a, long b) {
    return groupOf[static_cast<std::size_t>(a)] < groupOf[static_cast<std::size_t>(b)];
  });
  return true;
}

// The data set's grouping as runs of the given sizes, labelled.
void setRuns(DataSet& dataSet, const std::vector<long>& sizes,
             const std::vector<std::string>& labels) {
  std::size_t next = 0;
  for (std::size_t g = 0; g < sizes.size(); ++g) {
    // The objects must already stand in group order; `next` walks them, one run after another.
    for (long k = 0; k < sizes[g]; ++k) dataSet.objects[next++]->group = static_cast<int>(g);
    // groupSpec has a fixed number of entries, so a group beyond them gets no spec and
    // groupSpecCount is capped to match.
    if (g < dataSet.groupSpec.size()) dataSet.groupSpec[g] = std::to_string(sizes[g]);
  }
  dataSet.groupSpecCount = static_cast<int>(std::min(sizes.size(), dataSet.groupSpec.size()));
  dataSet.groupLabels = labels;
  dataSet.groupCount = static_cast<int>(sizes.size());
  dataSet.grouped = true;
  dataSet.groupingDescription = "Grouped by the table's group column.";
}

// Adds one object per table row, reading each landmark's `dimension` coordinates into the reused
// coordinates_ buffer. It holds references, so the path, table, data set and layout must outlive
// it.
class RowReader {
 public:
  RowReader(Context& context, const std::string& path, const CsvTable& table, DataSet& dataSet,
            const Layout& layout)
      : context_(context),
        path_(path),
        table_(table),
        set_(dataSet),
        layout_(layout),
        coordinates_(static_cast<std::size_t>(layout.dimension)) {}

  bool read(long row, const std::vector<TableVariable>& variables) {
    // With no label column (-1) the object gets an empty label; a null object means addObject
    // failed and the import stops.
    DataObject* object = set_.addObject(
        context_, layout_.label < 0 ? std::string() : labelText(table_.field(row, layout_.label)),
        false);
    if (object == nullptr) return false;
    // For example 36 coordinate columns with dimension 3 give 12 landmarks.
    const std::size_t landmarks = layout_.coordinates.size() / coordinates_.size();
    object->points.items.reserve(landmarks);
    object->dataOrder.reserve(landmarks + variables.size());
    object->userVariables.reserve(variables.size());
    // A single iterator runs over all coordinate columns, moving on once per axis read.
    auto column = layout_.coordinates.begin();
    for (std::size_t k = 0; k < landmarks; ++k) {
      bool missing = false;
      for (double& value : coordinates_) {
        switch (classifyCoordinate(table_, set_, row, *column, value)) {
          case CellKind::kNumber:
            break;
          case CellKind::kMissing:
            // A missing cell does not stop the loop, so the column iterator stays aligned for the
            // next landmark; the whole point becomes missing.
            missing = true;
            break;
          case CellKind::kText:
            context_.ui.showError("Line " + std::to_string(table_.lineOf(row)) + " of " + path_ +
                                  ": column " + shownToken(table_.columnName(*column)) + " holds " +
                                  shownToken(table_.field(row, *column)) + ", not a coordinate.");
            return false;
        }
        ++column;
      }
      // The missing value is set up before a missing point is added to the object.
      if (missing) ensureMissingValue(set_);
      if (!object->addPoint(context_.ui, "", missing ? nullptr : coordinates_.data(), missing)) {
        return false;
      }
    }
    // The user variables come after the points, taken from the same row.
    return addTableVariables(context_.ui, *object, table_, row, variables);
  }

 private:
  Context& context_;
  const std::string& path_;
  const CsvTable& table_;
  DataSet& set_;
  const Layout& layout_;
  std::vector<double> coordinates_;
};

// Checked before any object is added, so that readCsvFile can set up the missing value for the
// variables first.
bool anyMissingValue(const CsvTable& table, const std::vector<TableVariable>& variables) {
  for (const TableVariable& v : variables) {
    for (long r = 0; r < table.rowCount(); ++r) {
      if (v.missingIn(r)) return true;
    }
  }
  return false;
}

}  // namespace

// Parameters match case-insensitively by prefix. A recognised token is removed and i stays put,
// because the next token shifts into its place; other tokens are kept for the caller. A repeated
// parameter overwrites the earlier one.
bool scanCsvParameters(UiHooks& ui, TokenArray& tokens, CsvImportParameters& parameters) {
  int i = 0;
  while (i < tokens.count()) {
    std::string lower = lowerCased(tokens[i]);
    if (lower.starts_with("landmarks=")) {
      if (!parseUnsigned(afterEquals(lower), parameters.landmarks) || parameters.landmarks < 1) {
        ui.showError("landmarks= takes the number of landmarks, such as landmarks=12.");
        return false;
      }
    } else if (lower.starts_with("dim=")) {
      std::string value = afterEquals(lower);
      if (value != "2" && value != "3") {
        ui.showError("dim= takes 2 or 3.");
        return false;
      }
      // Only "2" or "3" get here, so the first character gives 2 or 3.
      parameters.dimension = value[0] - '0';
    } else if (lower.starts_with("label=")) {
      // The value is taken from the original token, not the lower-cased one, so the column name
      // keeps its case.
      parameters.labelColumn = afterEquals(tokens[i]);
      if (parameters.labelColumn.empty()) {
        ui.showError("label= needs a column name, such as label=ID.");
        return false;
      }
    } else {
      ++i;
      continue;
    }
    tokens.removeTokens(i, 1);
  }
  return true;
}

bool readCsvFile(Context& context, const std::string& path, const CsvImportParameters& parameters,
                 DataSet& dataSet) {
  UiHooks& ui = context.ui;
  InputText contents;
  if (!readInputFile(ui, path, contents)) return false;
  CsvTable table;
  if (!table.parse(ui, path, contents)) return false;
  // Remembered only for the closing summary line.
  const bool rowNumbers = table.dropRowNumberColumn();
  if (!checkColumnNames(ui, path, table, context.options.caseSensitive)) return false;

  Layout layout;
  if (!chooseLabelAndGroup(ui, path, table, parameters, layout) ||
      !chooseCoordinates(ui, path, table, dataSet, parameters, layout)) {
    return false;
  }
  std::vector<bool> taken(static_cast<std::size_t>(table.columnCount()), false);
  if (layout.label >= 0) taken[static_cast<std::size_t>(layout.label)] = true;
  if (layout.group >= 0) taken[static_cast<std::size_t>(layout.group)] = true;
  // Marks the columns already used; every column left unmarked becomes a variable, in table order.
  for (int c : layout.coordinates) taken[static_cast<std::size_t>(c)] = true;
  for (int c = 0; c < table.columnCount(); ++c) {
    if (!taken[static_cast<std::size_t>(c)]) layout.variables.push_back(c);
  }
  std::vector<int> named;
  if (layout.label >= 0) named.push_back(layout.label);
  if (layout.group >= 0) named.push_back(layout.group);
  std::vector<TableVariable> variables;
  // The label and group columns are checked as text cells; the variable columns are planned
  // separately.
  if (!checkTextCells(ui, path, table, named) ||
      !planTableVariables(ui, path, table, dataSet, layout.variables, variables)) {
    return false;
  }
  std::vector<long> order;
  std::vector<long> sizes;
  std::vector<std::string> groupLabels;
  if (!orderByGroup(ui, path, table, dataSet, layout.group, context.options.caseSensitive, order,
                    sizes, groupLabels)) {
    return false;
  }

  dataSet.fileName = path;
  // The dimension is set before any object is added.
  dataSet.setDimension(layout.dimension);
  if (anyMissingValue(table, variables)) ensureMissingValue(dataSet);
  dataSet.objects.reserve(order.size());
  RowReader reader(context, path, table, dataSet, layout);
  // Rows are read in group order, not table order, so setRuns can describe the groups as runs.
  for (long row : order) {
    if (!reader.read(row, variables)) return false;
  }
  if (!sizes.empty()) setRuns(dataSet, sizes, groupLabels);

  // chooseCoordinates succeeded, so the coordinates are never empty here, and the front() and
  // back() calls below have columns to name.
  const int landmarks = static_cast<int>(layout.coordinates.size()) / layout.dimension;
  std::string columns = layout.label < 0
                            ? std::string(" No label column: objects unlabelled")
                            : " Labels from column " + shownToken(table.columnName(layout.label));
  if (layout.group >= 0) {
    columns += sizes.empty() ? "; column " + shownToken(table.columnName(layout.group)) +
                                   " is empty: no groups"
                             : "; " + std::to_string(sizes.size()) + " groups from column " +
                                   shownToken(table.columnName(layout.group));
  }
  if (rowNumbers) columns += "; row numbers left out";
  ui.showText(columns + ".");
  ui.showText(" " + std::to_string(landmarks) + " " + std::to_string(layout.dimension) +
              (landmarks == 1 ? "-dimensional landmark from columns "
                              : "-dimensional landmarks from columns ") +
              shownToken(table.columnName(layout.coordinates.front())) + " to " +
              shownToken(table.columnName(layout.coordinates.back())) + ".");
  if (!variables.empty()) {
    showList(ui, " Variables:", variableItems(variables), variables.size());
  }
  // The native file's group command holds at most that many groups; a save joins the rest.
  if (sizes.size() > static_cast<std::size_t>(DataSet::kMaxGroupSpecs)) {
    ui.showText(" Note: a saved data file keeps " + std::to_string(DataSet::kMaxGroupSpecs) +
                " groups, the last of them all objects after the 19th group; export csv keeps "
                "every group.");
  }
  return true;
}

}  // namespace talvex
