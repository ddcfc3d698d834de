#pragma once

#include <string>

namespace talvex {

struct Context;
class DataSet;

// The objects as a tidy table, one row per object: label, group (its label; empty when the
// data are ungrouped), every user variable by name, then the primary landmarks' coordinates
// x1,y1[,z1],x2,... A missing value is an empty field; numbers keep every digit; a field is
// quoted when it holds a comma, a quote, a line end or blanks at an end, and a text that would
// read back as a number or as missing is quoted too, so that it stays a text. With `curves`
// every primary curve's points follow as further coordinate columns, numbered on after the
// landmarks (a closed curve without its repeated end point), as the analyses take them as
// semilandmarks; every object must then have the same curves.
bool writeCsv(Context& context, const std::string& path, const DataSet& set, bool curves = false);

}  // namespace talvex
