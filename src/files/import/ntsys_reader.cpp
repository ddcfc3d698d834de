/*
 * Imports a matrix text file into a data set, one object per row. importMatrix takes the typed
 * parameters out of the token list and leaves the file name last. importMatrixFile reads the file,
 * parses the matrix-parameter line with readMatrixHeader and lets typed parameters override the
 * file's. It then checks how the columns split into user variables and whole points, and builds a
 * per-column layout. readMatrixFile walks the same text again from the top and sends each cell
 * either to a user variable or into a coordinate tuple.
 */
#include "files/import/ntsys_reader.h"

#include <algorithm>
#include <optional>
#include <span>

#include "core/command_line.h"
#include "core/context.h"
#include "data/data_set.h"
#include "files/import/import_common.h"
#include "files/input_file.h"
#include "files/text_scanner.h"
#include "ui/set_spec.h"
#include "ui/text_services.h"

namespace talvex {
namespace {

// Longer missing-value tokens, whether from the file or from a typed missing=, are cut to this
// many characters.
constexpr std::size_t kMaxMissingToken = 16;

// Only an ASCII digit counts, so a line starting with a sign, a blank or a letter is never taken
// for the matrix-parameter line.
bool startsWithDigit(std::string_view line) {
  return !line.empty() && line.front() >= '0' && line.front() <= '9';
}

// The fields of the matrix-parameter line, split at blanks and tabs; the rows field and every
// field after the missing-value definition may also end at a comma.
std::vector<std::string> headerFields(std::string_view line) {
  std::vector<std::string> fields;
  std::string_view rest = line;
  for (std::string_view f = firstField(rest, &rest); !f.empty(); f = firstField(rest, &rest)) {
    fields.emplace_back(f);
  }
  // The field is split at its first comma only, and the remainder is inserted as the next field:
  // 1, 10L,8L becomes 1, 10L, 8L, so the columns count lands at index 2.
  auto splitAtCommas = [&](std::size_t i) {
    std::string field = fields[i];
    std::size_t comma = field.find(',');
    if (comma == std::string::npos) return;
    fields[i] = field.substr(0, comma);
    std::string after = field.substr(comma + 1);
    if (!after.empty()) fields.insert(fields.begin() + static_cast<long>(i) + 1, after);
  };
  if (fields.size() > 1) splitAtCommas(1);
  return fields;
}

}  // namespace

// Example: 1 10L,8L 1 -99 dim=3 gives 10 labelled rows, 8 labelled columns, missing token -99 and
// dimension 3. Header members are only ever set, never cleared, so a fresh MatrixHeader is
// expected.
bool readMatrixHeader(UiHooks& ui, std::string_view text, MatrixHeader& header) {
  TextScanner scanner(text);
  std::string_view line;
  // Lines before the parameter line are skipped here; readMatrixFile reads them again as file
  // comments.
  do {
    if (!scanner.nextLine(line)) {
      ui.showError("End of file detected before finding matrix-parameter line.");
      return false;
    }
    line = trimmed(line);
  } while (!startsWithDigit(line));
  std::vector<std::string> fields = headerFields(line);
  if (fields.empty()) {
    ui.showError("Unable to parse matrix type.");
    return false;
  }
  // The type must be exactly the text 1, so 01 is refused as well.
  if (fields[0] != "1") {
    ui.showError("Invalid matrix type. Must be '1'.");
    return false;
  }
  std::string rows = fields.size() > 1 ? lowerCased(fields[1]) : std::string();
  // An l marks labels and ends the count: 12L and 12l both give 12 rows with labels, and whatever
  // follows the l is dropped.
  if (std::size_t l = rows.find('l'); l != std::string::npos) {
    header.rowLabels = true;
    rows.resize(l);
  }
  if (!parseUnsigned(rows, header.rows)) {
    ui.showError("Invalid row specification in file.");
    return false;
  }
  std::string columns = fields.size() > 2 ? lowerCased(fields[2]) : std::string();
  if (std::size_t l = columns.find('l'); l != std::string::npos) {
    header.columnLabels = true;
    columns.resize(l);
  }
  // Only the leading digits count, so any characters after them in the columns field are ignored.
  std::size_t digits = 0;
  while (digits < columns.size() && columns[digits] >= '0' && columns[digits] <= '9') ++digits;
  // Each column needs at least a character of the file: a larger count cannot be true, and
  // would only cost memory.
  if (!parseUnsigned(std::string_view(columns).substr(0, digits), header.columns) ||
      header.columns < 1 || static_cast<std::size_t>(header.columns) > text.size()) {
    ui.showError("Invalid column specification in file.");
    return false;
  }
  // A line that ends after the columns defines no missing value.
  std::size_t next = 3;
  // Field 3 is the missing-value indicator. With 0 there is no token, so field 4 is read as a
  // further option instead.
  if (fields.size() > 3) {
    header.missing = fields[3] != "0";
    next = 4;
    if (header.missing) {
      header.missingToken = fields.size() > 4 ? fields[4].substr(0, kMaxMissingToken) : "";
      next = 5;
      // An indicator without its token defines nothing either.
      if (header.missingToken.empty()) header.missing = false;
    }
  }
  std::vector<std::string> further;
  for (std::size_t i = next; i < fields.size(); ++i) {
    std::string_view rest = fields[i];
    while (!rest.empty()) {
      std::size_t comma = rest.find(',');
      further.push_back(lowerCased(rest.substr(0, comma)));
      rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    }
  }
  // A later dim=, class= or coords= replaces an earlier one. An empty column list ends the read
  // with false.
  for (const std::string& field : further) {
    if (field.find("dim=") != std::string::npos) {
      int d = 0;
      if (!parseUnsigned(afterEquals(field), d) || d < 1) {
        ui.showError("Invalid dimension specification in file.");
        return false;
      }
      header.dimension = d;
    } else if (field.find("class=") != std::string::npos) {
      header.classColumns = parseSetSpec(ui, afterEquals(field), header.columns, true);
      if (header.classColumns.empty()) return false;
    } else if (field.find("coords=") != std::string::npos) {
      header.coordColumns = parseSetSpec(ui, afterEquals(field), header.columns, true);
      if (header.coordColumns.empty()) return false;
    }
  }
  return true;
}

// The scan stops right after the first line starting with a digit, taken to be the parameter line
// already parsed into header. Tokens read later therefore begin on the line after it. Non-empty
// lines before it become file comments without their first character.
bool readMatrixFile(Context& context, const std::string& path, std::string_view text,
                    DataSet& dataSet, const MatrixHeader& header, const MatrixLayout& layout) {
  UiHooks& ui = context.ui;
  if (header.missing) dataSet.setMissingValue(header.missingToken);
  dataSet.setDimension(layout.dimension);
  dataSet.fileName = path;
  TextScanner scanner(text);
  std::string_view line;
  while (scanner.nextLine(line)) {
    line = trimmed(line);
    if (line.empty()) continue;
    if (startsWithDigit(line)) break;
    dataSet.addFileComment(line.substr(1, kMaxReadText));
  }
  // Labels are whitespace tokens, row labels read before column labels. A label flag with a count
  // of 0 fails, since the lambda returns count > 0.
  auto readLabels = [&](int count, std::vector<std::string>& labels) {
    while (static_cast<int>(labels.size()) < count) {
      std::string_view token = scanner.nextToken();
      if (token.empty()) return false;
      labels.emplace_back(token);
    }
    return count > 0;
  };
  std::vector<std::string> rowLabels;
  std::vector<std::string> columnLabels;
  if (header.rowLabels && !readLabels(header.rows, rowLabels)) {
    ui.showError("Error reading row labels.");
    return false;
  }
  if (header.columnLabels && !readLabels(header.columns, columnLabels)) {
    ui.showError("Error reading column labels.");
    return false;
  }
  const int d = layout.dimension;
  bool anyCoordinate = std::find(layout.coordinate.begin(), layout.coordinate.end(), true) !=
                       layout.coordinate.end();
  // The tuple gets d slots only when some column is a coordinate; with none it stays empty and is
  // never indexed.
  std::vector<double> tuple(anyCoordinate ? static_cast<std::size_t>(d) : 0, 0.0);
  for (int r = 1; r <= header.rows; ++r) {
    std::string label;
    // A row label longer than kMaxReadText is dropped, leaving the object unlabelled rather than
    // cut.
    if (header.rowLabels && rowLabels[static_cast<std::size_t>(r - 1)].size() <= kMaxReadText) {
      label = labelText(rowLabels[static_cast<std::size_t>(r - 1)]);
    }
    DataObject* object = dataSet.addObject(context, label, false);
    if (object == nullptr) return false;
    // k counts the coordinates gathered for the current point, and missing records whether any was
    // missing. Both restart for each row, and the column check in importMatrixFile makes a row's
    // coordinate columns fill whole points.
    int k = 0;
    bool missing = false;
    for (int c = 1; c <= header.columns; ++c) {
      std::string_view token = scanner.nextToken();
      // A matrix cut short is a fault of the file, never a row of zeros.
      if (token.empty()) {
        return scanner.reportReadError(ui, "End of file detected in row " + std::to_string(r));
      }
      double value = 0.0;
      CoordinateToken kind = classifyCoordinate(dataSet, token, true, value);
      if (!layout.coordinate[static_cast<std::size_t>(c - 1)]) {
        if (kind == CoordinateToken::kOther) {
          return scanner.reportReadError(
              ui, "Invalid user-defined DOUBLE variable (" + shownToken(token) + ")");
        }
        std::string_view columnLabel =
            header.columnLabels ? std::string_view(columnLabels[static_cast<std::size_t>(c - 1)])
                                : std::string_view();
        if (!object->addDouble(ui, labelText(columnLabel), value,
                               kind == CoordinateToken::kMissing)) {
          return false;
        }
        continue;
      }
      if (kind == CoordinateToken::kOther) {
        return scanner.reportReadError(ui, "Invalid coordinate (" + shownToken(token) + ")");
      }
      if (kind == CoordinateToken::kMissing) missing = true;
      tuple[static_cast<std::size_t>(k++)] = value;
      // With d = 2, the cells 1.5 and 2.0 fill the tuple and make one point, and the next two
      // coordinate cells start another.
      if (k < d) continue;
      if (!layout.curves) {
        if (!object->addPoint(ui, "", tuple.data(), missing)) return false;
      } else {
        // All complete tuples of a row go into one curve, created when the first tuple arrives.
        if (object->curves.items.empty() && !object->addCurve(ui, "", false)) return false;
        // A curve point has no missing mark: a point with a missing value is left out.
        if (!missing && !object->addCurvePoint(ui, tuple.data())) return false;
      }
      k = 0;
      missing = false;
    }
  }
  return true;
}

namespace {

bool contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

}  // namespace

// A recognised token, or a pair for the spaced forms, is removed, so index i is examined again.
// Only unrecognised tokens, the file name among them, advance i and stay for the caller.
bool scanMatrixParameters(UiHooks& ui, TokenArray& tokens, MatrixParameters& p) {
  auto invalidDimension = [&] {
    ui.showError("Invalid dimensionality specification.");
    return false;
  };
  static constexpr std::string_view kClassKeys[] = {
      "class=", "classvar=", "classvars=", "user=", "uservar=", "uservars="};
  static constexpr std::string_view kClassWords[] = {"class", "classvar", "classvars",
                                                     "user",  "uservar",  "uservars"};
  static constexpr std::string_view kCoordKeys[] = {"pts=", "points=", "coordinates=", "coords="};
  int i = 0;
  while (i < tokens.count()) {
    const std::string token = tokens[i];
    const std::string lower = lowerCased(token);
    const bool last = i == tokens.count() - 1;
    auto anyKey = [&](std::span<const std::string_view> keys) {
      return std::any_of(keys.begin(), keys.end(),
                         [&](std::string_view k) { return hasParameterKey(lower, k, last); });
    };
    auto anyWord = [&](std::span<const std::string_view> words) {
      return std::any_of(words.begin(), words.end(),
                         [&](std::string_view w) { return lower == w; });
    };
    // A digit followed by d, such as 3d, gives a single-digit dimension.
    if (lower.size() == 2 && lower[0] >= '0' && lower[0] <= '9' && lower[1] == 'd') {
      p.dimension = lower[0] - '0';
      tokens.removeTokens(i, 1);
    } else if (lower == "dimensional") {
      if (i == 0) return invalidDimension();
      // The leading digits of the previous token give the count, so 3 dimensional gives 3. Both
      // tokens go, and i steps back onto the token that moved into the freed place.
      std::string before = tokens[i - 1];
      std::size_t digits = 0;
      while (digits < before.size() && before[digits] >= '0' && before[digits] <= '9') ++digits;
      int d = 0;
      if (!parseUnsigned(std::string_view(before).substr(0, digits), d) || d < 1) {
        return invalidDimension();
      }
      p.dimension = d;
      tokens.removeTokens(i - 1, 2);
      --i;
    } else if (hasParameterKey(lower, "d=", last) || hasParameterKey(lower, "dim=", last)) {
      int d = 0;
      if (!parseUnsigned(afterEquals(lower), d)) return invalidDimension();
      // A value of 0 is accepted but leaves any earlier dimension unchanged.
      if (d > 0) p.dimension = d;
      tokens.removeTokens(i, 1);
    } else if (hasParameterKey(lower, "missing=", last)) {
      // The token keeps its letters as typed: a file's NA is not the same token as na.
      p.missing = afterEquals(token).substr(0, kMaxMissingToken);
      tokens.removeTokens(i, 1);
    } else if (contains(lower, "-dimensional") && (!last || lower.ends_with("-dimensional"))) {
      int d = 0;
      if (!parseUnsigned(std::string_view(lower).substr(0, lower.find("-dimensional")), d) ||
          d < 1) {
        return invalidDimension();
      }
      p.dimension = d;
      tokens.removeTokens(i, 1);
    } else if (anyKey(kClassKeys)) {
      p.classSpec = afterEquals(token);
      tokens.removeTokens(i, 1);
    } else if (anyWord(kClassWords) || lower == "coords" || lower == "coordinates") {
      // Spaced forms such as class 1-3 or coords 4-9 take the next token as the column list, so
      // they cannot come last.
      if (last) {
        ui.showError("Invalid classification-variable specification.");
        return false;
      }
      (anyWord(kClassWords) ? p.classSpec : p.coordSpec) = tokens[i + 1];
      tokens.removeTokens(i, 2);
    } else if (anyKey(kCoordKeys)) {
      p.coordSpec = afterEquals(token);
      tokens.removeTokens(i, 1);
    } else if (lower == "curve" || lower == "curves") {
      p.curves = true;
      tokens.removeTokens(i, 1);
    } else if (lower == "pts" || lower == "points") {
      p.curves = false;
      tokens.removeTokens(i, 1);
    } else {
      ++i;
    }
  }
  return true;
}

namespace {

// b is searched with binary_search, so it must be in ascending order.
bool overlaps(const std::vector<int>& a, const std::vector<int>& b) {
  return std::any_of(a.begin(), a.end(),
                     [&](int c) { return std::binary_search(b.begin(), b.end(), c); });
}

// Checks a pair of column lists against the number of columns and completes the
// classification list from the coordinate list. `notMultiple` is the message for coordinate
// columns that do not make whole points.
bool settleColumns(UiHooks& ui, int columns, int d, std::vector<int>& classList,
                   const std::vector<int>& coordList, const char* notMultiple) {
  // When both lists are given, together they must cover exactly the column count and share no
  // column: with 10 columns, class 1-2 and coords 3-10 pass.
  if (!classList.empty() && !coordList.empty()) {
    if (classList.size() + coordList.size() != static_cast<std::size_t>(columns)) {
      ui.showError("User/Coordinate specification does not equal number of columns.");
      return false;
    }
    if (overlaps(classList, coordList)) {
      ui.showError("Duplicate uservar/coordinate specification.");
      return false;
    }
  } else if (!coordList.empty()) {
    // When only coordinates are given, the classification list becomes every other column.
    if (!complementSet(coordList, columns, classList)) {
      ui.showError("Unable to create uservar/coordinate arrays.");
      return false;
    }
  }
  // The remaining columns must make whole points. With 8 columns and d = 3, class 1-2 leaves 6 and
  // passes, while class 1 leaves 7 and fails. An empty classList is not checked here.
  if (!classList.empty() && (columns - static_cast<int>(classList.size())) % d != 0) {
    ui.showError(notMultiple);
    return false;
  }
  return true;
}

}  // namespace

bool importMatrix(Context& context, TokenArray& tokens, DataSet& dataSet) {
  MatrixParameters p;
  if (!scanMatrixParameters(context.ui, tokens, p)) return false;
  if (tokens.count() == 0) {
    context.ui.showError("Cannot find filename.");
    return false;
  }
  // makePath joins the last remaining token with the dtaDir option.
  return importMatrixFile(context, makePath(context.options.dtaDir, tokens[tokens.count() - 1]), p,
                          dataSet);
}

bool importMatrixFile(Context& context, const std::string& path, const MatrixParameters& p,
                      DataSet& dataSet) {
  UiHooks& ui = context.ui;
  InputText contents;
  if (!readInputFile(ui, path, contents)) return false;
  MatrixHeader header;
  if (!readMatrixHeader(ui, contents, header)) return false;
  // A typed missing= replaces the file's definition, and an empty one turns missing values off.
  if (p.missing) {
    header.missing = !p.missing->empty();
    header.missingToken = *p.missing;
  }
  // No typed dimension and dim=3 in the file gives 3; with neither, 2.
  const int d = p.dimension >= 1 ? p.dimension : header.dimension >= 1 ? header.dimension : 2;
  const int columns = header.columns;
  // Settled first, the header's class list is completed from COORDS= when only that was given.
  // Both the count below and the layout rely on this.
  if (!settleColumns(ui, columns, d, header.classColumns, header.coordColumns,
                     "File coordinate specification not a multiple of dimension.")) {
    return false;
  }
  std::vector<int> classList;
  std::vector<int> coordList;
  if (!p.classSpec.empty()) {
    classList = parseSetSpec(ui, p.classSpec, columns, true);
    if (classList.empty()) return false;
  }
  if (!p.coordSpec.empty()) {
    coordList = parseSetSpec(ui, p.coordSpec, columns, true);
    if (coordList.empty()) return false;
  }
  // The most specific source sets the count. For example, 10 columns with typed class 1-2 and d =
  // 3 leaves 8, which fails the check below.
  int coordinateColumns = !coordList.empty() ? static_cast<int>(coordList.size())
                          : !classList.empty()
                              ? columns - static_cast<int>(classList.size())
                              : columns - static_cast<int>(header.classColumns.size());
  if (coordinateColumns % d != 0) {
    ui.showError("Inconsistent dimensionality specification.");
    return false;
  }
  // This call also fills classList from a typed coordinate list, which the layout relies on.
  if (!settleColumns(ui, columns, d, classList, coordList,
                     "Coordinate specification not a multiple of dimension.")) {
    return false;
  }
  MatrixLayout layout;
  layout.curves = p.curves;
  layout.dimension = d;
  // Every column starts as a coordinate. The typed class columns, or the file's when none were
  // typed, are then marked as user variables; column c is at index c - 1.
  layout.coordinate.assign(static_cast<std::size_t>(columns), true);
  for (int c : !classList.empty() ? classList : header.classColumns) {
    layout.coordinate[static_cast<std::size_t>(c - 1)] = false;
  }
  // The text already in memory is parsed again, so the file is read only once.
  return readMatrixFile(context, path, contents, dataSet, header, layout);
}

}  // namespace talvex
