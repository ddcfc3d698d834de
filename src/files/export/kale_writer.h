#pragma once

#include <string>

namespace talvex {

struct Context;
class DataSet;

// The plot links as a link file: their count, then one pair of point numbers a line.
bool writeLinks(Context& context, const std::string& path, const DataSet& set);

// Two-dimensional objects in the KALE point format: a line with the label and point count
// (and, on the first, the number of objects), then the points, then an empty line.
bool writeKale(Context& context, const std::string& path, const DataSet& set);

}  // namespace talvex
