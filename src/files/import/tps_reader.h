#pragma once

#include <string>
#include <string_view>

namespace talvex {

struct Context;
class DataSet;

// Reads a TPS landmark file (LM=, LM3=, CURVES=/OUTLINES=, IMAGE=, SCALE=, ID=, COMMENT=,
// VARIABLES= lines) into the data set, one object per LM line. SCALE is applied only when
// every specimen carries a usable one; otherwise none is, and the reply says so.
[[nodiscard]] bool readTpsText(Context& context, const std::string& path, std::string_view text,
                               DataSet& dataSet);

// The same, applying each specimen's SCALE where it has one ("import tps FILE scale=apply").
[[nodiscard]] bool readTpsTextScalingWherePresent(Context& context, const std::string& path,
                                                  std::string_view text, DataSet& dataSet);

}  // namespace talvex
