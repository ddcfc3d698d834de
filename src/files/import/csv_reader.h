#pragma once

#include <string>

namespace talvex {

struct Context;
class DataSet;
class TokenArray;
class UiHooks;

// How a tidy table becomes objects, as typed after "import csv".
struct CsvImportParameters {
  int landmarks = 0;        // landmarks=N; 0: the columns named x1, y1, ... are the coordinates
  int dimension = 0;        // dim=2|3; 0: not given
  std::string labelColumn;  // label=COLUMN
};

// Takes the parameters from the tokens, removing them; false, having reported why, at a bad
// value.
[[nodiscard]] bool scanCsvParameters(UiHooks& ui, TokenArray& tokens,
                                     CsvImportParameters& parameters);

// Reads a table with a row for each specimen into the new data set: the label column (label=,
// else a column named label or id, else the first), a column named group as the grouping
// (groups as runs in order of first appearance), the landmark columns (x1, y1[, z1], x2, ... by
// name, or with landmarks=N the last N x dim numeric columns), and every other column as a user
// variable typed as merge types it.
[[nodiscard]] bool readCsvFile(Context& context, const std::string& path,
                               const CsvImportParameters& parameters, DataSet& dataSet);

}  // namespace talvex
