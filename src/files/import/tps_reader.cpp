#include "files/import/tps_reader.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/context.h"
#include "data/data_set.h"
#include "files/import/import_common.h"
#include "files/text_scanner.h"
#include "ui/text_services.h"

namespace talvex {
namespace {

class TpsReader {
 public:
  TpsReader(Context& context, DataSet& dataSet, std::string_view text, bool scaleWherePresent)
      : context_(context),
        ui_(context.ui),
        set_(dataSet),
        scanner_(text),
        scaleWherePresent_(scaleWherePresent) {}

  bool run();

 private:
  bool fail(std::string_view message) { return scanner_.reportReadError(ui_, message); }
  void recordPendingScale();
  void applyScales();
  bool readLandmarks(std::string_view value, int dimension);
  bool readCurves(std::string_view value);
  bool readCurveBlock(DataObject* object);
  bool readChain(DataObject* object, Curve* curve, long codes);
  bool readImage(std::string_view value);
  bool readScale(std::string_view value);

  Context& context_;
  UiHooks& ui_;
  DataSet& set_;
  TextScanner scanner_;
  DataObject* current_ = nullptr;
  std::optional<double> pendingScale_;
  // Each specimen's usable SCALE, applied once the whole file is read: only then is it known
  // whether every specimen has one.
  std::vector<std::pair<DataObject*, double>> scales_;
  bool scaleWherePresent_;
  std::vector<double> tuple_;
};

// Digitizers sometimes write a key twice ("IMAGE=IMAGE=C:\..."); the value is what follows
// the last copy of the key.
std::string_view withoutRepeatedKey(std::string_view value, std::string_view keyword) {
  while (true) {
    std::string_view v = trimmed(value);
    if (v.size() <= keyword.size() || v[keyword.size()] != '=' ||
        lowerCased(v.substr(0, keyword.size())) != keyword) {
      return value;
    }
    value = v.substr(keyword.size() + 1);
  }
}

void TpsReader::recordPendingScale() {
  if (pendingScale_ && current_ != nullptr) scales_.emplace_back(current_, *pendingScale_);
  pendingScale_.reset();
}

// A sample whose specimens are partly scaled would mix units in every size and shape, so a
// SCALE missing anywhere leaves all specimens in the file's units unless asked otherwise.
void TpsReader::applyScales() {
  std::size_t total = static_cast<std::size_t>(set_.objectCount());
  if (scales_.empty()) return;
  bool partial = scales_.size() < total;
  if (!partial || scaleWherePresent_) {
    for (auto& [object, scale] : scales_) object->scale(scale);
  }
  if (!partial) return;
  std::string count = "SCALE on " + std::to_string(scales_.size()) + " of " +
                      std::to_string(total) + " specimens: ";
  if (scaleWherePresent_) {
    const std::size_t others = total - scales_.size();
    const std::string applied =
        scales_.size() == 1 ? "applied to that one only"
                            : "applied to those " + std::to_string(scales_.size()) + " only";
    ui_.showText(" " + count + applied + "; the other " + std::to_string(others) +
                 (others == 1 ? " is" : " are") + " in the file's units");
  } else {
    ui_.showText(" " + count + "no scale applied; coordinates are in the file's units");
  }
}

bool TpsReader::run() {
  std::string_view line;
  while (scanner_.nextLine(line)) {
    line = trimmed(line);
    std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    std::string keyword = lowerCased(trimmed(line.substr(0, equals)));
    std::string_view value = withoutRepeatedKey(line.substr(equals + 1), keyword);
    bool ok = true;
    if (keyword == "lm") {
      ok = readLandmarks(value, 2);
    } else if (keyword == "lm3") {
      ok = readLandmarks(value, 3);
    } else if (keyword == "curves" || keyword == "outlines") {
      ok = readCurves(value);
    } else if (keyword == "image") {
      ok = readImage(value);
    } else if (keyword == "scale") {
      ok = readScale(value);
    } else if (keyword == "id") {
      // A text longer than a label may be is cut, like every text the program reads.
      if (current_ != nullptr) current_->setLabel(labelText(joinWords(value)));
    } else if (keyword == "comment") {
      if (current_ != nullptr &&
          !current_->addComment(ui_, joinWords(value).substr(0, kMaxReadText))) {
        return fail("Problem adding object comment");
      }
    } else if (keyword == "variables") {
      if (current_ != nullptr &&
          !current_->addText(ui_, "Variables", joinWords(value).substr(0, kMaxReadText), false)) {
        return fail("Problem adding variables");
      }
    }
    if (!ok) return false;
  }
  recordPendingScale();
  applyScales();
  return true;
}

bool TpsReader::readLandmarks(std::string_view value, int dimension) {
  std::string_view rest;
  std::string_view countText = firstField(value, &rest);
  int count = 0;
  if (!parseUnsigned(countText, count)) return fail("Invalid number of landmarks");
  // LM3= lines hold three coordinates per landmark. One file holds one dimension: objects of
  // two kinds could not be analysed together.
  if (dimension != set_.dimension) {
    if (set_.objectCount() > 0) return fail("Dimension change after first object");
    set_.setDimension(dimension);
  }
  recordPendingScale();
  current_ = set_.addObject(context_, labelText(joinWords(rest)), false);
  if (current_ == nullptr) return false;
  tuple_.assign(static_cast<std::size_t>(dimension), 0.0);
  // Room for the landmarks announced, as far as the rest of the file can hold them (each
  // takes at least two characters per coordinate): a count that lies costs nothing.
  std::size_t room =
      std::min(static_cast<std::size_t>(count), (scanner_.text().size() - scanner_.position()) /
                                                    (2 * static_cast<std::size_t>(dimension)));
  current_->points.items.reserve(room);
  current_->dataOrder.reserve(room + 4);
  for (int i = 0; i < count; ++i) {
    bool missing = false;
    if (!readCoordinateTuple(scanner_, set_, true, tuple_, missing)) {
      return fail("Problem reading coordinates");
    }
    if (!current_->addPoint(ui_, "", tuple_.data(), missing)) return false;
  }
  return true;
}

bool TpsReader::readCurves(std::string_view value) {
  int count = 0;
  if (!parseUnsigned(firstField(value), count)) return fail("Invalid curve spec");
  // Curves before the first LM line belong to no object: their blocks are read and dropped.
  for (int i = 0; i < count; ++i) {
    if (!readCurveBlock(current_)) return false;
  }
  return true;
}

bool TpsReader::readCurveBlock(DataObject* object) {
  std::string_view line;
  std::size_t equals = std::string_view::npos;
  while (equals == std::string_view::npos) {
    if (!scanner_.nextLine(line)) return fail("Problem reading curve spec");
    line = trimmed(line);
    equals = line.find('=');
  }
  std::string keyword = lowerCased(trimmed(line.substr(0, equals)));
  if (keyword.empty()) return fail("Problem reading curve spec");
  if (keyword != "points" && keyword != "chain") {
    return fail("Problem reading curve (POINTS/CHAIN) specification");
  }
  std::string_view rest;
  int count = 0;
  if (!parseUnsigned(firstField(line.substr(equals + 1), &rest), count)) {
    return fail("Invalid point specification");
  }
  Curve* curve = nullptr;
  if (object != nullptr) {
    if (!object->addCurve(ui_, labelText(joinWords(rest)), false)) return false;
    curve = &object->curves.items.back();
  }
  if (keyword == "chain") return readChain(object, curve, count);
  tuple_.assign(static_cast<std::size_t>(set_.dimension), 0.0);
  for (int i = 0; i < count; ++i) {
    bool missing = false;
    if (!readCoordinateTuple(scanner_, set_, true, tuple_, missing)) {
      return fail("Problem reading coordinate data");
    }
    // A curve point has no missing mark: a point with a missing coordinate is left out.
    if (!missing && object != nullptr && !object->addCurvePoint(ui_, tuple_.data())) {
      return false;
    }
  }
  return true;
}

bool TpsReader::readChain(DataObject* object, Curve* curve, long codes) {
  // Chain codes step in the plane; a three-dimensional file has no use for them.
  if (set_.dimension != 2) return fail("Problem reading curve (POINTS/CHAIN) specification");
  double position[2] = {0.0, 0.0};
  for (double& value : position) {
    if (!parseNumberToken(scanner_.nextToken(), value)) {
      return fail("Problem chain starting point");
    }
  }
  auto append = [&] { return curve == nullptr || object->addCurvePoint(ui_, position); };
  if (!append()) return false;
  static constexpr int kSteps[9][2] = {{1, 0},   {1, 1},  {0, 1},  {-1, 1}, {-1, 0},
                                       {-1, -1}, {0, -1}, {1, -1}, {0, 0}};
  for (long i = 0; i < codes; ++i) {
    int code = scanner_.nextNonBlankChar();
    // The end of the file before the last code is a fault like a wrong code: no curve is
    // built from codes that are not there.
    if (code < '0' || code > '8') return fail("Problem reading chain code");
    position[0] += kSteps[code - '0'][0];
    position[1] += kSteps[code - '0'][1];
    if (!append()) return false;
  }
  return true;
}

bool TpsReader::readImage(std::string_view value) {
  if (current_ == nullptr) return true;  // no object to receive it
  // The whole value is the name: Windows paths often hold blanks.
  std::string name = lowerCased(trimmed(value).substr(0, kMaxReadText));
  ImageSpec image;
  image.fileName = name;
  image.kind = name.find(".bmp") != std::string::npos   ? ImageKind::kBmp
               : name.find(".tif") != std::string::npos ? ImageKind::kTiff
                                                        : ImageKind::kUnsupported;
  if (!current_->addImage(ui_, image, set_.imageErrorsSilenced)) return fail("Image error");
  return true;
}

bool TpsReader::readScale(std::string_view value) {
  double scale = 0.0;
  if (!parseNumberToken(firstField(value), scale)) return fail("Invalid scale specification");
  // A scale of 0 is what digitizers write when no scale was set; applied, it would put every
  // landmark of the specimen at the origin.
  if (scale == 0.0) {
    pendingScale_.reset();
  } else {
    pendingScale_ = scale;
  }
  return true;
}

}  // namespace

bool readTpsText(Context& context, const std::string& path, std::string_view text,
                 DataSet& dataSet) {
  dataSet.fileName = path;
  TpsReader reader(context, dataSet, text, false);
  return reader.run();
}

bool readTpsTextScalingWherePresent(Context& context, const std::string& path,
                                    std::string_view text, DataSet& dataSet) {
  dataSet.fileName = path;
  TpsReader reader(context, dataSet, text, true);
  return reader.run();
}

}  // namespace talvex
