#pragma once

#include <string>
#include <string_view>

namespace talvex {

struct Context;
class DataSet;

// Reads a TPS landmark file (LM=, LM3=, CURVES=/OUTLINES=, IMAGE=, SCALE=, ID=, COMMENT=,
// VARIABLES= lines) into the data set, one object per LM line.
[[nodiscard]] bool readTpsText(Context& context, const std::string& path, std::string_view text,
                               DataSet& dataSet);

}  // namespace talvex
