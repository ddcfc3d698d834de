/*
 * Readers for three text formats already in memory: link lists, KALE point files and MorphoSys
 * record files. Each sets the data set's file name, walks the text with a TextScanner, and stops
 * at the first problem with an error shown; whatever was already added stays in the data set. The
 * MorphoSys reader carries state between records: the current object and the scale factors from
 * the last specimen record, which the outline and landmark records that follow use.
 */
#include "files/import/kale_readers.h"

#include <vector>

#include "core/context.h"
#include "data/data_set.h"
#include "files/import/import_common.h"
#include "files/text_scanner.h"
#include "ui/text_services.h"

namespace talvex {

bool readLinksText(Context& context, const std::string& path, std::string_view text,
                   DataSet& dataSet) {
  UiHooks& ui = context.ui;
  dataSet.fileName = path;
  TextScanner scanner(text);
  std::string_view line;
  // A file without a line that is not empty has no count line: the search ends with the file.
  do {
    if (!scanner.nextLine(line)) {
      ui.showError("Invalid link number specification.");
      return false;
    }
    line = trimmed(line);
  } while (line.empty());
  int count = 0;
  if (!parseUnsigned(line, count)) {
    ui.showError("Invalid link number specification.");
    return false;
  }
  // Links are numbered from 1 for the messages. Their point numbers are read as tokens, so a link
  // may span lines or share one.
  for (int i = 1; i <= count; ++i) {
    int first = 0;
    int second = 0;
    if (!parseUnsigned(scanner.nextToken(), first) || !parseUnsigned(scanner.nextToken(), second) ||
        first < 1 || second < 1) {
      ui.showError("Invalid specification for link " + std::to_string(i) + ".");
      return false;
    }
    dataSet.addPlotLink(first, second);
    // The end test runs only between links. With a count of 3 and two links, the text ends after
    // link 2 and "link 3" is reported, while text that ends right after the last link is accepted.
    if (i < count && scanner.onlyWhiteLeft()) {
      // The link that the file no longer holds.
      ui.showError("End of file detected at link " + std::to_string(i + 1) + ".");
      return false;
    }
  }
  // Links are sorted only when some were added.
  if (count > 0) dataSet.sortPlotLinks();
  return true;
}

bool readKaleText(Context& context, const std::string& path, std::string_view text,
                  DataSet& dataSet) {
  UiHooks& ui = context.ui;
  dataSet.fileName = path;
  TextScanner scanner(text);
  std::string_view line;
  // The first line holds the first label, its point count and the number of specimens.
  scanner.nextLine(line);
  std::string_view rest;
  std::string label = labelText(firstField(line, &rest));
  int points = 0;
  int specimens = 0;
  if (!parseUnsigned(firstField(rest, &rest), points)) {
    ui.showError("Invalid number of points for first specimen.");
    return false;
  }
  if (!parseUnsigned(firstField(rest, &rest), specimens)) {
    ui.showError("Invalid number of objects specified.");
    return false;
  }
  // Two slots make every point two-dimensional.
  std::vector<double> tuple(2, 0.0);
  for (int j = 1; j <= specimens; ++j) {
    DataObject* object = dataSet.addObject(context, label, false);
    if (object == nullptr) return false;
    for (int i = 0; i < points; ++i) {
      bool missing = false;
      // Not-a-number spellings are not missing here, but the data set's own missing text or value
      // still is.
      if (!readCoordinateTuple(scanner, dataSet, false, tuple, missing)) {
        return scanner.reportReadError(ui, "Problem reading coordinate data");
      }
      if (!object->addPoint(ui, "", tuple.data(), missing)) return false;
    }
    // The last specimen has no header for a next one after its points.
    if (j == specimens) break;
    // The next specimen's label is the next token, and its point count is the first field of the
    // line read after it. Counts may differ between specimens.
    label = labelText(scanner.nextToken());
    scanner.nextLine(line);
    // A label that comes out empty is taken as a sign that the header is not there.
    if (label.empty()) {
      ui.showError("Invalid label for specimen " + std::to_string(j + 1) + ".");
      return false;
    }
    if (!parseUnsigned(firstField(line), points)) {
      ui.showError("Invalid number of points for specimen " + std::to_string(j + 1) + ".");
      return false;
    }
  }
  return true;
}

namespace {

class MorphoSysReader {
 public:
  MorphoSysReader(Context& context, DataSet& dataSet, std::string_view text)
      : context_(context), ui_(context.ui), set_(dataSet), scanner_(text) {}

  // Each record is chosen by the first letter of its word only, so "F", "f" and any word starting
  // with them open a specimen record.
  bool run() {
    set_.setDimension(2);
    while (true) {
      std::string_view word = scanner_.nextToken();
      // An empty token ends the text, and a file without errors ends here.
      if (word.empty()) return true;
      bool ok = true;
      switch (word[0]) {
        case 'F':
        case 'f':
          ok = readSpecimen();
          break;
        case 'C':
        case 'c':
          ok = readOutline();
          break;
        case 'P':
        case 'p':
          ok = readLandmark();
          break;
        default:
          break;  // another record's word: skipped
      }
      if (!ok) return false;
    }
  }

