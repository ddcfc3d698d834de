#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace talvex {

class DataSet;
class UiHooks;

// A table of text cells as spreadsheets, R and Python write it: a header row of column names,
// then one row per record, fields separated by commas, semicolons or tabs (whichever the header
// line holds most of). A field may be quoted ("a ""b"", c"), and a quoted field may run over
// several lines. UTF-8 with or without a byte-order mark; LF, CR LF or CR line ends. Blanks
// around an unquoted field are dropped; a quoted field keeps its text exactly. Empty lines, and
// rows whose every field is empty (spreadsheets add them), are passed over.
class CsvTable {
 public:
  // Parses the text; false, having reported why ("Line N of <name>: ..."), when it is not a
  // table. `name` names the file in messages. The cells are views of the text where they can
  // be: the text must outlive the table.
  [[nodiscard]] bool parse(UiHooks& ui, std::string_view name, std::string_view text);

  char separator() const { return separator_; }
  // With semicolons between fields a decimal comma stands for the decimal point.
  bool decimalComma() const { return separator_ == ';'; }

  int columnCount() const { return columns_; }
  long rowCount() const { return rows_; }
  std::string_view columnName(int column) const { return cell(0, column); }
  // Rows are counted from 0, the header not included.
  std::string_view field(long row, int column) const { return cell(row + 1, column); }
  // True when the field was written in quotes: R and spreadsheets quote text, never numbers.
  bool quoted(long row, int column) const {
    return (flags_[index(row + 1, column)] & kQuoted) != 0;
  }
  // The physical line (1-based) on which a row begins.
  unsigned long lineOf(long row) const { return lines_[static_cast<std::size_t>(row + 1)]; }
  bool spansLines(long row, int column) const {
    return field(row, column).find_first_of("\r\n") != std::string_view::npos;
  }

  // The column of this name: spelled exactly so, else the one column whose name differs only
  // in letter case; -1 when there is none.
  int findColumn(std::string_view name) const;
  // The names of the columns joined by ", ".
  std::string columnNames(const std::vector<int>& columns) const;

  // Removes a leading column with an empty name that holds the row numbers 1, 2, 3, ... (R's
  // row names); true when there was one.
  bool dropRowNumberColumn();

 private:
  // Where a cell's text lies: in the parsed text, or (a quoted field with doubled quotes) in
  // the table's own copy.
  struct Cell {
    std::uint32_t begin = 0;
    std::uint32_t length = 0;
  };
  static constexpr std::uint8_t kQuoted = 1;
  static constexpr std::uint8_t kCopied = 2;

  std::size_t index(long row, int column) const {
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) +
           static_cast<std::size_t>(column);
  }
  std::string_view cell(long row, int column) const {
    std::size_t i = index(row, column);
    std::string_view from = (flags_[i] & kCopied) != 0 ? std::string_view(copies_) : text_;
    return from.substr(cells_[i].begin, cells_[i].length);
  }

  char separator_ = ',';
  int columns_ = 0;
  long rows_ = 0;
  std::string_view text_;
  std::string copies_;
  // Every cell, header first, row by row.
  std::vector<Cell> cells_;
  std::vector<std::uint8_t> flags_;
  std::vector<unsigned long> lines_;
};

// What a cell of a table holds for the data: nothing (empty, NA, NaN or the data set's missing
// value), a number, or a text.
enum class CellKind : std::uint8_t { kMissing, kNumber, kText };

// Classifies a cell. A number is a decimal number (with a decimal comma when the table has
// one) that has no leading zero before another digit (007 is a code, not seven) and is not
// quoted, unless `quotedNumbers` (a column known to hold numbers). The value is set for a
// number.
CellKind classifyCell(const CsvTable& table, const DataSet& dataSet, long row, int column,
                      double& value, bool quotedNumbers = false);

// A cell of a coordinate column: any number (a leading zero included) is a coordinate; the
// common case, a plain number, is read once.
CellKind classifyCoordinate(const CsvTable& table, const DataSet& dataSet, long row, int column,
                            double& value);

// How a column of a table becomes a user variable: DBL when every cell that is not missing is
// a number, else TEXT.
bool isNumericColumn(const CsvTable& table, const DataSet& dataSet, int column);

// A cell that becomes the text of a TEXT variable or a label is kept within this many
// characters: the native file reads no more back.
inline constexpr std::size_t kMaxCellText = 255;

// Refuses a column without a name and two columns of one name (names equal but for letter
// case count as one name unless case matters); false, having reported it.
bool checkColumnNames(UiHooks& ui, std::string_view name, const CsvTable& table,
                      bool caseSensitive);

// Checks that every cell of the columns can be kept as text (not too long, on one line);
// false, having reported the first that cannot, naming its line and column.
bool checkTextCells(UiHooks& ui, std::string_view name, const CsvTable& table,
                    const std::vector<int>& columns);

}  // namespace talvex
