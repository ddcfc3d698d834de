#pragma once

#include <span>
#include <string>
#include <string_view>

namespace talvex {

struct Context;
class DataSet;

// Reads the text of a whole file, already in memory, into the new data set. Reports its own
// errors; what it added before a failure stays (the caller discards the data set).
using FormatReader = bool (*)(Context& context, const std::string& path, std::string_view text,
                              DataSet& dataSet);

// One readable format of LoadDataFile. A reader without `readsText` is handed an empty text:
// it only needs to know that the path is a regular file (images).
struct FormatEntry {
  int code;
  bool readsText;
  FormatReader read;
};

// The formats LoadDataFile reads, by code (0 native, 2 links, 3 nothing, 4 MorphoSys, 5 KALE,
// 8 TPS, 9 bitmap, 10 TIFF, 11 Morphometrika, 13 TPS with each SCALE applied where present).
// Codes 1, 6 and 12 take parameters and are called by the import command directly.
std::span<const FormatEntry> formatTable();
const FormatEntry* findFormat(int code);

// The loading step of "open" (format 0) and "import": opens the file (regular files only),
// runs the format's reader with the loading flag raised, and on success records the load.
[[nodiscard]] bool LoadDataFile(Context& context, const std::string& fileName, int formatCode,
                                DataSet& dataSet);

// What every successful load ends with: curve statistics, then the summary line and a time
// stamp as program comments.
void recordLoad(DataSet& dataSet);

}  // namespace talvex
