#pragma once

#include <string>
#include <string_view>

#include "files/import/markup_files.h"

namespace talvex {

struct Context;
class DataSet;

// A markups file in JSON (.mrk.json): the first point list of its "markups" (a markup of type
// "Fiducial"), its "coordinateSystem" (LPS unless it says RAS) and the "position" of each of
// its "controlPoints" with their labels; a point whose "positionStatus" is "missing" or
// "undefined", or whose position holds NaN or null, is missing. One file is one object,
// labelled by the file's name.
[[nodiscard]] bool readMrkFile(Context& context, const std::string& path, std::string_view text,
                               DataSet& dataSet, MarkupFileNotes& notes);

// The format table's reader: one file.
[[nodiscard]] bool readMrkText(Context& context, const std::string& path, std::string_view text,
                               DataSet& dataSet);

}  // namespace talvex
