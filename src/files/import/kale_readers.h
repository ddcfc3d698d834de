#pragma once

#include <string>
#include <string_view>

namespace talvex {

struct Context;
class DataSet;

// A link file: the number of links, then the point numbers of each link.
[[nodiscard]] bool readLinksText(Context& context, const std::string& path, std::string_view text,
                                 DataSet& dataSet);

// A KALE point file: "label points specimens", then each specimen's points and the next
// specimen's "label points" line.
[[nodiscard]] bool readKaleText(Context& context, const std::string& path, std::string_view text,
                                DataSet& dataSet);

// A MorphoSys file: F (specimen), C (chain-coded outline) and P (landmark) records.
[[nodiscard]] bool readMorphoSysText(Context& context, const std::string& path,
                                     std::string_view text, DataSet& dataSet);

}  // namespace talvex
