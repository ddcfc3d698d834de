#pragma once

#include <string>
#include <string_view>

namespace talvex {

struct Context;
class DataSet;
class UiHooks;

// The file an export writes. Opening answers the file-mode question and makes sure the file
// can be written; the writer then builds the whole text, and only commit touches the file on
// disk. An export that fails or is cancelled therefore leaves an existing file as it was, and
// a file that did not exist is not left behind.
class ExportFile {
 public:
  ExportFile() = default;
  ExportFile(const ExportFile&) = delete;
  ExportFile& operator=(const ExportFile&) = delete;
  ~ExportFile();

  // By the fileMode setting when the file exists: APPEND appends (or, with appendAllowed
  // off, fails with "Append not allowed."), OVERWRITE replaces, INQUIRE asks. False, having
  // reported why, when the user cancels or the file cannot be written.
  bool open(Context& context, const std::string& path, bool appendAllowed);

  // The text the export writes; appended texts get their heading at commit.
  std::string& text() { return text_; }

  // Writes the text to the file; false, having reported why, when that fails (the file on
  // disk is then unchanged).
  bool commit(UiHooks& ui);

 private:
  std::string path_;
  bool append_ = false;
  // The file was made by open to test that it can be made; it goes again unless committed.
  bool madeByOpen_ = false;
  bool committed_ = false;
  std::string text_;
};

// The checks every export makes before it writes: equal dimensions, equal point counts
// (primary plus secondary) and equal user variables, each when asked for. Reports the first
// failure as a line of text (after the data set's own detail) and returns false.
bool checkExportConsistency(UiHooks& ui, const DataSet& set, bool checkDimension, bool checkPoints,
                            bool checkUserVariables, int& dimension, int& points,
                            int& userVariables);

// A text field of a CSV table the analyses write: quoted, with its quotes doubled, when it
// holds a comma, a quote or a line end, so that a CSV reader keeps the columns.
std::string csvField(std::string_view text);

}  // namespace talvex
