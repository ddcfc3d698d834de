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

// One readable format: its code, the keywords that name it in an import command
// (blank-separated; none for a format reached otherwise) and its reader. A reader without
// `readsText` is handed an empty text: it only needs to know that the path is a regular file
// (images). A format that takes parameters has no reader here: the import command reads its
// parameters and calls its reader (runImport).
struct FormatEntry {
  int code;
  std::string_view keywords;
  bool readsText;
  FormatReader read;
};

// Every readable format, by code (0 native, 1 NTSYS matrix, 2 links, 3 nothing, 4 MorphoSys,
// 5 KALE, 6 digitizer, 8 TPS, 9 bitmap, 10 TIFF, 11 Morphometrika, 12 Morphometrika outline,
// 13 TPS with each SCALE applied where present, 20 tables, 30 Morphologika, 31 and 32 markup
// files as .fcsv and .mrk.json, one specimen a file).
std::span<const FormatEntry> formatTable();
const FormatEntry* findFormat(int code);
// The format a (lower-case) import keyword names, or null.
const FormatEntry* formatNamed(std::string_view keyword);

// The loading step of "open" (format 0) and "import": opens the file (regular files only),
// runs the format's reader with the loading flag raised, and on success records the load.
[[nodiscard]] bool LoadDataFile(Context& context, const std::string& fileName, int formatCode,
                                DataSet& dataSet);

// What every successful load ends with: curve statistics, then the summary line and a time
// stamp as program comments.
void recordLoad(DataSet& dataSet);

}  // namespace talvex
