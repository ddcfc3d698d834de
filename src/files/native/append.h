#pragma once

#include <string>

namespace talvex {

struct Context;
class DataSet;

// Reads a second native data file into the loaded data set. On failure the data set holds
// part of the file, so the caller must discard it.
bool appendDataFile(Context& context, const std::string& fileName, DataSet& dataSet);

}  // namespace talvex
