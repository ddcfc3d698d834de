/*
 * Writes the data set as a general matrix, either blank-separated or comma-separated, and as an
 * NTSYS file. Both first check that dimensions, point counts and user variables agree, and may
 * replace text variables with numeric codes through the data set. They then open the file with
 * appending allowed, and write a block of comment lines, the column labels, and one row per
 * object. MatrixRows puts each object's fields together and emits them either as a CSV line or
 * through FieldLine. FieldLine wraps blank-separated lines at a width limit, and NTSYS uses a
 * fixed limit. A row that fails returns before commit, so the file stays as it was.
 */
#include "files/export/matrix_writer.h"

#include <string_view>
#include <vector>

#include "core/context.h"
#include "data/data_set.h"
#include "files/export/export_output.h"
#include "files/export/export_text.h"
#include "files/native/native_writer.h"
#include "files/text_scanner.h"
#include "ui/ui_hooks.h"

namespace talvex {
namespace {

// The NTSYS file's lines stay short enough for programs that read them into a card image.
constexpr int kNtsysLineLimit = 79;

// Fields of one line, each followed by a blank. With a width limit the line
// is broken after the field whose length would no longer fit once more behind it.
class FieldLine {
 public:
  // A width limit of zero or less turns wrapping off.
  FieldLine(std::string& out, int widthLimit) : out_(out), limit_(widthLimit) {}

  // Each field's length includes its trailing blank, and the line breaks once one more field of
  // the same length would exceed the limit. With limit 79 and 10-character fields, 7 fields fit: 7
  // × 11 = 77, and 77 + 11 = 88 > 79.
  void field(std::string_view text) {
    out_ += text;
    int length = static_cast<int>(text.size()) + 1;
    out_ += ' ';
    length_ += length;
    if (limit_ > 0 && length_ + length > limit_) {
      out_ += '\n';
      length_ = 0;
    }
  }

  // A line end, unless the last field has just written one (or nothing was written).
  void end() {
    // So an empty group, such as an object with no measurements, adds no blank line.
    if (length_ > 0) out_ += '\n';
    length_ = 0;
  }

