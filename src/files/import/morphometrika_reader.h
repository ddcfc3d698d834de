#pragma once

#include <string>
#include <string_view>

namespace talvex {

struct Context;
class DataSet;

// A Morphometrika table: a header line (specimens, points, variables, dimension), a line of
// variable labels, then one tab-separated row for each specimen.
[[nodiscard]] bool readMorphometrikaText(Context& context, const std::string& path,
                                         std::string_view text, DataSet& dataSet);

// A Morphometrika outline file: the points and outlines of one specimen, read into one
// object. Opens the file itself (it is called by the import command, not the format table).
[[nodiscard]] bool readMorphometrikaOutline(Context& context, const std::string& path,
                                            DataSet& dataSet);

}  // namespace talvex
