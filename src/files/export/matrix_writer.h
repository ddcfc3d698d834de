#pragma once

#include <string>

namespace talvex {

struct Context;
class DataSet;

// How the plain matrix is laid out (the options of the export command).
struct MatrixLayout {
  int pageWidth = 0;  // 0: rows are not wrapped
  bool commas = false;
  bool quotes = false;
  bool indices = false;
  bool comments = false;
  bool labels = false;
};

// One row per object: measurement values, user variables, primary and secondary point
// coordinates. Text variables are numbered in place of their text when `indices` is set,
// which gives the data set's variables their translation codes.
bool writeMatrix(Context& context, const std::string& path, DataSet& set,
                 const MatrixLayout& layout);

// The same table as a labelled rectangular matrix whose leading columns (measurements and
// user variables) are classification columns; text variables are always numbered.
bool writeNtsys(Context& context, const std::string& path, DataSet& set);

}  // namespace talvex
