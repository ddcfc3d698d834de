#pragma once

#include <string>
#include <string_view>

// Numbers are read as the scanner reads them (parseNumberToken). Files of every format, the
// native one included, are loaded through LoadDataFile of files/import/format_table.h.
#include "files/text_scanner.h"

namespace talvex {

struct Context;
class DataSet;

// Reads a native data file into the data set. Unless appending, the data set remembers the
// file as its native source. Reports the first error with its line number and returns false;
// what was read before the error stays in the data set, so callers discard it.
[[nodiscard]] bool ReadNativeFile(Context& context, const std::string& fileName, DataSet& dataSet,
                                  bool append);

// The same for a file already read into memory (the format table's reader of code 0).
[[nodiscard]] bool readNativeText(Context& context, const std::string& fileName,
                                  std::string_view text, DataSet& dataSet, bool append);

}  // namespace talvex
