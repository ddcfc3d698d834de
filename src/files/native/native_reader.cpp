#include "files/native/native_reader.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "core/context.h"
#include "data/data_set.h"
#include "files/input_file.h"
#include "files/text_scanner.h"
#include "ui/text_services.h"

namespace talvex {
namespace {

// Labels and rest-of-line texts hold at most this many characters.
constexpr std::size_t kMaxLabel = kMaxReadText;
constexpr std::size_t kMaxLineText = kMaxReadText;

// What a coordinate token turned out to be.
enum class TokenKind { kNumber, kMissing, kOther };

// The reader: the whole file in memory, a position in it, and the state of the load.
class NativeReader {
 public:
  NativeReader(Context& context, DataSet& dataSet, std::string fileName, std::string_view text)
      : context_(context),
        ui_(context.ui),
        set_(dataSet),
        fileName_(std::move(fileName)),
        scanner_(text) {}

  bool run();

 private:
  bool atEnd() const { return scanner_.atEnd(); }
  std::string_view nextToken() { return scanner_.nextToken(); }
  std::string restOfLine(bool trim, std::size_t keep = kMaxLineText) {
    return scanner_.restOfLine(trim, keep);
  }
  // The label is a view of the file's text, which outlives the reader.
  bool ReadQuotedLabel(std::string_view& label) {
    return scanner_.readQuotedLabel(label, kMaxLabel);
  }
  bool ReportReadError(std::string_view message) { return scanner_.reportReadError(ui_, message); }
  unsigned long lineNumber() const { return scanner_.lineNumber(); }
  TokenKind classify(std::string_view token, double& value) const;
  // Reads dimension tokens into the buffer. False at the first token that is neither a
  // number nor a missing token (left in `stopToken`).
  bool ReadCoordinates(bool& missing, std::string_view& stopToken);
  DataObject* currentObject();

  bool dispatch(std::string_view keyword, std::string_view token);
  bool readDimension();
  bool readMissing();
  bool readObject();
  bool readPoint(bool secondary);
  bool readCurve(bool secondary);
  bool readImage(ImageKind kind);
  bool readImageParameters();
  bool readUserVariable(UserVariableType type);
  bool readRemark();
  bool readLink();
  bool ReadMeasurementDefinition(MeasurementType type, int parameters);
  bool readCommand();

