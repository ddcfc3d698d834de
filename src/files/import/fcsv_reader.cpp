/*
 * Reads one markup point list file into a single object of the data set. readFcsvFile sets the
 * label from the path, then FcsvReader::run scans the text line by line. Lines beginning with #
 * may set the coordinate system or the column positions, and every other non-blank line is split
 * by splitFields and made into one MarkupPoint by readPoint, using the positions in force at that
 * line. At the end the points and the coordinate system (RAS, noted as assumed, when no header
 * gave one) go to addMarkupObject. readFcsvText hands readFcsvFile to readMarkupText for the
 * format table.
 */
#include "files/import/fcsv_reader.h"

#include <array>
#include <cctype>
#include <optional>
#include <vector>

#include "core/context.h"
#include "data/data_set.h"
#include "files/import/import_common.h"
#include "files/text_scanner.h"
#include "ui/text_services.h"

namespace talvex {
namespace {

// Where the columns the reader uses stand; files without a columns line have these.
struct FcsvColumns {
  // These default positions hold until a columns header replaces them, and only for the lines
  // after it.
  std::size_t x = 1;
  std::size_t y = 2;
  std::size_t z = 3;
  // A columns header without a label column clears this, so the points then get no labels.
  std::optional<std::size_t> label = 11;
};

// Splits a comma-separated line into its fields. A field in double quotes may hold commas,
// and a doubled quote inside it stands for one. False for a quoted field left open.
bool splitFields(std::string_view line, std::vector<std::string>& fields) {
  fields.clear();
  std::size_t pos = 0;
  while (true) {
    std::string field;
    std::size_t start = pos;
    while (start < line.size() && (line[start] == ' ' || line[start] == '\t')) ++start;
    if (start < line.size() && line[start] == '"') {
      pos = start + 1;
      while (true) {
        // The line ends inside the quotes: the caller reports an unclosed quote.
        if (pos >= line.size()) return false;
        if (line[pos] == '"') {
          // A doubled quote adds one quote to the field: "a""b" gives a"b.
          if (pos + 1 < line.size() && line[pos + 1] == '"') {
            field += '"';
            pos += 2;
            continue;
          }
          ++pos;
          break;
        }
        field += line[pos++];
      }
      // What follows the closing quote up to the comma belongs to the field as it stands.
      std::size_t comma = line.find(',', pos);
      std::string_view tail =
          line.substr(pos, comma == std::string_view::npos ? line.npos : comma - pos);
      field += trimmed(tail);
      pos = comma;
    } else {
      std::size_t comma = line.find(',', pos);
      field =
          std::string(line.substr(pos, comma == std::string_view::npos ? line.npos : comma - pos));
      pos = comma;
    }
    fields.push_back(std::move(field));
    // Each comma starts another field, so "1,2," gives three fields, the last of them empty.
    if (pos == std::string_view::npos) return true;
    ++pos;
  }
}

// "# key = value": the key lower-cased without blanks, and the value trimmed.
bool headerItem(std::string_view line, std::string& key, std::string_view& value) {
  // Drops the leading '#', so "# Columns = x,y" gives the key columns and the value x,y.
  line.remove_prefix(1);
  std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) return false;
  key.clear();
  for (char c : line.substr(0, equals)) {
    if (!isWhite(c)) key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  value = trimmed(line.substr(equals + 1));
  return true;
}

class FcsvReader {
 public:
  FcsvReader(Context& context, const std::string& path, std::string_view text, DataSet& dataSet,
             MarkupFileNotes& notes)
      : context_(context), path_(path), scanner_(text), set_(dataSet), notes_(notes) {}

  bool run() {
    std::string_view line;
    std::vector<std::string> fields;
    while (scanner_.nextLine(line)) {
      ++lineNumber_;
      if (lineNumber_ == 1 && line.starts_with("\xEF\xBB\xBF")) line.remove_prefix(3);
      std::string_view content = trimmed(line);
      if (content.empty()) continue;
      // The test uses the trimmed line, so an indented # line is a header as well.
      if (content.front() == '#') {
        if (!readHeader(content)) return false;
        continue;
      }
      // Fields are split from the untrimmed line; readPoint trims each field it uses.
      if (!splitFields(line, fields)) return fail("a quoted field has no closing quote");
      if (!readPoint(fields)) return false;
    }
    // Without a coordinate system header, RAS is assumed, and the notes record the assumption.
    if (!system_) {
      notes_.systemAssumed = true;
      system_ = MarkupSystem::kRas;
    }
    notes_.converted = *system_ == MarkupSystem::kRas;
    notes_.noPoints = points_.empty();
    // The object is added even with no points; notes_.noPoints tells the caller.
    return addMarkupObject(context_, set_, notes_.label, points_, *system_);
  }