 private:
  std::string& out_;
  int limit_;
  int length_ = 0;
};

// Fields of a row or label line, blank-separated.
void writeSeparated(FieldLine& line, const std::vector<std::string>& fields) {
  for (const std::string& field : fields) line.field(field);
  line.end();
}

// A field of the comma-separated table. Texts are quoted when asked, and always when they
// hold a separator or a quote, so that a CSV reader keeps the columns; nothing is padded.
std::string csvField(std::string_view text, bool isText, bool quotes) {
  // Trimming removes the padding that textField and valueField add, and a non-text field such as a
  // number is never quoted.
  std::string_view value = trimmed(text);
  if (!isText || (!quotes && value.find_first_of(",\"") == std::string_view::npos)) {
    return std::string(value);
  }
  std::string quoted = "\"";
  for (char c : value) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

// One line of the comma-separated table: one header row and then a row per object, no
// separator after the last field and no line wrapping, as read.csv and spreadsheets expect.
void writeCsvLine(std::string& out, const std::vector<std::string>& fields,
                  const std::vector<bool>& isText, bool quotes) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    // No comma follows the last field.
    if (i > 0) out += ',';
    out += csvField(fields[i], isText[i], quotes);
  }
  out += '\n';
}

std::string rowLabel(const DataObject& object, int k) {
  // An object without a label gets its 1-based number, so the third one becomes "Obj3".
  return object.label.empty() ? "Obj" + std::to_string(k) : oneWord(object.label);
}

bool isTextVariable(const UserVariable& v) {
  return v.type == UserVariableType::kChar || v.type == UserVariableType::kText;
}

std::string variableText(const UserVariable& v) {
  if (v.missing) return {};
  if (v.type == UserVariableType::kText) return v.text;
  // A char value of '\0' counts as empty.
  return v.charValue == '\0' ? std::string() : std::string(1, v.charValue);
}

// Numbers the text and character variables of the objects; `translated` tells whether there
// were any. False when the data set refused.
bool translateTextVariables(Context& context, DataSet& set, bool& translated) {
  translated = false;
  // The first object's variables decide which positions are text; the data set takes the variable
  // number as 1-based.
  const auto& variables = set.objects.front()->userVariables;
  for (std::size_t i = 0; i < variables.size(); ++i) {
    if (!isTextVariable(variables[i])) continue;
    if (!set.translateTextVariable(context.ui, static_cast<int>(i) + 1,
                                   context.options.caseSensitive)) {
      return false;
    }
    translated = true;
  }
  return true;
}

// Lines that begin with a double quote, which these files take as comments.
void writeCommentBlock(std::string& out, const DataSet& set, bool withTranslations) {
  if (!set.programComments.empty()) {
    out += "\"Talvex comments...\n";
    // Program comments are marked with "REM *", so that they can be told apart from the file's own
    // comments.
    for (const std::string& c : set.programComments) out += "\" REM *" + c + "\n";
  }
  if (!set.fileComments.empty()) {
    out += "\"File comments...\n";
    for (const std::string& c : set.fileComments) out += "\" " + c + "\n";
  }
  for (int k = 1; k <= set.objectCount(); ++k) {
    const DataObject& object = *set.objectAt(k);
    if (object.comments.empty()) continue;
    out += "\"Obj" + std::to_string(k);
    // The object's number always appears, and its label is added in parentheses when it has one.
    if (!object.label.empty()) out += " (" + object.label + ")";
    out += " comments...\n";
    for (const std::string& c : object.comments) out += "\" " + c + "\n";
  }
  if (!withTranslations) return;
  out += "\"Text/char variable translations...\n";
  const auto& first = set.objects.front()->userVariables;
  for (std::size_t i = 0; i < first.size(); ++i) {
    if (!isTextVariable(first[i])) continue;
    out += "\" Usr" + std::to_string(i + 1);
    out += first[i].label.empty() ? ": " : "(" + first[i].label + "): ";
    // A code is listed only when it is higher than every code listed before it; with codes 1, 2,
    // 1, 3 in object order, the line lists 1, 2 and 3, once each.
    std::int32_t shown = 0;
    for (const auto& object : set.objects) {
      const UserVariable& v = object->userVariables[i];
      if (v.code <= shown) continue;
      shown = v.code;
      out += " " + std::to_string(v.code) + "=\"" + variableText(v) + "\"";
    }
    out += "\n";
  }
}

// Layout 1 (the matrix) starts with the label column's heading; layout 2 (NTSYS) starts with
// the row labels and puts the coordinate labels on lines of their own.
void writeColumnLabels(std::string& out, int layout, const DataSet& set,
                       const ProgramOptions& options, int d, int p, int widthLimit, bool commas,
                       bool quotes = false) {
  // written counts the headings given so far, including ObjID or the row labels, so unlabeled
  // variables are numbered after them: in layout 1 with 2 measurements, the first unlabeled
  // variable gets "Usr4".
  std::vector<std::string> labels;
  int written = 0;
  FieldLine line(out, widthLimit);
  if (layout == 1) {
    labels.push_back(textField(options, "ObjID"));
    written = 1;
  } else {
    // For NTSYS, the row labels form their own group, ended before the column labels begin.
    for (int k = 1; k <= set.objectCount(); ++k) line.field(rowLabel(*set.objectAt(k), k));
    line.end();
    written = set.objectCount();
  }
  for (const Measurement& m : set.measurements.items()) {
    labels.push_back(
        textField(options, m.label.empty() ? measurementTypeLabel(m) : oneWord(m.label)));
    ++written;
  }
  for (const UserVariable& v : set.objects.front()->userVariables) {
    labels.push_back(textField(
        options, v.label.empty() ? "Usr" + std::to_string(written + 1) : oneWord(v.label)));
    ++written;
  }
  // For NTSYS, the measurement and variable labels take their own line, ahead of the coordinate
  // labels.
  if (layout == 2) {
    writeSeparated(line, labels);
    labels.clear();
  }
  for (int point = 1; point <= p; ++point) {
    for (int j = 0; j < d; ++j) {
      // With d = 2 and p = 3 the coordinate labels are X1 Y1 X2 Y2 X3 Y3.
      labels.push_back(textField(
          options, std::string(1, coordinateLetter(j, d, false)) + std::to_string(point)));
    }
  }
  // In the comma form every heading counts as text, so each is quoted when quotes are on, and
  // always when it holds a comma or a quote.
  if (layout == 1 && commas) {
    writeCsvLine(out, labels, std::vector<bool>(labels.size(), true), quotes);
    return;
  }
  writeSeparated(line, labels);
}

template <typename Visit>
void forEachPoint(const DataObject& object, Visit visit) {
  // Secondary points are numbered on after the primary ones, so a missing-point message names the
  // point's place across both lists.
  int number = 0;
  for (const Point& p : object.points.items) visit(p, ++number);
  for (const Point& p : object.secondaryPoints.items) visit(p, ++number);
}

// The value of measurement i (1-based) on object k; false, having said why, when the export
// has to stop. `missing` is set for a missing value, which the caller writes as the token.
bool measurementValue(UiHooks& ui, const DataSet& set, const ProgramOptions& options, int i, int k,
                      double& value, bool& missing) {
  // i is 1-based, so it is shifted by one to index the list.
  const Measurement& m = set.measurements.items()[static_cast<std::size_t>(i - 1)];
  missing = false;
  if (!evaluateMeasurement(*set.objectAt(k), m, options.degrees, value, missing)) {
    ui.showText(" Problem exporting measurement " + std::to_string(i) + " for object " +
                std::to_string(k) + ".");
    return false;
  }
  // A missing value is allowed only when the data set defines a missing text to write in its
  // place.
  if (missing && !set.missingText) {
    reportNoMissingValue(ui, "measurement", i, k);
    return false;
  }
  return true;
}

class MatrixRows {
 public:
  MatrixRows(Context& context, const DataSet& set, const MatrixLayout& layout)
      : ui_(context.ui), options_(context.options), set_(set), layout_(layout) {}

