#pragma once

#include <string>

namespace talvex {

struct Context;
class DataSet;

// Reads a second native data file into a data set. On failure the data set holds part of the
// file, so the caller appends to a copy and keeps the original.
bool appendDataFile(Context& context, const std::string& fileName, DataSet& dataSet);

}  // namespace talvex
