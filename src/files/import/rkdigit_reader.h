#pragma once

#include <string>

namespace talvex {

struct Context;
class DataSet;

// Reads a digitizer file of coordinate lines and comment lines, cut into objects by the
// counts of the import command: `points` coordinate lines and `curves` runs of coordinate
// lines per object (-1: all that remain), the points first when pointsFirst is set.
[[nodiscard]] bool readDigitizer(Context& context, const std::string& path, DataSet& dataSet,
                                 bool pointsFirst, int points, int curves);

}  // namespace talvex