  Context& context_;
  UiHooks& ui_;
  DataSet& set_;
  std::string fileName_;
  TextScanner scanner_;
  int dimension_ = 2;
  std::vector<double> buffer_;
  std::optional<std::size_t> current_;  // index of the object being filled
  std::optional<std::string_view> pending_;
  bool linksRead_ = false;
};

TokenKind NativeReader::classify(std::string_view token, double& value) const {
  bool number = parseNumberToken(token, value);
  if (set_.missingText) {
    if (number && set_.missingValue && value == *set_.missingValue) return TokenKind::kMissing;
    if (token == *set_.missingText) return TokenKind::kMissing;
  }
  return number ? TokenKind::kNumber : TokenKind::kOther;
}

bool NativeReader::ReadCoordinates(bool& missing, std::string_view& stopToken) {
  missing = false;
  // The buffer grows with the tokens actually read, so a huge dimension costs nothing until
  // the file holds that many numbers.
  buffer_.clear();
  for (int j = 0; j < dimension_; ++j) {
    std::string_view token = nextToken();
    double value = 0.0;
    switch (classify(token, value)) {
      case TokenKind::kNumber:
        buffer_.push_back(value);
        break;
      case TokenKind::kMissing:
        missing = true;
        buffer_.push_back(0.0);
        break;
      case TokenKind::kOther:
        stopToken = token;
        return false;
    }
  }
  return true;
}

DataObject* NativeReader::currentObject() {
  if (!current_) {
    ui_.showError("Attempt to add data before defining object.");
    return nullptr;
  }
  return set_.objects[*current_].get();
}

bool NativeReader::run() {
  std::string_view token = nextToken();
  // A file of nothing but white space holds no data: the command that opened it says so.
  if (token.empty()) return true;
  while (true) {
    // No keyword is longer than the buffer; a longer token is compared as it stands.
    char lowered[16];
    std::string_view keyword = token;
    if (token.size() <= sizeof lowered) {
      std::transform(token.begin(), token.end(), lowered, [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
      });
      keyword = std::string_view(lowered, token.size());
    }
    if (!dispatch(keyword, token)) return false;
    if (atEnd()) break;
    if (pending_) {
      token = *pending_;
      pending_.reset();
      continue;
    }
    token = nextToken();
    if (token.empty()) break;
  }
  if (linksRead_) set_.sortPlotLinks();
  return true;
}

bool NativeReader::dispatch(std::string_view k, std::string_view token) {
  if (k == "dim" || k == "d") return readDimension();
  if (k == "missing") return readMissing();
  if (k == "obj" || k == "o") return readObject();
  if (k == "endobj") {
    restOfLine(true);
    current_.reset();
    return true;
  }
  if (k == "p" || k == "p1") return readPoint(false);
  if (k == "p2" || k == "sp") return readPoint(true);
  if (k == "curve" || k == "c") return readCurve(false);
  if (k == "seccrv" || k == "c2") return readCurve(true);
  if (k == "bmp") return readImage(ImageKind::kBmp);
  if (k == "tif" || k == "tiff") return readImage(ImageKind::kTiff);
  if (k == "unsupported") return readImage(ImageKind::kUnsupported);
  if (k == "imageparms" || k == "iparms") return readImageParameters();
  if (k == "userint" || k == "ui") return readUserVariable(UserVariableType::kInt);
  if (k == "userchar" || k == "uc") return readUserVariable(UserVariableType::kChar);
  if (k == "usertext" || k == "ut") return readUserVariable(UserVariableType::kText);
  if (k == "userdbl" || k == "ud") return readUserVariable(UserVariableType::kDbl);
  if (k == "rem") return readRemark();
  if (k == "link" || k == "lnk") return readLink();
  if (k == "distance" || k == "dist") return ReadMeasurementDefinition(MeasurementType::kDist, 2);
  if (k == "angle" || k == "angl") return ReadMeasurementDefinition(MeasurementType::kAngle, 3);
  if (k == "triarea") return ReadMeasurementDefinition(MeasurementType::kTriarea, 3);
  if (k == "perimeter" || k == "peri") {
    return ReadMeasurementDefinition(MeasurementType::kPerimeter, 1);
  }
  if (k == "arclength" || k == "arcl") {
    return ReadMeasurementDefinition(MeasurementType::kArclength, 1);
  }
  if (k == "area") return ReadMeasurementDefinition(MeasurementType::kArea, 1);
  if (k == "command" || k == "cmd") return readCommand();

  std::string shown = shownToken(token);
  ui_.showError("Unrecognized keyword (" + shown + ") in " + fileName_);
  ui_.showText(" around line " + std::to_string(lineNumber()) + ".");
  return false;
}

bool NativeReader::readDimension() {
  std::string_view token = nextToken();
  int n = 0;
  // A dimension of 0 would leave points and curves without coordinates (and a curve could
  // never end), so it is refused like any other invalid dimension.
  if (!isDigits(token) || !parseInteger(n, token) || n < 1) {
    return ReportReadError("Invalid data dimension (" + shownToken(token) + ")");
  }
  if (set_.objectCount() > 0 && n != set_.dimension) {
    return ReportReadError("Dimension change after first object");
  }
  if (n != dimension_) {
    dimension_ = n;
    set_.setDimension(n);
  }
  return true;
}

bool NativeReader::readMissing() {
  std::string_view token = nextToken();
  // Nothing follows the keyword at the end of the file: no missing value to define.
  if (!token.empty()) set_.setMissingValue(token);
  return true;
}

bool NativeReader::readObject() {
  if (dimension_ != set_.dimension) {
    return ReportReadError("Attempt to load dimensionally inconsistent object");
  }
  std::string_view label;
  if (!ReadQuotedLabel(label)) return ReportReadError("Error reading label");
  bool missing = false;
  if (set_.missingText) missing = set_.isMissing(restOfLine(true));
  DataObject* object = set_.addObject(context_, label, missing);
  if (object == nullptr) return false;
  current_ = set_.objects.size() - 1;
  // Objects of one file mostly hold the same number of landmarks: room for as many as the
  // object before saves growing the lists item by item. A missing object holds nothing.
  if (*current_ > 0 && !missing) {
    const DataObject& previous = *set_.objects[*current_ - 1];
    object->points.items.reserve(previous.points.items.size());
    object->dataOrder.reserve(previous.dataOrder.size());
  }
  return true;
}

bool NativeReader::readPoint(bool secondary) {
  DataObject* object = currentObject();
  if (object == nullptr) return false;
  std::string_view label;
  if (!ReadQuotedLabel(label)) return ReportReadError("Error reading label");
  bool missing = false;
  std::string_view stop;
  if (!ReadCoordinates(missing, stop)) return ReportReadError("Problem reading coordinate data");
  return secondary ? object->addSecondaryPoint(ui_, label, buffer_.data(), missing)
                   : object->addPoint(ui_, label, buffer_.data(), missing);
}

bool NativeReader::readCurve(bool secondary) {
  DataObject* object = currentObject();
  if (object == nullptr) return false;
  std::string_view label;
  if (!ReadQuotedLabel(label)) return ReportReadError("Error reading label");
  if (!(secondary ? object->addSecondaryCurve(ui_, label, false)
                  : object->addCurve(ui_, label, false))) {
    return false;
  }
  Curve& curve = secondary ? object->secondaryCurves.items.back() : object->curves.items.back();
  bool missing = false;
  std::string_view stop;
  while (ReadCoordinates(missing, stop)) {
    if (missing) continue;  // a tuple with a missing coordinate is dropped
    if (curve.dimension != dimension_) continue;
    curve.coords.insert(curve.coords.end(), buffer_.begin(), buffer_.begin() + dimension_);
  }
  pending_ = stop;
  return true;
}

bool NativeReader::readImage(ImageKind kind) {
  DataObject* object = currentObject();
  if (object == nullptr) return false;
  std::string_view label;
  if (!ReadQuotedLabel(label)) return ReportReadError("Error reading label");
  std::string file = restOfLine(true);
  trimBlanks(file);  // a name cut at its limit just after a blank would read back shorter
  ImageSpec spec;
  spec.label = label;
  spec.kind = kind;
  spec.missing = set_.isMissing(file);
  if (!spec.missing) spec.fileName = file;
  if (!object->addImage(ui_, spec, set_.imageErrorsSilenced)) {
    return ReportReadError("Image error");
  }
  return true;
}

bool NativeReader::readImageParameters() {
  DataObject* object = currentObject();
  if (object == nullptr) return false;
  std::string_view label;
  if (!ReadQuotedLabel(label)) return ReportReadError("Error reading label");
  double values[4] = {1.0, 0.0, 0.0, 0.0};
  bool defaultsFromHere = false;
  for (double& value : values) {
    std::string_view token = nextToken();
    double parsed = 0.0;
    TokenKind kind = classify(token, parsed);
    if (kind == TokenKind::kOther) {
      return ReportReadError("Invalid image parameter (" + shownToken(token) + ")");
    }
    if (kind == TokenKind::kMissing) defaultsFromHere = true;
    if (!defaultsFromHere) value = parsed;
  }
  if (object->images.empty()) return ReportReadError("No image to parameterize");
  ImageRecord& image = object->images.front();
  image.scale = values[0];
  image.xOff = values[1];
  image.yOff = values[2];
  image.theta = values[3];
  return true;
}

bool NativeReader::readUserVariable(UserVariableType type) {
  DataObject* object = currentObject();
  if (object == nullptr) return false;
  std::string_view label;
  if (!ReadQuotedLabel(label)) return ReportReadError("Error reading label");
  if (type == UserVariableType::kText) {
    std::string text = restOfLine(true);
    // A text cut at its limit just after a blank would read back shorter once saved.
    trimBlanks(text);
    bool missing = set_.isMissing(text);
    return object->addText(ui_, label, missing ? std::string_view() : text, missing);
  }
  std::string_view token = nextToken();
  std::string shown = shownToken(token);
  bool missing = set_.isMissing(token);
  switch (type) {
    case UserVariableType::kInt: {
      int value = 0;
      if (!missing && !(isInteger(token) && parseInteger(value, token))) {
        return ReportReadError("Invalid user-defined INT variable (" + shown + ")");
      }
      return object->addIntOrChar(ui_, label, missing ? 0 : value, false, missing);
    }
    case UserVariableType::kChar:
      if (!missing && token.size() != 1) {
        return ReportReadError("Invalid user-defined CHAR variable (" + shown + ")");
      }
      return object->addIntOrChar(ui_, label, missing ? 0 : token[0], true, missing);
    case UserVariableType::kDbl: {
      double value = 0.0;
      if (!missing && !parseNumberToken(token, value)) {
        return ReportReadError("Invalid user-defined DOUBLE variable (" + shown + ")");
      }
      return object->addDouble(ui_, label, missing ? 0.0 : value, missing);
    }
    case UserVariableType::kText:
      break;
  }
  return true;
}

bool NativeReader::readRemark() {
  // The character after the keyword separates it from the text; a line end there is kept,
  // so that a bare REM line does not swallow the line after it.
  std::size_t pos = scanner_.position();
  std::string_view all = scanner_.text();
  if (pos < all.size() && all[pos] != '\n' && all[pos] != '\r') scanner_.setPosition(pos + 1);
  std::string text = restOfLine(false);
  if (!current_) {
    set_.addFileComment(text);
    return true;
  }
  return set_.objects[*current_]->addComment(ui_, text);
}

bool NativeReader::readLink() {
  std::string_view first = nextToken();
  std::string_view second = nextToken();
  int a = 0;
  int b = 0;
  if (!isInteger(first) || !isInteger(second) || !parseInteger(a, first) ||
      !parseInteger(b, second)) {
    return ReportReadError("Invalid plot link");
  }
  if (a < 1 || b < 1) return ReportReadError("Plot link <1");
  set_.addPlotLink(a, b);
  linksRead_ = true;
  return true;
}

bool NativeReader::ReadMeasurementDefinition(MeasurementType type, int parameters) {
  std::string_view label;
  if (!ReadQuotedLabel(label)) return ReportReadError("Problem with measurement label");
  int p[3] = {0, 0, 0};
  for (int i = 0; i < parameters; ++i) {
    std::string_view token = nextToken();
    if (!isInteger(token) || !parseInteger(p[i], token)) {
      return ReportReadError("Problem with measurement parameter");
    }
    if (p[i] < 1) return ReportReadError("Measurement parameter <1");
  }
  set_.addMeasurement(type, label, p[0], p[1], p[2]);
  return true;
}

bool NativeReader::readCommand() {
  // One character more than a command may have, so that an over-long command is recognised
  // as such instead of running cut short.
  context_.embeddedCommands.push_back(restOfLine(true, kMaxLineText + 1));
  context_.embeddedCommandsPending = true;
  return true;
}

}  // namespace

bool readNativeText(Context& context, const std::string& fileName, std::string_view text,
                    DataSet& dataSet, bool append) {
  if (!append) {
    dataSet.fileName = fileName;
    dataSet.nativeSource = true;
  }
  NativeReader reader(context, dataSet, fileName, text);
  return reader.run();
}

bool ReadNativeFile(Context& context, const std::string& fileName, DataSet& dataSet, bool append) {
  if (!append) {
    dataSet.fileName = fileName;
    dataSet.nativeSource = true;
  }
  InputText contents;
  if (!readInputFile(context.ui, fileName, contents)) return false;
  return readNativeText(context, fileName, contents, dataSet, append);
}

}  // namespace talvex
