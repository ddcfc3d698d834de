#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace talvex {

struct Context;
class DataSet;
class TokenArray;
class UiHooks;

// What the matrix-parameter line of an NTSYS (or KALE-XT) matrix file says.
struct MatrixHeader {
  int rows = 0;
  int columns = 0;
  bool rowLabels = false;
  bool columnLabels = false;
  bool missing = false;
  std::string missingToken;
  int dimension = 0;              // from DIM=; 0 when absent
  std::vector<int> classColumns;  // from CLASS=, ascending
  std::vector<int> coordColumns;  // from COORDS=, ascending
};

// Finds and reads the matrix-parameter line: the first line that begins with a digit.
[[nodiscard]] bool readMatrixHeader(UiHooks& ui, std::string_view text, MatrixHeader& header);

// How readMatrixFile builds the objects: one per row; coordinate columns taken `dimension`
// at a time as points, or as the points of one curve per object; the other columns become
// DBL user variables.
struct MatrixLayout {
  bool curves = false;
  int dimension = 2;
  std::vector<bool> coordinate;  // one flag per column
};

[[nodiscard]] bool readMatrixFile(Context& context, const std::string& path, std::string_view text,
                                  DataSet& dataSet, const MatrixHeader& header,
                                  const MatrixLayout& layout);

// The parameters of a matrix import as typed on the command line.
struct MatrixParameters {
  int dimension = 0;  // 0: not given
  std::optional<std::string> missing;
  std::string classSpec;
  std::string coordSpec;
  bool curves = false;
};

// Takes the matrix parameters (dimension, missing value, classification and coordinate
// columns, points or curves) from the tokens, removing them; what remains is left.
[[nodiscard]] bool scanMatrixParameters(UiHooks& ui, TokenArray& tokens,
                                        MatrixParameters& parameters);

// Reads the matrix file: its header, merged with the parameters (which take precedence), then
// its rows.
[[nodiscard]] bool importMatrixFile(Context& context, const std::string& path,
                                    const MatrixParameters& parameters, DataSet& dataSet);

// Both steps, the file name being the last token left by the scan.
[[nodiscard]] bool importMatrix(Context& context, TokenArray& tokens, DataSet& dataSet);

}  // namespace talvex