 private:
  // Reports through the scanner and returns its result, which the record readers pass on as
  // theirs.
  bool fail(std::string_view message) { return scanner_.reportReadError(ui_, message); }

  // The object that records go to; records before the first specimen have none.
  DataObject* object() {
    // The error is shown here, but it is the caller that gives up on null.
    if (object_ == nullptr) fail("Attempt to add data before defining object");
    return object_;
  }

  bool readNumber(double& value) { return parseNumberToken(scanner_.nextToken(), value); }

  bool readSpecimen() {
    // Layout: a token is skipped, the quoted label follows, two lines and two tokens are skipped,
    // then the x and y scales are read, and the line's rest is skipped.
    scanner_.nextToken();
    std::string_view label = scanner_.nextToken();
    // The label's first and last characters (its enclosing marks) are dropped: "'ant'" gives ant.
    // A label shorter than two characters gives an empty one.
    label = label.size() >= 2 ? label.substr(1, label.size() - 2) : std::string_view();
    std::string name = labelText(label);
    std::string_view line;
    scanner_.nextLine(line);
    scanner_.nextLine(line);
    scanner_.nextToken();
    scanner_.nextToken();
    double xScale = 0.0;
    double yScale = 0.0;
    // A scale that is no number would leave the factors undefined: refused like a zero, with
    // the line where it stands.
    if (!readNumber(xScale) || !readNumber(yScale)) {
      return fail("Invalid x/y scale factor detected.");
    }
    // Factors are reciprocals of the scales, so a zero scale would divide by zero.
    if (xScale == 0.0 || yScale == 0.0) {
      ui_.showError("Invalid x/y scale factor detected.");
      return false;
    }
    scanner_.nextLine(line);
    // A scale of 2 gives a factor of 0.5, so every coordinate of this specimen is halved.
    xFactor_ = 1.0 / xScale;
    yFactor_ = 1.0 / yScale;
    // Each F record starts a new object, and the C and P records that follow go to it.
    object_ = set_.addObject(context_, name, false);
    return object_ != nullptr;
  }

  bool readOutline() {
    DataObject* target = object();
    if (target == nullptr) return false;
    std::string_view line;
    scanner_.nextLine(line);
    double position[2] = {0.0, 0.0};
    if (!readNumber(position[0]) || !readNumber(position[1])) {
      return fail("Problem reading coordinate data");
    }
    int count = 0;
    // The number of chain steps that follow.
    if (!parseUnsigned(scanner_.nextToken(), count)) return fail("Premature end-of-file");
    // The curve is opened before its points are added. The start position itself is not added as a
    // point, only the positions after each step are.
    if (!target->addCurve(ui_, "", false)) return false;
    position[0] *= xFactor_;
    position[1] *= yFactor_;
    for (int i = 0; i < count; ++i) {
      // Each code is one digit character, so steps may be written run together or spaced. With
      // factors 1, start (10, 20) and codes "01" the points are (11, 20) and (11, 21).
      int code = scanner_.nextNonBlankChar();
      // Any character other than a digit, or the end of the text, stops the curve.
      if (code < '0' || code > '9') return fail("Premature end-of-file");
      // 0 and 4 step right, 1 and 5 up, 2 and 6 left, 3 and 7 down; 8 and 9 stay.
      static constexpr int kX[10] = {1, 0, -1, 0, 1, 0, -1, 0, 0, 0};
      static constexpr int kY[10] = {0, 1, 0, -1, 0, 1, 0, -1, 0, 0};
      position[0] += kX[code - '0'] * xFactor_;
      position[1] += kY[code - '0'] * yFactor_;
      if (!target->addCurvePoint(ui_, position)) return false;
    }
    return true;
  }

  bool readLandmark() {
    DataObject* target = object();
    if (target == nullptr) return false;
    std::string_view label;
    // The rest of the P record's line is the landmark's label, and the coordinates come after it.
    scanner_.nextLine(label);
    double point[2] = {0.0, 0.0};
    if (!readNumber(point[0]) || !readNumber(point[1])) {
      return fail("Problem reading coordinate data");
    }
    point[0] *= xFactor_;
    point[1] *= yFactor_;
    return target->addPoint(ui_, labelText(label), point, false);
  }

  Context& context_;
  UiHooks& ui_;
  DataSet& set_;
  TextScanner scanner_;
  // Null until the first F record, which object() reports.
  DataObject* object_ = nullptr;
  double xFactor_ = 1.0;
  double yFactor_ = 1.0;
};

}  // namespace

bool readMorphoSysText(Context& context, const std::string& path, std::string_view text,
                       DataSet& dataSet) {
  dataSet.fileName = path;
  MorphoSysReader reader(context, dataSet, text);
  return reader.run();
}

}  // namespace talvex
