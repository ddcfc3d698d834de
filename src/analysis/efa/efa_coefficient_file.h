#pragma once

#include <string>
#include <vector>

namespace talvex {

class DataSet;
struct ProgramOptions;
struct Context;
struct EfaRecord;
struct EfaSettings;

// The coefficient file's text: comment lines, the matrix header and H + 1 lines per object,
// in the layout of a rectangular data matrix.
std::string efaCoefficientText(const ProgramOptions& options, const DataSet& data,
                               const EfaSettings& settings, const std::vector<EfaRecord>& records);

// The harmonic coefficients as a table for further statistics: one row per analysed object,
// the columns a1, b1, c1, d1, a2, ... (e and f for the third coordinate).
struct EfaCoefficientTable {
  std::vector<std::string> columns;
  // The 0-based data-set index of each row's object.
  std::vector<int> objects;
  // Row after row.
  std::vector<double> values;

  int rows() const { return static_cast<int>(objects.size()); }
  int cols() const { return static_cast<int>(columns.size()); }
  double at(int row, int col) const {
    return values[static_cast<std::size_t>(row) * columns.size() + static_cast<std::size_t>(col)];
  }
};

// The table of the given records; `analysed` tells which objects have coefficients.
EfaCoefficientTable makeEfaCoefficientTable(const std::vector<EfaRecord>& records,
                                            const std::vector<bool>& analysed);

// The table as CSV: label, group (its label, empty for ungrouped data), then the coefficients
// with every digit. Written safely; false when nothing was written, the reason reported.
bool writeEfaCoefficientCsv(Context& context, const DataSet& data, const EfaCoefficientTable& table,
                            const std::string& path);

// Writes (or appends, by the file-mode setting) the coefficient file; false when nothing was
// written, the reason reported.
bool writeEfaCoefficientFile(Context& context, const DataSet& data, const EfaSettings& settings,
                             const std::vector<EfaRecord>& records, const std::string& path);

}  // namespace talvex
