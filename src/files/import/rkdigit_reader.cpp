#include "files/import/rkdigit_reader.h"

#include <optional>
#include <vector>

#include "core/context.h"
#include "data/data_set.h"
#include "files/import/import_common.h"
#include "files/input_file.h"
#include "files/text_scanner.h"
#include "ui/text_services.h"

namespace talvex {
namespace {

enum class LineKind { kCoordinates, kComment, kEmpty };

LineKind kindOf(std::string_view line) {
  if (line.empty()) return LineKind::kEmpty;
  return isNumberChar(line.front()) ? LineKind::kCoordinates : LineKind::kComment;
}

// A comment line without its first character, cut before the last double quote it holds:
// "specimen A" gives specimen A.
std::string commentText(std::string_view line) {
  line.remove_prefix(1);
  std::size_t quote = line.rfind('"');
  if (quote != std::string_view::npos) line = line.substr(0, quote);
  return std::string(line.substr(0, kMaxReadText));
}

class DigitizerReader {
 public:
  DigitizerReader(Context& context, DataSet& dataSet, std::string_view text, int dimension)
      : context_(context),
        ui_(context.ui),
        set_(dataSet),
        scanner_(text),
        tuple_(static_cast<std::size_t>(dimension), 0.0) {}

  bool run(bool pointsFirst, int points, int curves);

 private:
  bool fail(std::string_view message) { return scanner_.reportReadError(ui_, message); }
  // The next line, trimmed; false at the end of the file.
  bool nextLine(std::string_view& line) {
    if (!scanner_.nextLine(line)) return false;
    line = trimmed(line);
    return true;
  }
  // The first `dimension` fields of a coordinate line.
  bool readTuple(std::string_view line, bool& missing);
  bool readPoints(DataObject& object, int count);
  bool readCurves(DataObject& object, int count);

  Context& context_;
  UiHooks& ui_;
  DataSet& set_;
  TextScanner scanner_;
  std::vector<double> tuple_;
  // A line read ahead that belongs to what comes next (the comment that ends a curve).
  std::optional<std::string_view> pushedBack_;
};

bool DigitizerReader::readTuple(std::string_view line, bool& missing) {
  missing = false;
  std::string_view rest = line;
  for (double& value : tuple_) {
    std::string_view field = firstField(rest, &rest);
    switch (classifyCoordinate(set_, field, false, value)) {
      case CoordinateToken::kNumber:
        break;
      case CoordinateToken::kMissing:
        missing = true;
        break;
      case CoordinateToken::kOther:
        return fail("Problem reading coordinate data");
    }
  }
  return true;
}

bool DigitizerReader::readPoints(DataObject& object, int count) {
  int read = 0;
  std::string_view line;
  while (count < 0 || read < count) {
    if (pushedBack_) {
      line = *pushedBack_;
      pushedBack_.reset();
    } else if (!nextLine(line)) {
      break;
    }
    switch (kindOf(line)) {
      case LineKind::kEmpty:
        break;
      case LineKind::kComment:
        if (!object.addComment(ui_, commentText(line))) return false;
        break;
      case LineKind::kCoordinates: {
        bool missing = false;
        if (!readTuple(line, missing)) return false;
        if (!object.addPoint(ui_, "", tuple_.data(), missing)) return false;
        ++read;
        break;
      }
    }
  }
  if (count > 0 && read > 0 && read < count) return fail("Incomplete set of points");
  return true;
}

bool DigitizerReader::readCurves(DataObject& object, int count) {
  int done = 0;
  std::string_view line;
  while (count < 0 || done < count) {
    if (pushedBack_) {
      line = *pushedBack_;
      pushedBack_.reset();
    } else if (!nextLine(line)) {
      break;
    }
    LineKind kind = kindOf(line);
    if (kind == LineKind::kEmpty) continue;
    if (kind == LineKind::kComment) {
      if (!object.addComment(ui_, commentText(line))) return false;
      continue;
    }
    if (!object.addCurve(ui_, "", false)) return false;
    // The run of coordinate lines up to an empty line, a comment line or the end of the file.
    while (kind == LineKind::kCoordinates) {
      bool missing = false;
      if (!readTuple(line, missing)) return false;
      // A curve point has no missing mark: a tuple with a missing value is left out.
      if (!missing && !object.addCurvePoint(ui_, tuple_.data())) return false;
      if (!nextLine(line)) break;
      kind = kindOf(line);
    }
    ++done;
    // The comment that ends a curve is the next item's (often the next specimen's name): it
    // is read again rather than lost.
    if (kind == LineKind::kComment) pushedBack_ = line;
  }
  if (count > 0 && done > 0 && done < count) return fail("Incomplete set of points");
  return true;
}

bool DigitizerReader::run(bool pointsFirst, int points, int curves) {
  // Counts of 0 and 0 would never reach the end of the file.
  if (points == 0 && curves == 0) points = -1;
  while (true) {
    DataObject* object = set_.addObject(context_, "", false);
    if (object == nullptr) return false;
    if (pointsFirst) {
      if (!readPoints(*object, points)) return false;
      if ((!scanner_.atEnd() || pushedBack_) && !readCurves(*object, curves)) return false;
    } else {
      if (!readCurves(*object, curves)) return false;
      if ((!scanner_.atEnd() || pushedBack_) && !readPoints(*object, points)) return false;
    }
    if (object->points.items.empty() && object->curves.items.empty()) {
      // Nothing but comments (or nothing) was left for it: no object.
      set_.objects.pop_back();
      set_.fileOrder.pop_back();
    }
    if (scanner_.atEnd() && !pushedBack_) return true;
  }
}

}  // namespace

bool readDigitizer(Context& context, const std::string& path, DataSet& dataSet, bool pointsFirst,
                   int points, int curves) {
  InputText contents;
  if (!readInputFile(context.ui, path, contents)) return false;
  dataSet.fileName = path;
  TextScanner scanner(contents);
  std::string_view line;
  int dimension = 0;
  while (dimension == 0) {
    if (!scanner.nextLine(line)) {
      context.ui.showError("No data found in file.");
      return false;
    }
    line = trimmed(line);
    if (kindOf(line) != LineKind::kCoordinates) continue;
    std::string_view rest = line;
    for (std::string_view f = firstField(rest, &rest); !f.empty(); f = firstField(rest, &rest)) {
      if (isNumberChar(f.front())) ++dimension;
    }
  }
  dataSet.setDimension(dimension);
  DigitizerReader reader(context, dataSet, contents, dimension);
  return reader.run(pointsFirst, points, curves);
}

}  // namespace talvex
