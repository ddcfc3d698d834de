#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace talvex {

struct Context;
class DataSet;
class UiHooks;

// Markup files (.fcsv, .mrk.json) hold one specimen each, in one of two coordinate systems of
// medical images: LPS (x to the left, y to the back) or RAS (x to the right, y to the front),
// z up in both. The program keeps LPS; a RAS file has x and y negated.
enum class MarkupSystem { kLps, kRas };

struct MarkupPoint {
  std::string label;
  double xyz[3] = {0.0, 0.0, 0.0};
  bool missing = false;
};

// What reading one file found that the reply mentions.
struct MarkupFileNotes {
  std::string label;           // the specimen's label (the file's name)
  bool converted = false;      // RAS coordinates, negated to LPS
  bool systemAssumed = false;  // the file names no system: RAS, what old files were written in
  int markups = 1;             // point lists and other markups of a JSON file
  int markupRead = 1;          // the one read (1-based)
  bool noPoints = false;
};

// Reads the text of one markup file into one new object of the data set.
using MarkupFileReader = bool (*)(Context& context, const std::string& path, std::string_view text,
                                  DataSet& dataSet, MarkupFileNotes& notes);

// The file's name without its directory and, when it ends so (in any letter case), without
// the ending: "scans/ant12.mrk.json" with ".mrk.json" gives "ant12".
std::string markupLabel(std::string_view path, std::string_view ending);

// Appends the specimen as an object of its own, in LPS. A missing point needs the data set's
// missing value to be saved as missing: "NA" is taken when none is set.
[[nodiscard]] bool addMarkupObject(Context& context, DataSet& dataSet, const std::string& label,
                                   const std::vector<MarkupPoint>& points, MarkupSystem system);

// "PATH, line N: REASON." (and ", column C" when a column is given).
bool reportMarkupError(UiHooks& ui, std::string_view path, unsigned long line,
                       std::string_view reason, unsigned long column = 0);

// Reads the files in the order given, each one object; `source` names them in the summary
// (the one name or pattern typed; empty when several were). Shows the notes of every file when
// all are read.
[[nodiscard]] bool readMarkupFiles(Context& context, MarkupFileReader read,
                                   const std::string& source, const std::vector<std::string>& paths,
                                   DataSet& dataSet);

// One file whose text is in memory already, the notes shown at once: the format table's way in.
[[nodiscard]] bool readMarkupText(Context& context, MarkupFileReader read, const std::string& path,
                                  std::string_view text, DataSet& dataSet);

// The notes of the files read, a few lines whatever their number.
void showMarkupNotes(UiHooks& ui, const std::vector<MarkupFileNotes>& notes);

}  // namespace talvex
