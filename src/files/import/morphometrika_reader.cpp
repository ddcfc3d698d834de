/*
 * Reads two Morphometrika layouts into a data set. readMorphometrikaText takes four counts
 * (specimens, points, user variables, dimension) from the head of the text and then a
 * tab-separated label line. After that it reads one line per specimen: its variable cells first,
 * then points × dimension coordinates. The variables are stored as text, and convertVariables
 * later retypes each column whose values all parse as numbers. readMorphometrikaOutline opens its
 * file itself and reads the outline and point counts, the labelled 2D points, and then each
 * curve's header and points, all into a single object.
 */
#include "files/import/morphometrika_reader.h"

#include <vector>

#include "core/context.h"
#include "data/data_set.h"
#include "files/import/import_common.h"
#include "files/input_file.h"
#include "files/text_scanner.h"
#include "ui/text_services.h"

namespace talvex {
namespace {

// The next field of a row: up to a TAB or the end of the line, trimmed.
std::string_view nextCell(std::string_view& row) {
  std::size_t tab = row.find('\t');
  std::string_view cell = row.substr(0, tab);
  row = tab == std::string_view::npos ? std::string_view() : row.substr(tab + 1);
  // The cell is cut to kMaxReadText characters before it is trimmed.
  return trimmed(cell.substr(0, kMaxReadText));
}

// Each variable position becomes INT when every object holds an integer there, else DBL when
// every object holds a number, else stays TEXT.
void convertVariables(DataSet& dataSet, std::size_t count) {
  // Expects every object to hold at least count user variables; readMorphometrikaText adds exactly
  // that many texts per object.
  for (std::size_t k = 0; k < count; ++k) {
    bool integers = true;
    bool numbers = true;
    for (const auto& object : dataSet.objects) {
      const UserVariable& v = object->userVariables[k];
      int i = 0;
      double d = 0.0;
      // A missing or non-text value anywhere keeps the column as text. Examples: "3","4","5" gives
      // INT; "3","4.5" gives DBL; "3","x" stays TEXT.
      if (v.missing || v.type != UserVariableType::kText) integers = numbers = false;
      if (integers && !(isInteger(v.text) && parseInteger(i, v.text))) integers = false;
      if (numbers && !parseNumberToken(v.text, d)) numbers = false;
      // Once numbers is false, integers is false too, so no further object can change the outcome.
      if (!numbers) break;
    }
    if (!numbers) continue;
    for (auto& object : dataSet.objects) {
      UserVariable& v = object->userVariables[k];
      if (integers) {
        v.type = UserVariableType::kInt;
        parseInteger(v.intValue, v.text);
      } else {
        v.type = UserVariableType::kDbl;
        parseNumberToken(v.text, v.dblValue);
      }
      // After conversion the value lives only in intValue or dblValue.
      v.text.clear();
    }
  }
}

}  // namespace

bool readMorphometrikaText(Context& context, const std::string& path, std::string_view text,
                           DataSet& dataSet) {
  UiHooks& ui = context.ui;
  dataSet.fileName = path;
  TextScanner scanner(text);
  static const char* const kCounts[] = {"specimens (", "points (", "user variables ("};
  // counts[3] is the dimension; kCounts names only the first three counts, for their error
  // messages.
  int counts[4] = {0, 0, 0, 0};
  for (int i = 0; i < 4; ++i) {
    std::string_view token = scanner.nextToken();
    // A dimension of 0 gives points without coordinates; one beyond the size of the file
    // cannot be there.
    if (!parseUnsigned(token, counts[i]) ||
        (i == 3 && (counts[i] < 1 || static_cast<std::size_t>(counts[i]) > text.size()))) {
      std::string shown = shownToken(token);
      return scanner.reportReadError(
          ui, i < 3 ? "Invalid number of " + std::string(kCounts[i]) + shown + ")"
                    : "Invalid dimension (" + shown + ")");
    }
  }
  const long specimens = counts[0];
  const long points = counts[1];
  const long variables = counts[2];
  const int d = counts[3];
  std::string_view line;
  // Takes what remains of the count line, so that the next nextLine reads the label line.
  scanner.nextLine(line);
  dataSet.setDimension(d);

  std::vector<std::string> labels;
  scanner.nextLine(line);
  // Reading stops early if the label line runs out; the labels still missing are replaced by
  // "VarN" names below.
  for (long k = 0; k < variables && !line.empty(); ++k) labels.push_back(labelText(nextCell(line)));

  std::vector<double> tuple(static_cast<std::size_t>(d), 0.0);
  // s counts from 1, giving the object names Obj1, Obj2, and so on.
  for (long s = 1; s <= specimens; ++s) {
    if (!scanner.nextLine(line)) {
      ui.showError("Unexpected EOF");
      return false;
    }
    DataObject* object = dataSet.addObject(context, "Obj" + std::to_string(s), false);
    if (object == nullptr) return false;
    for (long k = 0; k < variables; ++k) {
      std::string_view cell = nextCell(line);
      // An empty cell holds no value; read as a number it would become a silent 0.
      if (cell.empty()) {
        return scanner.reportReadError(ui, "Empty value of variable " + std::to_string(k + 1));
      }
      // Example: labels {"Age", ""} with 3 variables gives Age, Var2 and Var3.
      std::string label = static_cast<std::size_t>(k) < labels.size() && !labels[k].empty()
                              ? labels[k]
                              : "Var" + std::to_string(k + 1);
      if (!object->addText(ui, label, cell, false)) return false;
    }
    for (long p = 1; p <= points; ++p) {
      for (int c = 1; c <= d; ++c) {
        if (!parseNumberToken(nextCell(line), tuple[static_cast<std::size_t>(c - 1)])) {
          std::string where = std::to_string(c) + " for point " + std::to_string(p);
          // The prefix tells where reading failed. Example with points = 2 and d = 3: any failure
          // in point 1 gives "1."; in point 2, coordinates 1 and 2 give "2." and coordinate 3
          // gives "3.".
          std::string prefix = p < points ? "1." : c < d ? "2." : "3.";
          return scanner.reportReadError(ui, prefix + " Problem reading coordinate " + where);
        }
      }
      // No coordinate of this format is ever marked missing.
      if (!object->addPoint(ui, "", tuple.data(), false)) return false;
    }
  }
  // Runs only after every specimen has been read, because each column type depends on all the
  // objects.
  convertVariables(dataSet, static_cast<std::size_t>(variables));
  return true;
}

namespace {

// Labels written as "{Curve1}" read back without the braces.
std::string cleanLabel(std::string_view text) {
  text = trimmed(text);
  // Each brace is removed on its own, so "{Curve1" also gives "Curve1".
  if (!text.empty() && text.front() == '{') text.remove_prefix(1);
  if (!text.empty() && text.back() == '}') text.remove_suffix(1);
  return labelText(text);
}

// x as the next token, y as the first field of the rest of its line, the label after it.
bool readOutlinePoint(TextScanner& scanner, double* xy, std::string& label) {
  // Both values are parsed before the result is returned, so the whole line is consumed even when
  // x fails.
  bool x = parseNumberToken(scanner.nextToken(), xy[0]);
  std::string_view rest;
  scanner.nextLine(rest);
  bool y = parseNumberToken(firstField(rest, &rest), xy[1]);
  label = cleanLabel(rest);
  return x && y;
}

// The next line that is not empty, trimmed; false at the end of the text.
bool nextFilledLine(TextScanner& scanner, std::string_view& line) {
  while (scanner.nextLine(line)) {
    line = trimmed(line);
    if (!line.empty()) return true;
  }
  return false;
}

}  // namespace

bool readMorphometrikaOutline(Context& context, const std::string& path, DataSet& dataSet) {
  UiHooks& ui = context.ui;
  // The object is made before the file is read, so it exists even when opening the file fails.
  DataObject* object = dataSet.addObject(context, "Morphometrika outline", false);
  if (object == nullptr) {
    ui.showError("Memory shortage.");
    return false;
  }
  dataSet.fileName = path;
  InputText contents;
  if (!readInputFile(ui, path, contents)) return false;
  TextScanner scanner(contents);
  int counts[2] = {0, 0};
  static const char* const kNames[] = {"outlines (", "points ("};
  for (int i = 0; i < 2; ++i) {
    std::string_view line;
    // Each count sits on its own line, and only the line's first field is read.
    scanner.nextLine(line);
    std::string_view field = firstField(line);
    if (!parseUnsigned(field, counts[i])) {
      return scanner.reportReadError(
          ui, "Invalid number of " + std::string(kNames[i]) + shownToken(field) + ")");
    }
  }
  double xy[2] = {0.0, 0.0};
  std::string label;
  for (int i = 1; i <= counts[1]; ++i) {
    if (!readOutlinePoint(scanner, xy, label)) {
      return scanner.reportReadError(ui, "Problem reading point " + std::to_string(i));
    }
    if (!object->addPoint(ui, label, xy, false)) return false;
  }
  for (int k = 1; k <= counts[0]; ++k) {
    std::string_view header;
    std::string_view rest;
    int count = 0;
    // A curve header is "count label"; for example "25 {Curve1}" starts a curve named Curve1 with
    // 25 points.
    if (!nextFilledLine(scanner, header) || !parseUnsigned(firstField(header, &rest), count)) {
      return scanner.reportReadError(
          ui, "Problem reading number of points in curve " + std::to_string(k));
    }
    if (!object->addCurve(ui, cleanLabel(rest), false)) return false;
    for (int j = 1; j <= count; ++j) {
      if (!readOutlinePoint(scanner, xy, label)) {
        return scanner.reportReadError(
            ui, "Problem reading curve " + std::to_string(k) + " point " + std::to_string(j));
      }
      // The label read with each curve point is not stored.
      if (!object->addCurvePoint(ui, xy)) return false;
    }
  }
  return true;
}

}  // namespace talvex