  bool writeRow(std::string& out, int k) {
    const DataObject& object = *set_.objectAt(k);
    std::vector<std::string> fields;
    std::vector<bool> isText;
    if (layout_.labels) {
      // Quoted, a label keeps its blanks; otherwise it is made one word.
      bool whole = layout_.commas && layout_.quotes && !object.label.empty();
      fields.push_back(textField(options_, whole ? object.label : rowLabel(object, k)));
      isText.push_back(true);
    }
    for (int i = 1; i <= set_.measurements.total(); ++i) {
      double value = 0.0;
      bool missing = false;
      if (!measurementValue(ui_, set_, options_, i, k, value, missing)) return false;
      fields.push_back(missing ? missingField() : exportNumber(options_, value));
    }
    // isText is padded with false for the measurement fields, so that its entries stay matched to
    // the fields.
    isText.resize(fields.size(), false);
    int number = 0;
    for (const UserVariable& v : object.userVariables) {
      ++number;
      if (v.missing) {
        if (!set_.missingText) {
          reportNoMissingValue(ui_, "user variable", number, k);
          return false;
        }
        fields.push_back(missingField());
        isText.push_back(false);
      } else {
        fields.push_back(variableField(v));
        // With indices, the text variables are written as numeric codes and are no longer quoted
        // as text.
        isText.push_back(isTextVariable(v) && !layout_.indices);
      }
    }
    bool ok = true;
    forEachPoint(object, [&](const Point& p, int n) {
      if (!ok) return;
      if (!lacksCoordinates(p)) {
        for (double c : p.coords) fields.push_back(exportNumber(options_, c));
      } else if (set_.missingText) {
        // A missing point fills one missing-value field for each of the object's dimensions, so
        // the columns stay aligned.
        for (int j = 0; j < object.dimension; ++j) fields.push_back(missingField());
      } else {
        reportNoMissingValue(ui_, "point", n, k);
        ok = false;
      }
    });
    if (!ok) return false;
    if (layout_.commas) {
      // The coordinate fields are numbers, so isText is padded with false up to the full row.
      isText.resize(fields.size(), false);
      writeCsvLine(out, fields, isText, layout_.quotes);
      return true;
    }
    // In the blank-separated form, the row wraps at the page width.
    FieldLine line(out, layout_.pageWidth);
    writeSeparated(line, fields);
    return true;
  }

 private:
  // Called only on paths where the missing text has already been found to exist.
  std::string missingField() const { return valueField(options_, *set_.missingText); }

  std::string variableField(const UserVariable& v) const {
    switch (v.type) {
      case UserVariableType::kChar:
      case UserVariableType::kText: {
        if (layout_.indices) return valueField(options_, std::to_string(v.code));
        std::string text = variableText(v);
        // An empty char becomes a single blank, so that the field is not empty.
        if (v.type == UserVariableType::kChar && text.empty()) text = " ";
        // The comma form quotes its texts itself, with double quotes.
        if (layout_.commas) return text;
        // The blank-separated form marks its texts with single quotes when quotes are on.
        return valueField(options_, layout_.quotes ? "'" + text + "'" : text);
      }
      case UserVariableType::kInt:
        return valueField(options_, std::to_string(v.intValue));
      case UserVariableType::kDbl:
        break;
    }
    // Both the kDbl case and the end of the switch come here.
    return exportNumber(options_, v.dblValue);
  }

