#include "files/native/native_reader.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/context.h"
#include "data/data_set.h"
#include "ui/formatting.h"
#include "ui/text_services.h"

namespace talvex {
namespace {

// Labels and rest-of-line texts hold at most this many characters.
constexpr std::size_t kMaxLabel = 255;
constexpr std::size_t kMaxLineText = 255;
// Tokens shown in messages are cut to the size of the program's message texts.
constexpr std::size_t kMaxShownToken = 255;

bool isWhite(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool isDigits(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool isInteger(std::string_view text) {
  if (!text.empty() && text[0] == '-') text.remove_prefix(1);
  return isDigits(text);
}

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
        text_(text) {}

  bool run();

 private:
  bool atEnd() const { return pos_ >= text_.size(); }
  std::string_view nextToken();
  std::string restOfLine(bool trim, std::size_t keep = kMaxLineText);
  // The label is a view of the file's text, which outlives the reader.
  bool ReadQuotedLabel(std::string_view& label);
  bool ReportReadError(std::string_view message);
  unsigned long lineNumber() const;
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
  std::string_view text_;
  std::size_t pos_ = 0;
  int dimension_ = 2;
  std::vector<double> buffer_;
  std::optional<std::size_t> current_;  // index of the object being filled
  std::optional<std::string_view> pending_;
  bool linksRead_ = false;
};

std::string_view NativeReader::nextToken() {
  while (pos_ < text_.size() && isWhite(text_[pos_])) ++pos_;
  std::size_t start = pos_;
  while (pos_ < text_.size() && !isWhite(text_[pos_])) ++pos_;
  return text_.substr(start, pos_ - start);
}

std::string NativeReader::restOfLine(bool trim, std::size_t keep) {
  // The text keeps at most `keep` characters, but the whole line is consumed: what lies beyond
  // is no keyword, and a saved comment of any length must read back.
  std::size_t start = pos_;
  std::size_t end = std::min(text_.find('\n', start), text_.size());
  pos_ = end < text_.size() ? end + 1 : end;
  std::string line(text_.substr(start, end - start));
  if (trim) {
    trimBlanks(line);
  } else if (!line.empty() && line.back() == '\r') {
    line.pop_back();  // a CR LF line end is no part of the text
  }
  if (line.size() > keep) line.resize(keep);
  return line;
}

bool NativeReader::ReadQuotedLabel(std::string_view& label) {
  while (pos_ < text_.size() && isWhite(text_[pos_])) ++pos_;
  if (atEnd() || text_[pos_] != '"') return false;
  std::size_t start = ++pos_;
  std::size_t close = text_.find('"', start);
  if (close == std::string_view::npos || close - start > kMaxLabel) {
    pos_ = std::min(text_.size(), start + kMaxLabel + 1);
    return false;
  }
  label = text_.substr(start, close - start);
  pos_ = close + 1;
  return true;
}

unsigned long NativeReader::lineNumber() const {
  // A position just after a line end still belongs to the line that it ends.
  std::size_t last = std::min(pos_, text_.size());
  if (last > 0) --last;
  auto end = text_.begin() + static_cast<std::ptrdiff_t>(last);
  return 1 + static_cast<unsigned long>(std::count(text_.begin(), end, '\n'));
}

bool NativeReader::ReportReadError(std::string_view message) {
  ui_.showError(std::string(message) + " around line " + std::to_string(lineNumber()) + ".");
  return false;
}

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

  std::string shown(token.substr(0, kMaxShownToken));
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
    return ReportReadError("Invalid data dimension (" +
                           std::string(token.substr(0, kMaxShownToken)) + ")");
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
      return ReportReadError("Invalid image parameter (" +
                             std::string(token.substr(0, kMaxShownToken)) + ")");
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
    bool missing = set_.isMissing(text);
    return object->addText(ui_, label, missing ? std::string_view() : text, missing);
  }
  std::string_view token = nextToken();
  std::string shown(token.substr(0, kMaxShownToken));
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
  if (pos_ < text_.size() && text_[pos_] != '\n' && text_[pos_] != '\r') ++pos_;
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

// The bytes of a file, mapped into memory (read in whole when it cannot be mapped). Mapping
// saves the copy and, populated at once, most of the page faults of a large file.
class FileBytes {
 public:
  bool open(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) return false;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
      void* map = ::mmap(nullptr, static_cast<std::size_t>(info.st_size), PROT_READ,
                         MAP_PRIVATE | MAP_POPULATE, fd, 0);
      if (map != MAP_FAILED) {
        map_ = map;
        size_ = static_cast<std::size_t>(info.st_size);
        ::close(fd);
        return true;
      }
    }
    char chunk[65536];
    ssize_t n = 0;
    while ((n = ::read(fd, chunk, sizeof chunk)) > 0) {
      copy_.append(chunk, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return n == 0;
  }
  ~FileBytes() {
    if (map_ != nullptr) ::munmap(map_, size_);
  }
  std::string_view view() const {
    return map_ != nullptr ? std::string_view(static_cast<const char*>(map_), size_) : copy_;
  }

 private:
  void* map_ = nullptr;
  std::size_t size_ = 0;
  std::string copy_;
};

}  // namespace

bool parseNumberToken(std::string_view token, double& value) {
  // The grammar of parseReal: sign, digits with at most one point (at least one digit), and
  // an optional exponent with digits; nothing else (no hexadecimal, "inf" or "nan").
  // On the way the significant digits are gathered for the exact short cut below.
  std::size_t i = 0;
  std::uint64_t significand = 0;
  int significantDigits = 0;  // counted from the first nonzero digit
  long long scale = 0;        // power of ten of the last digit gathered
  auto digits = [&](bool afterPoint) {
    std::size_t from = i;
    for (; i < token.size() && token[i] >= '0' && token[i] <= '9'; ++i) {
      if (significand == 0 && token[i] == '0') {
        if (afterPoint) --scale;
        continue;
      }
      if (significantDigits < 19) {
        significand = significand * 10 + static_cast<std::uint64_t>(token[i] - '0');
        if (afterPoint) --scale;
      } else if (!afterPoint) {
        ++scale;  // dropped; the short cut below is refused anyway
      }
      ++significantDigits;
    }
    return i - from;
  };
  bool plus = !token.empty() && token[0] == '+';
  bool negative = !token.empty() && token[0] == '-';
  if (plus || negative) ++i;
  std::size_t mantissa = digits(false);
  if (i < token.size() && token[i] == '.') {
    ++i;
    mantissa += digits(true);
  }
  if (mantissa == 0) return false;
  long long exponent = 0;
  bool exponentHuge = false;  // beyond any double; left to the full conversion
  if (i < token.size() && (token[i] == 'e' || token[i] == 'E')) {
    ++i;
    bool negativeExponent = i < token.size() && token[i] == '-';
    if (i < token.size() && (token[i] == '+' || token[i] == '-')) ++i;
    std::size_t from = i;
    for (; i < token.size() && token[i] >= '0' && token[i] <= '9'; ++i) {
      if (exponent < 100000) {
        exponent = exponent * 10 + (token[i] - '0');
      } else {
        exponentHuge = true;
      }
    }
    if (i == from) return false;
    if (negativeExponent) exponent = -exponent;
  }
  if (i != token.size()) return false;

  // Exact short cut: a significand of at most 2^53 and a power of ten up to 10^22 are both
  // exact doubles, so one correctly rounded multiplication or division gives the correctly
  // rounded value of the decimal number, the same double that a full conversion gives.
  static constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                            1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  long long power = exponent + scale;
  if (!exponentHuge && significantDigits <= 19 && significand <= (std::uint64_t{1} << 53) &&
      power >= -22 && power <= 22) {
    double magnitude = static_cast<double>(significand);
    magnitude = power < 0 ? magnitude / kPowersOfTen[-power] : magnitude * kPowersOfTen[power];
    value = negative ? -magnitude : magnitude;
    return true;
  }

  std::string_view number = plus ? token.substr(1) : token;
  auto result = std::from_chars(number.data(), number.data() + number.size(), value);
  if (result.ec == std::errc::result_out_of_range) {
    // Too small to hold is a zero, as strtod reads it; too large is no number.
    double check = 0.0;
    parseReal(check, token);
    value = check;
    return std::isfinite(check);
  }
  return result.ec == std::errc() && result.ptr == number.data() + number.size() &&
         std::isfinite(value);
}

bool ReadNativeFile(Context& context, const std::string& fileName, DataSet& dataSet, bool append) {
  if (!append) {
    dataSet.fileName = fileName;
    dataSet.nativeSource = true;
  }
  FileBytes file;
  if (!file.open(fileName)) {
    context.ui.showError("Unable to open input file - " + fileName);
    return false;
  }
  NativeReader reader(context, dataSet, fileName, file.view());
  return reader.run();
}

bool LoadDataFile(Context& context, const std::string& fileName, int formatCode, DataSet& dataSet) {
  if (!fileExists(fileName)) {
    context.ui.showError("Unable to open input file - " + fileName);
    return false;
  }
  FlagRaiser loading(context.options.loading);
  bool ok = false;
  switch (formatCode) {
    case 0:
      ok = ReadNativeFile(context, fileName, dataSet, false);
      break;
    case 3:
      context.ui.showText("Nothing to load for format code 3.");
      ok = true;
      break;
    case 9:
    case 10: {
      dataSet.fileName = fileName;
      DataObject* object = dataSet.addObject(context, "", false);
      ImageSpec image;
      image.kind = formatCode == 9 ? ImageKind::kBmp : ImageKind::kTiff;
      image.label = formatCode == 9 ? "Imported bitmap" : "Imported tiff file";
      image.fileName = fileName;
      ok = object != nullptr && object->addImage(context.ui, image, dataSet.imageErrorsSilenced);
      break;
    }
    default:
      context.ui.showError("Unsupported data format code " + std::to_string(formatCode) + ".");
      ok = false;
      break;
  }
  if (!ok) return false;
  dataSet.computeCurveStatistics();
  dataSet.addProgramComment(summaryLine(&dataSet));
  dataSet.addProgramComment(timeStamp());
  return true;
}

}  // namespace talvex