 private:
  bool fail(std::string_view reason) {
    return reportMarkupError(context_.ui, path_, lineNumber_, reason);
  }

  bool readHeader(std::string_view line) {
    std::string key;
    std::string_view value;
    // A # line without '=' is a comment, and any key other than the two below is ignored.
    if (!headerItem(line, key, value)) return true;  // a comment
    if (key == "coordinatesystem") {
      std::string lower = lowerCased(value);
      if (lower == "ras" || lower == "0") {
        system_ = MarkupSystem::kRas;
      } else if (lower == "lps" || lower == "1") {
        system_ = MarkupSystem::kLps;
      } else {
        return fail("unknown coordinate system (" + shownToken(value) +
                    "): RAS, LPS, 0 or 1 expected");
      }
    } else if (key == "columns") {
      std::vector<std::string> names;
      // The result of splitFields is not checked here, so an unclosed quote leaves the names split
      // before it.
      splitFields(value, names);
      FcsvColumns columns;
      std::array<std::optional<std::size_t>, 4> found;
      static constexpr std::string_view kNames[] = {"x", "y", "z", "label"};
      for (std::size_t i = 0; i < names.size(); ++i) {
        std::string name = lowerCased(trimmed(names[i]));
        for (std::size_t k = 0; k < found.size(); ++k) {
          // The first column of each name wins; for "id,x,y,z,label" x, y and z are fields 1 to 3
          // and the label is field 4.
          if (name == kNames[k] && !found[k]) found[k] = i;
        }
      }
      // A columns line must name all three axes, whereas the label column may be missing.
      if (!found[0] || !found[1] || !found[2]) {
        return fail("the columns line names no x, y and z columns");
      }
      columns.x = *found[0];
      columns.y = *found[1];
      columns.z = *found[2];
      columns.label = found[3];
      columns_ = columns;
    }
    return true;
  }

  bool readPoint(const std::vector<std::string>& fields) {
    MarkupPoint point;
    const std::size_t where[3] = {columns_.x, columns_.y, columns_.z};
    static constexpr const char* kAxes[] = {"x", "y", "z"};
    for (int axis = 0; axis < 3; ++axis) {
      std::size_t column = where[axis];
      // For example, a line of 3 fields with z in field 4 fails with "3 fields, too few for the z
      // column (field 4)".
      if (column >= fields.size()) {
        return fail(std::to_string(fields.size()) + (fields.size() == 1 ? " field" : " fields") +
                    ", too few for the " + kAxes[axis] + " column (field " +
                    std::to_string(column + 1) + ")");
      }
      std::string_view cell = trimmed(fields[column]);
      // One empty or NaN axis makes the whole point missing; the other axes are still parsed and
      // checked.
      if (cell.empty() || isNotANumberToken(cell)) {
        point.missing = true;
      } else if (!parseNumberToken(cell, point.xyz[axis])) {
        return fail(std::string(kAxes[axis]) + " is not a number (" + shownToken(cell) + ")");
      }
    }
    // A line too short to reach the label column is still read, only without a label.
    if (columns_.label && *columns_.label < fields.size()) {
      point.label = labelText(trimmed(fields[*columns_.label]));
    }
    points_.push_back(std::move(point));
    return true;
  }

  Context& context_;
  const std::string& path_;
  TextScanner scanner_;
  DataSet& set_;
  MarkupFileNotes& notes_;
  // Counts every line, blank and header lines included, so error messages give the file's own line
  // numbers.
  unsigned long lineNumber_ = 0;
  std::optional<MarkupSystem> system_;
  FcsvColumns columns_;
  std::vector<MarkupPoint> points_;
};

}  // namespace

bool readFcsvFile(Context& context, const std::string& path, std::string_view text,
                  DataSet& dataSet, MarkupFileNotes& notes) {
  notes.label = markupLabel(path, ".fcsv");
  FcsvReader reader(context, path, text, dataSet, notes);
  return reader.run();
}

bool readFcsvText(Context& context, const std::string& path, std::string_view text,
                  DataSet& dataSet) {
  return readMarkupText(context, readFcsvFile, path, text, dataSet);
}

}  // namespace talvex
