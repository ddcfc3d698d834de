/*
 * Reads a delimited text table into cell positions over the caller's text and classifies its cells
 * for import as data. parse makes one pass. It picks the separator from the header line, then
 * walks the fields. For each field it records a begin and length as 32-bit offsets, either into
 * the text or into copies_ when doubled quotes had to be removed. It also records a flag byte per
 * field and the starting line of each kept row. Accessors index cells row by row with the header
 * as row 0. The free functions then decide what a field means, and refuse header names and cells
 * the data cannot keep.
 */
#include "files/csv_table.h"

#include <algorithm>
#include <array>
#include <limits>
#include <unordered_map>

#include "data/data_set.h"
#include "files/text_scanner.h"
#include "ui/text_services.h"
#include "ui/ui_hooks.h"

namespace talvex {
namespace {

// The UTF-8 byte-order mark, dropped when the text begins with it.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The separator the header line holds most of, outside quotes; a tie goes to the tab, then to
// the semicolon (a header "length;width,mm" is a semicolon table with a comma in a name).
char detectSeparator(std::string_view text, char lineEnd) {
  // Only the first line is counted, ending at the first line end outside quotes. For example,
  // "a;b;c,d" has two semicolons against one comma and gives ';'. "a\tb;c" ties one to one and
  // gives the tab.
  std::size_t tabs = 0, semicolons = 0, commas = 0;
  bool inQuotes = false;
  for (char c : text) {
    if (c == '"') {
      inQuotes = !inQuotes;
    } else if (!inQuotes) {
      if (c == lineEnd) break;
      tabs += c == '\t';
      semicolons += c == ';';
      commas += c == ',';
    }
  }
  if (tabs > 0 && tabs >= semicolons && tabs >= commas) return '\t';
  if (semicolons > 0 && semicolons >= commas) return ';';
  return ',';
}

std::string lineMessage(std::string_view name, unsigned long line, std::string_view what) {
  return "Line " + std::to_string(line) + " of " + std::string(name) + ": " + std::string(what);
}

}  // namespace

bool CsvTable::parse(UiHooks& ui, std::string_view name, std::string_view text) {
  *this = CsvTable();
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  if (text.find('\0') != std::string_view::npos) {
    ui.showError(std::string(name) + " is not a text table (it holds zero bytes).");
    return false;
  }
  // Cells are kept as 32-bit places in the text.
  if (text.size() >= std::numeric_limits<std::uint32_t>::max()) {
    ui.showError(std::string(name) + " is too large for a table (4 GB or more).");
    return false;
  }
  text_ = text;
  // Lines end at LF (a CR before it belongs to the line end); a file without any LF is one of
  // the old Macintosh kind, whose lines end at CR.
  const char lineEnd = text.find('\n') == std::string_view::npos ? '\r' : '\n';
  const bool stripCarriageReturns = lineEnd == '\n';
  // A tab is padding only when it is not the separator. Otherwise the empty field between two
  // adjacent tabs would be swallowed.
  auto blank = [&](char c) { return c == ' ' || (c == '\t' && separator_ != '\t'); };
  auto place = [](std::size_t at) { return static_cast<std::uint32_t>(at); };

  std::size_t pos = 0;
  unsigned long line = 1;
  bool haveHeader = false;
  while (pos < text.size()) {
    if (!haveHeader) {
      // Detection runs again at each line until a non-empty header row is kept, so leading empty
      // lines do not decide the separator.
      separator_ = detectSeparator(text.substr(pos), lineEnd);
      // No more cells than separators and line ends: the lists never grow by copying.
      std::size_t bound = static_cast<std::size_t>(
          std::count_if(text.begin() + static_cast<std::ptrdiff_t>(pos), text.end(),
                        [&](char c) { return c == separator_ || c == lineEnd; }));
      // The count includes separators inside quotes, so it is only an upper bound. The +1 is for
      // the last cell, which has no separator or line end after it.
      cells_.reserve(bound + 1);
      flags_.reserve(bound + 1);
    }
    // Taken before the line ends inside a quoted field advance `line`, so lineOf and row messages
    // name the line where the row begins.
    const unsigned long rowLine = line;
    const std::size_t firstCell = cells_.size();
    bool allEmpty = true;
    while (true) {
      while (pos < text.size() && blank(text[pos])) ++pos;
      Cell cell;
      std::uint8_t flags = 0;
      if (pos < text.size() && text[pos] == '"') {
        flags = kQuoted;
        const unsigned long quoteLine = line;
        // Skips the opening quote; begin is the first byte inside it.
        cell.begin = place(++pos);
        std::string unescaped;
        while (true) {
          std::size_t close = text.find('"', pos);
          if (close == std::string_view::npos) {
            ui.showError(lineMessage(name, quoteLine, "a quote is opened and never closed."));
            return false;
          }
          std::string_view part = text.substr(pos, close - pos);
          // Line ends inside the quotes still advance the line count, so later messages name the
          // right line.
          line += static_cast<unsigned long>(std::count(part.begin(), part.end(), lineEnd));
          pos = close + 1;
          // For "a ""b""" the first quote found follows "a ", and another quote comes right after
          // it. So "a " and one quote are appended, and the scan resumes after the pair.
          if (pos < text.size() && text[pos] == '"') {
            // A doubled quote: the field's text is no longer a piece of the file's.
            unescaped += part;
            unescaped += '"';
            flags |= kCopied;
            ++pos;
            continue;
          }
          if ((flags & kCopied) != 0) {
            unescaped += part;
            // A copied field's begin is an offset into copies_. cell() chooses copies_ or the text
            // by the kCopied flag.
            cell.begin = place(copies_.size());
            cell.length = place(unescaped.size());
            copies_ += unescaped;
          } else {
            cell.length = place(close - cell.begin);
          }
          break;
        }
        // After the closing quote, only blanks (and the CR of a CR LF) may come before the
        // separator or line end.
        while (pos < text.size() &&
               (blank(text[pos]) || (stripCarriageReturns && text[pos] == '\r'))) {
          ++pos;
        }
        if (pos < text.size() && text[pos] != separator_ && text[pos] != lineEnd) {
          ui.showError(lineMessage(name, line, "text follows the closing quote of a field."));
          return false;
        }
      } else {
        std::size_t start = pos;
        while (pos < text.size() && text[pos] != separator_ && text[pos] != lineEnd) ++pos;
        std::size_t end = pos;
        while (end > start && (blank(text[end - 1]) || text[end - 1] == '\r')) --end;
        cell.begin = place(start);
        cell.length = place(end - start);
      }
      if (cell.length > 0) allEmpty = false;
      cells_.push_back(cell);
      flags_.push_back(flags);
      // A separator starts another field of the same row. Anything else here is a line end or the
      // end of the text.
      if (pos < text.size() && text[pos] == separator_) {
        ++pos;
        continue;
      }
      if (pos < text.size()) {
        ++pos;  // the line end
        ++line;
      }
      break;
    }
    const std::size_t fields = cells_.size() - firstCell;
    // This also drops a row of quoted "" fields, and it applies between data rows too. The line
    // count has already advanced, so later line numbers stay right.
    if (allEmpty) {
      // An empty line, or a row of empty fields: nothing to keep.
      cells_.resize(firstCell);
      flags_.resize(firstCell);
      continue;
    }
    if (!haveHeader) {
      haveHeader = true;
      // The header fixes the count of fields that every later row must have.
      columns_ = static_cast<int>(fields);
    } else if (fields != static_cast<std::size_t>(columns_)) {
      ui.showError(lineMessage(name, rowLine,
                               std::to_string(fields) + (fields == 1 ? " field" : " fields") +
                                   " where the header has " + std::to_string(columns_) + "."));
      return false;
    } else {
      ++rows_;
    }
    // One entry per kept row, header included, which is why lineOf adds 1 to the row.
    lines_.push_back(rowLine);
  }
  if (!haveHeader) {
    ui.showError(std::string(name) + " is empty.");
    return false;
  }
  if (rows_ == 0) {
    ui.showError(std::string(name) + " has a header but no rows.");
    return false;
  }
  return true;
}

// Keeps scanning after a caseless hit, so a later exact spelling still wins. With columns "Wing"
// and "WING", "wing" gives -1 while "WING" gives 1.
int CsvTable::findColumn(std::string_view name) const {
  int found = -1;
  int caseless = 0;
  const std::string lower = lowerCased(name);
  for (int c = 0; c < columns_; ++c) {
    if (columnName(c) == name) return c;
    if (lowerCased(columnName(c)) == lower) {
      found = c;
      ++caseless;
    }
  }
  return caseless == 1 ? found : -1;
}

std::string CsvTable::columnNames(const std::vector<int>& columns) const {
  std::string names;
  for (int c : columns) {
    if (!names.empty()) names += ", ";
    names += shownToken(columnName(c));
  }
  return names;
}

bool CsvTable::dropRowNumberColumn() {
  // The column stays unless every row's first field is exactly r+1 written as plain digits: "01"
  // or "1.0" keeps it.
  if (columns_ < 2 || !columnName(0).empty()) return false;
  for (long r = 0; r < rows_; ++r) {
    if (field(r, 0) != std::to_string(r + 1)) return false;
  }
  std::size_t kept = 0;
  // Index i is in column 0 exactly when it is a multiple of the old width, header row included.
  // Cells slide down in place, and columns_ changes only afterwards because index() relies on it.
  for (std::size_t i = 0; i < cells_.size(); ++i) {
    if (i % static_cast<std::size_t>(columns_) == 0) continue;
    cells_[kept] = cells_[i];
    flags_[kept] = flags_[i];
    ++kept;
  }
  cells_.resize(kept);
  flags_.resize(kept);
  --columns_;
  return true;
}

CellKind classifyCell(const CsvTable& table, const DataSet& dataSet, long row, int column,
                      double& value, bool quotedNumbers) {
  std::string_view text = table.field(row, column);
  value = 0.0;
  if (text.empty()) return CellKind::kMissing;
  // Checked before the missing markers, so a quoted "NA" is text unless quoted numbers are
  // allowed.
  if (table.quoted(row, column) && !quotedNumbers) return CellKind::kText;
  if (text == "NA" || text == "NaN" || text == "nan" || dataSet.isMissing(text)) {
    return CellKind::kMissing;
  }
  // "007" and "-012" are text. "0", "0.5" and "-0.5" go on, because the character after the zero
  // is not a digit.
  std::size_t digits = text.front() == '-' || text.front() == '+' ? 1 : 0;
  if (text.size() > digits + 1 && text[digits] == '0' && text[digits + 1] >= '0' &&
      text[digits + 1] <= '9') {
    return CellKind::kText;
  }
  std::array<char, 64> copy{};
  // The comma is replaced only when the field has exactly one comma, no dot, and fits the 64-byte
  // buffer. So "1,5" is read as "1.5" and "1.234,5" is passed on as written.
  if (table.decimalComma() && text.size() < copy.size() &&
      std::count(text.begin(), text.end(), ',') == 1 && text.find('.') == std::string_view::npos) {
    std::copy(text.begin(), text.end(), copy.begin());
    std::replace(copy.begin(), copy.begin() + static_cast<std::ptrdiff_t>(text.size()), ',', '.');
    text = std::string_view(copy.data(), text.size());
  }
  if (parseNumberToken(text, value)) return CellKind::kNumber;
  // A failed parse leaves no partial value behind.
  value = 0.0;
  return CellKind::kText;
}

CellKind classifyCoordinate(const CsvTable& table, const DataSet& dataSet, long row, int column,
                            double& value) {
  std::string_view text = table.field(row, column);
  // A plain parse comes first, so "007" is the coordinate 7. The data set's missing value, or a
  // failed parse, falls back to classifyCell with quoted numbers allowed.
  if (!text.empty() && parseNumberToken(text, value)) {
    const bool missing =
        dataSet.missingText && dataSet.missingValue && value == *dataSet.missingValue;
    if (!missing) return CellKind::kNumber;
  }
  return classifyCell(table, dataSet, row, column, value, true);
}

bool isNumericColumn(const CsvTable& table, const DataSet& dataSet, int column) {
  double value = 0.0;
  for (long r = 0; r < table.rowCount(); ++r) {
    // Missing cells do not decide; a column made only of missing cells counts as numeric.
    if (classifyCell(table, dataSet, r, column, value) == CellKind::kText) return false;
  }
  return true;
}

bool checkColumnNames(UiHooks& ui, std::string_view name, const CsvTable& table,
                      bool caseSensitive) {
  std::unordered_map<std::string, int> seen;
  for (int c = 0; c < table.columnCount(); ++c) {
    std::string_view column = table.columnName(c);
    if (column.empty()) {
      ui.showError("Column " + std::to_string(c + 1) + " of " + std::string(name) +
                   " has no name: every column needs one in the header.");
      return false;
    }
    if (column.size() > kMaxCellText || column.find_first_of("\r\n") != std::string_view::npos) {
      ui.showError("The name of column " + std::to_string(c + 1) + " of " + std::string(name) +
                   " is longer than " + std::to_string(kMaxCellText) +
                   " characters or runs over several lines.");
      return false;
    }
    // Without case sensitivity the keys are lower-cased, so "Wing" and "wing" collide. The map
    // keeps the first column so the message can name both.
    std::string key(column);
    if (!caseSensitive) toLowerCase(key);
    auto [at, added] = seen.emplace(key, c);
    if (!added) {
      ui.showError("Columns " + std::to_string(at->second + 1) + " and " + std::to_string(c + 1) +
                   " of " + std::string(name) + " have the same name (" +
                   shownToken(table.columnName(at->second)) + ", " + shownToken(column) +
                   "): every column needs a name of its own.");
      return false;
    }
  }
  return true;
}

bool checkTextCells(UiHooks& ui, std::string_view name, const CsvTable& table,
                    const std::vector<int>& columns) {
  for (long r = 0; r < table.rowCount(); ++r) {
    for (int c : columns) {
      std::string_view text = table.field(r, c);
      std::string what;
      // Spanning lines is checked first, and length is measured after trimming. A field that is on
      // several lines is reported as such even when it is also too long.
      if (table.spansLines(r, c)) {
        what = "runs over several lines; a label or text variable holds one line.";
      } else if (trimmed(text).size() > kMaxCellText) {
        what = "has more than " + std::to_string(kMaxCellText) +
               " characters, more than a label or text variable holds.";
      } else {
        continue;
      }
      ui.showError(
          lineMessage(name, table.lineOf(r),
                      "the value in column " + shownToken(table.columnName(c)) + " " + what));
      return false;
    }
  }
  return true;
}

}  // namespace talvex
