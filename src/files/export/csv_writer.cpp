/*
 * Builds a CSV table of a data set entirely in memory, and only then opens and commits the output
 * file. CsvRows::write first checks that dimensions and point counts agree and, with curves, that
 * the semilandmark curves agree. It then gathers the column names, writes the header, and writes
 * one row per object. collectNames must run before any writeRow: writeRow finds each variable's
 * column through place_ and sizes values_ from names_. The curve layout is read once in write, and
 * every row then uses it. writeCsv moves the finished text into an ExportFile, commits it, and
 * then reports any secondary data that the table left out.
 */
#include "files/export/csv_writer.h"

#include <unordered_map>
#include <vector>

#include "core/context.h"
#include "data/data_set.h"
#include "data/grouping.h"
#include "data/semilandmarks.h"
#include "files/export/export_output.h"
#include "files/export/export_text.h"
#include "files/text_scanner.h"
#include "ui/formatting.h"
#include "ui/text_services.h"
#include "ui/ui_hooks.h"

namespace talvex {
namespace {

// The name a variable's column gets: its label, or "var" and its place when it has none.
std::string columnName(const UserVariable& v, std::size_t place) {
  // place is 0-based, so an unlabeled third variable becomes "var3"; unlabeled variables at the
  // same place in different objects therefore share one column.
  return v.label.empty() ? "var" + std::to_string(place + 1) : v.label;
}

// True for the names the table itself gives a meaning: label, group, and x1, y1, z1, ...
bool reservedName(std::string_view name) {
  // Compared in lower case, so "X12" and "Group" are reserved too; a lone "x" is not, because of
  // the size test, and "xa" is not, because of the digit test.
  std::string lower = lowerCased(name);
  if (lower == "label" || lower == "group") return true;
  return lower.size() >= 2 && (lower[0] == 'x' || lower[0] == 'y' || lower[0] == 'z') &&
         isDigits(std::string_view(lower).substr(1));
}

// Only whether parseNumberToken accepts the text matters; the parsed value is thrown away.
bool looksLikeNumber(std::string_view text) {
  double value = 0.0;
  return parseNumberToken(text, value);
}

void appendField(std::string& out, std::string_view text, bool forceQuotes) {
  // Blanks at either end force quotes, so a reader that trims fields gives the text back
  // unchanged.
  bool quote = forceQuotes || text.find_first_of(",\"\r\n") != std::string_view::npos ||
               (!text.empty() && (isWhite(text.front()) || isWhite(text.back())));
  if (!quote) {
    out += text;
    return;
  }
  out += '"';
  for (char c : text) {
    // An embedded quote is doubled, so a"b is written as "a""b".
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

class CsvRows {
 public:
  CsvRows(Context& context, const DataSet& set, bool curves)
      : ui_(context.ui), options_(context.options), set_(set), curves_(curves) {}

  bool write(std::string& out) {
    int d = 0;
    int n = 0;
    // d and n are filled in by the checks and then fix how many coordinate columns each row gets.
    if (!set_.checkDimensions(ui_, d)) {
      ui_.showText(" Coordinate data must be of the same dimension.");
      return false;
    }
    if (!set_.checkPoints(ui_, n)) {
      ui_.showText(" Objects must have the same number of points.");
      return false;
    }
    // The header builds its column letters as 'x' plus j, which works only up to the third
    // dimension.
    if (d > 3) {
      ui_.showError("A table holds 2- or 3-dimensional landmarks; these are " + std::to_string(d) +
                    "-dimensional.");
      return false;
    }
    if (curves_) {
      std::vector<const DataObject*> objects;
      for (const auto& object : set_.objects) objects.push_back(object.get());
      if (const std::optional<SemilandmarkFault> fault = checkSemilandmarks(objects)) {
        ui_.showError(fault->describe() + ".");
        return false;
      }
      // The layout is read from the first object alone and is then applied to every object's
      // curves in writeRow.
      if (!set_.objects.empty()) layout_ = semilandmarkLayout(*set_.objects.front());
      // Semilandmark columns are numbered on after the landmarks: 10 landmarks and 5 curve points
      // give columns numbered 11 to 15.
      n += layout_.semilandmarks();
    }
    if (!collectNames()) return false;
    // Both columns are always present, so variables and coordinates keep the same positions
    // whether or not the data are grouped.
    out += "label,group";
    for (const std::string& name : names_) {
      out += ',';
      appendField(out, name, false);
    }
    // With d = 2 and n = 3 the header continues x1,y1,x2,y2,x3,y3.
    for (int p = 1; p <= n; ++p) {
      for (int j = 0; j < d; ++j) {
        out += ',';
        out += static_cast<char>('x' + j);
        out += std::to_string(p);
      }
    }
    out += '\n';
    for (const auto& object : set_.objects) writeRow(out, *object, d);
    return true;
  }

 private:
  // Every variable name in order of first appearance; objects may hold their variables in
  // different orders or lack some.
  bool collectNames() {
    // emplace fails on a name already seen, so the first appearance fixes the order: if one object
    // holds "len","wt" and another "wt","age", the columns are len, wt, age.
    for (const auto& object : set_.objects) {
      for (std::size_t i = 0; i < object->userVariables.size(); ++i) {
        std::string name = columnName(object->userVariables[i], i);
        if (place_.emplace(name, names_.size()).second) names_.push_back(name);
      }
    }
    // The check runs only once every name is known, so a reserved name in any object stops the
    // whole export before anything is written.
    for (const std::string& name : names_) {
      if (!reservedName(name)) continue;
      ui_.showError("A user variable is named " + shownToken(name) +
                    ", a name the table keeps for its label, group or coordinate columns: "
                    "import csv would read it back as one of them.");
      return false;
    }
    return true;
  }

  void writeRow(std::string& out, const DataObject& object, int d) {
    appendField(out, object.label, false);
    out += ',';
    // When the data are ungrouped, the field after the comma stays empty.
    if (isGrouped(set_)) appendField(out, groupLabel(set_, object.group, std::string::npos), false);
    // Reset for each row; a slot left null means this object lacks that variable, and its field
    // stays empty.
    values_.assign(names_.size(), nullptr);
    for (std::size_t i = 0; i < object.userVariables.size(); ++i) {
      // The lookup always succeeds, because collectNames gathered every name from these same
      // objects and built it the same way.
      auto at = place_.find(columnName(object.userVariables[i], i));
      // If one object holds the same name twice, its first value fills the column and later ones
      // are dropped.
      if (values_[at->second] == nullptr) values_[at->second] = &object.userVariables[i];
    }
    for (const UserVariable* v : values_) {
      out += ',';
      // The comma is written before this test, so missing and absent values still keep their
      // column.
      if (v == nullptr || v->missing) continue;
      switch (v->type) {
        case UserVariableType::kChar:
          appendTextField(out, std::string(1, v->charValue));
          break;
        case UserVariableType::kText:
          appendTextField(out, v->text);
          break;
        case UserVariableType::kInt:
          // Integers are written plainly; char and text values go through appendTextField, which
          // may quote them.
          out += std::to_string(v->intValue);
          break;
        case UserVariableType::kDbl:
          appendNumber(out, v->dblValue);
          break;
      }
    }
    for (const Point& p : object.points.items) {
      for (int j = 0; j < d; ++j) {
        out += ',';
        // A point without coordinates still gets its d commas, so the columns that follow stay in
        // place.
        if (!lacksCoordinates(p)) appendNumber(out, p.coords[static_cast<std::size_t>(j)]);
      }
    }
    // layout_ is left empty unless curves were asked for, so this loop writes nothing for a plain
    // table.
    for (const SemilandmarkCurve& c : layout_.curves) {
      // c.curve indexes the object's primary curves, and c.points is how many of that curve's
      // points the layout takes.
      const Curve& curve = object.curves.items[static_cast<std::size_t>(c.curve)];
      for (int k = 0; k < c.points; ++k) {
        for (int j = 0; j < d; ++j) {
          out += ',';
          appendNumber(out, curve.point(k)[j]);
        }
      }
    }
    out += '\n';
  }

  // A text that reads as a number or as a missing value is quoted, so that it comes back a
  // text.
  void appendTextField(std::string& out, std::string_view text) {
    // For example, the text "12" is written as "12" in quotes, so that a reader takes it back as a
    // text and not as the number 12.
    bool ambiguous = looksLikeNumber(text) || text == "NA" || text == "NaN" || text == "nan" ||
                     set_.isMissing(text);
    appendField(out, text, ambiguous);
  }

  void appendNumber(std::string& out, double value) {
    // number_ is a buffer reused for every number, so it must be cleared before each use; trimmed
    // strips the padding that the display form adds.
    number_.clear();
    appendNumberKeepingValue(number_, options_, value, options_.fullPrecision);
    out += trimmed(number_);
  }

  UiHooks& ui_;
  const ProgramOptions& options_;
  const DataSet& set_;
  bool curves_ = false;
  SemilandmarkLayout layout_;
  std::vector<std::string> names_;
  std::unordered_map<std::string, std::size_t> place_;
  std::vector<const UserVariable*> values_;
  std::string number_;
};

}  // namespace

bool writeCsv(Context& context, const std::string& path, const DataSet& set, bool curves) {
  // The table is made before the file is asked for: data that cannot be written raise no
  // question about an existing file.
  std::string text;
  CsvRows rows(context, set, curves);
  if (!rows.write(text)) return false;
  ExportFile file;
  if (!file.open(context, path, false)) return false;
  // The finished table is moved into the file's text, and commit later writes it in one piece.
  file.text() = std::move(text);
  bool unwritten = false;
  // The flag is set when any object has secondary points or secondary curves, or has primary
  // curves while curves were not asked for.
  for (const auto& object : set.objects) {
    unwritten = unwritten || !object->secondaryPoints.items.empty() ||
                (!curves && !object->curves.items.empty()) ||
                !object->secondaryCurves.items.empty();
  }
  // The notice about the omitted data is shown only after a successful write.
  if (!file.commit(context.ui)) return false;
  if (unwritten) {
    context.ui.showText(
        " Secondary points and curves are not written to a table; "
        "save the data to keep them.");
  }
  return true;
}

}  // namespace talvex