  UiHooks& ui_;
  const ProgramOptions& options_;
  const DataSet& set_;
  const MatrixLayout& layout_;
};

std::string ntsysParameterLine(const DataSet& set, int t, int d, int k) {
  // With 4 objects, t = 25, missing text "NA", d = 2 and k = 3, the line is "1 4l 25l 1 NA DIM=2
  // CLASS=1-3"; with k = 0 there is no CLASS part.
  std::string line = "1 " + std::to_string(set.objectCount()) + "l " + std::to_string(t) + "l ";
  line += set.missingText ? "1 " + *set.missingText + " " : "0 ";
  line += "DIM=" + std::to_string(d);
  if (k == 1) line += " CLASS=1";
  if (k >= 2) line += " CLASS=1-" + std::to_string(k);
  return line + "\n";
}

// One object becomes a line of measurements, a line of user variables and then one line per point;
// each of these groups wraps at the NTSYS limit.
bool writeNtsysRow(Context& context, const DataSet& set, int k, int d, std::string& out) {
  UiHooks& ui = context.ui;
  const ProgramOptions& options = context.options;
  const DataObject& object = *set.objectAt(k);
  FieldLine line(out, kNtsysLineLimit);
  for (int i = 1; i <= set.measurements.total(); ++i) {
    double value = 0.0;
    bool missing = false;
    if (!measurementValue(ui, set, options, i, k, value, missing)) return false;
    line.field(missing ? valueField(options, *set.missingText) : exportNumber(options, value));
  }
  line.end();
  int number = 0;
  for (const UserVariable& v : object.userVariables) {
    ++number;
    if (v.missing) {
      if (!set.missingText) {
        reportNoMissingValue(ui, "user variable", number, k);
        return false;
      }
      line.field(*set.missingText);
    } else if (v.type == UserVariableType::kInt) {
      line.field(std::to_string(v.intValue));
    } else if (v.type == UserVariableType::kDbl) {
      line.field(exportNumber(options, v.dblValue));
    } else {
      // Text and char variables are written as their codes; writeNtsys translated them before it
      // wrote anything.
      line.field(std::to_string(v.code));
    }
  }
  line.end();
  bool ok = true;
  forEachPoint(object, [&](const Point& p, int n) {
    if (!ok) return;
    if (!lacksCoordinates(p)) {
      ok = writeScaledCoordinatesLine(ui, options, out, d, p.coords.data(), 1.0, 0.0, 0.0);
    } else if (set.missingText) {
      // A missing point becomes d missing tokens on a line of its own.
      for (int j = 0; j < d; ++j) out += *set.missingText + " ";
      out += "\n";
    } else {
      reportNoMissingValue(ui, "point", n, k);
      ok = false;
    }
  });
  return ok;
}

}  // namespace

bool writeMatrix(Context& context, const std::string& path, DataSet& set,
                 const MatrixLayout& layout) {
  int d = 0, p = 0, u = 0;
  if (!checkExportConsistency(context.ui, set, true, true, true, d, p, u)) return false;
  bool translated = false;
  // Text variables are replaced by codes only with the indices option; otherwise they are written
  // as text.
  if (layout.indices && !translateTextVariables(context, set, translated)) return false;
  ExportFile file;
  // Appending is allowed here, so in APPEND mode the matrix goes on the end of an existing file.
  if (!file.open(context, path, true)) return false;
  std::string& out = file.text();
  // Translations are listed only when some text variable was actually numbered.
  if (layout.comments) writeCommentBlock(out, set, translated);
  if (layout.labels) {
    writeColumnLabels(out, 1, set, context.options, d, p, layout.pageWidth, layout.commas,
                      layout.quotes);
  }
  MatrixRows rows(context, set, layout);
  for (int k = 1; k <= set.objectCount(); ++k) {
    // The first failing row stops the export, and the file on disk is left as it was.
    if (!rows.writeRow(out, k)) return false;
  }
  return file.commit(context.ui);
}

bool writeNtsys(Context& context, const std::string& path, DataSet& set) {
  int d = 0, p = 0, u = 0;
  if (!checkExportConsistency(context.ui, set, true, true, true, d, p, u)) return false;
  bool translated = false;
  // NTSYS always holds numbers, so text variables are always replaced by codes here.
  if (!translateTextVariables(context, set, translated)) return false;
  ExportFile file;
  if (!file.open(context, path, true)) return false;
  std::string& out = file.text();
  writeCommentBlock(out, set, translated);
  // k counts the measurement and variable columns: 2 measurements, 1 variable, d = 2 and p = 10
  // give k = 3 and 23 columns in all.
  int k = set.measurements.total() + u;
  out += ntsysParameterLine(set, k + d * p, d, k);
  writeColumnLabels(out, 2, set, context.options, d, p, kNtsysLineLimit, false);
  for (int object = 1; object <= set.objectCount(); ++object) {
    if (!writeNtsysRow(context, set, object, d, out)) return false;
  }
  return file.commit(context.ui);
}

}  // namespace talvex
