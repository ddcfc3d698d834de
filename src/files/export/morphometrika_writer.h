#pragma once

#include <string>

namespace talvex {

struct Context;
class DataSet;

// A tab-separated table: a header line of counts, a line of column labels, then one row per
// object with its measurements, user variables and coordinates.
bool writeMorphometrika(Context& context, const std::string& path, const DataSet& set);

// The primary points and primary curves of the object numbered outlineId (1-based).
bool writeMorphometrikaOutline(Context& context, const std::string& path, const DataSet& set,
                               int outlineId);

}  // namespace talvex
