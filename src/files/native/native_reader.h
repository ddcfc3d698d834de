#pragma once

#include <string>
#include <string_view>

namespace talvex {

struct Context;
class DataSet;

// Reads a native data file into the data set. Unless appending, the data set remembers the
// file as its native source. Reports the first error with its line number and returns false;
// what was read before the error stays in the data set, so callers discard it.
bool ReadNativeFile(Context& context, const std::string& fileName, DataSet& dataSet, bool append);

// The loading step of "open" (format 0) and "import": reads the file and records the summary
// line and a time stamp as program comments.
bool LoadDataFile(Context& context, const std::string& fileName, int formatCode, DataSet& dataSet);

// A number as the data file allows it: the decimal forms that parseReal accepts, finite.
bool parseNumberToken(std::string_view token, double& value);

}  // namespace talvex
