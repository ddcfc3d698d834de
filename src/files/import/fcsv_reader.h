#pragma once

#include <string>
#include <string_view>

#include "files/import/markup_files.h"

namespace talvex {

struct Context;
class DataSet;

// A markup point list as a comma table (.fcsv): "#" header lines, of which the reader uses
// "# CoordinateSystem = RAS|LPS|0|1" and "# columns = id,x,y,z,...", then one control point
// a line. An empty or NaN coordinate makes the point missing. One file is one object,
// labelled by the file's name.
[[nodiscard]] bool readFcsvFile(Context& context, const std::string& path, std::string_view text,
                                DataSet& dataSet, MarkupFileNotes& notes);

// The format table's reader: one file.
[[nodiscard]] bool readFcsvText(Context& context, const std::string& path, std::string_view text,
                                DataSet& dataSet);

}  // namespace talvex
