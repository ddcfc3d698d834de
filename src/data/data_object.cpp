/*
 * Builds and edits one object's data: named points and curves (primary and secondary), user
 * variables, comments and images. Each append also records its kind in dataOrder, so the object's
 * entries keep their input order, and every add method first refuses a MISSING object through
 * refuseIfMissing. Coordinates stores values inline up to kInlineCount and in a heap block beyond
 * that, switching the active member by hand. transform, translate, scale and reflect all visit the
 * coordinate tuples of non-missing points and curves through forEachCoordinateTuple. copyDataFrom
 * rebuilds another object's contents through the same add methods.
 */
#include "data/data_object.h"

#include <algorithm>
#include <memory>

#include "numeric/matrix.h"
#include "ui/ui_hooks.h"

namespace talvex {

std::string objectName(int number, const DataObject& object) {
  std::string name = "Object " + std::to_string(number);
  // With an empty label the name is just "Object N".
  if (!object.label.empty()) name += " (" + object.label + ")";
  return name;
}

bool textAt(const std::vector<std::string>& list, std::size_t i, std::size_t capacity,
            std::string& text) {
  if (i >= list.size()) return false;
  // An index past the list end gives false and leaves text untouched; an entry of capacity
  // characters or more gives empty text but still true, so capacity 8 empties "abcdefgh".
  text = list[i].size() < capacity ? list[i] : std::string();
  return true;
}

void Coordinates::assign(const double* first, const double* last) {
  auto n = static_cast<std::size_t>(last - first);
  if (n > kInlineCount) {
    // size_ is above kInlineCount only for a heap block, so an equal n means the current block can
    // be reused; copying is skipped when the source is that block itself.
    if (n == size_) {
      // The same number of values fits the block this object already owns.
      if (first != heap_.get()) std::copy(first, last, heap_.get());
      return;
    }
    // The new block is filled before clear, so first..last, which may lie inside the old block, is
    // still readable while it is copied.
    auto block = std::make_unique_for_overwrite<double[]>(n);
    std::copy(first, last, block.get());
    clear();
    // construct_at begins the heap member's life after clear has left the inline member active.
    std::construct_at(&heap_, std::move(block));
    size_ = n;
    return;
  }
  // Through a copy: first..last may lie inside this object's own values.
  std::array<double, kInlineCount> values{};
  std::copy(first, last, values.begin());
  clear();
  inline_ = values;
  size_ = n;
}

void Coordinates::clear() noexcept {
  if (onHeap()) {
    std::destroy_at(&heap_);
    inline_ = {};  // the inline values become the active member again
  }
  size_ = 0;
}

void Coordinates::takeFrom(Coordinates& other) noexcept {
  // Called only while this object is empty, so its inline values are the active member.
  if (other.onHeap()) {
    // The block changes owner without copying its values; other is then reset to empty inline
    // storage.
    std::construct_at(&heap_, std::move(other.heap_));
    size_ = other.size_;
    other.clear();
    return;
  }
  inline_ = other.inline_;
  size_ = other.size_;
  // The inline values are copied; other keeps them, but its size is zeroed.
  other.size_ = 0;
}

void Curve::computeStatistics() {
  long n = pointCount();
  // A missing or empty curve keeps its previous minimum, maximum and mean.
  if (missing || n < 1 || dimension < 1) return;
  auto d = static_cast<std::size_t>(dimension);
  // Seeding with the first point means no sentinel is needed. Example: points (1,5) and (3,2) give
  // minimum (1,2), maximum (3,5) and mean (2,3.5).
  minimum.assign(point(0), point(0) + d);
  maximum.assign(point(0), point(0) + d);
  mean.assign(d, 0.0);
  for (long k = 0; k < n; ++k) {
    const double* p = point(k);
    for (std::size_t j = 0; j < d; ++j) {
      minimum[j] = std::min(minimum[j], p[j]);
      maximum[j] = std::max(maximum[j], p[j]);
      mean[j] += p[j];
    }
  }
  for (double& sum : mean) sum /= static_cast<double>(n);
}

// Each list starts at the object's dimension; the add methods set it to that again whenever a list
// is empty.
DataObject::DataObject(int dimension, bool missing) : dimension(dimension), missing(missing) {
  points.dimension = dimension;
  secondaryPoints.dimension = dimension;
  curves.dimension = dimension;
  secondaryCurves.dimension = dimension;
}

bool DataObject::refuseIfMissing(UiHooks& ui) const {
  if (!missing) return false;
  ui.showError("Attempt to add data to object marked as MISSING");
  return true;
}

bool DataObject::addComment(UiHooks& ui, std::string_view text) {
  if (refuseIfMissing(ui)) return false;
  comments.emplace_back(text);
  // dataOrder records the kind of each entry in input order, so the comment keeps its place among
  // points, curves and variables.
  dataOrder.push_back(DataOrderCode::kComment);
  return true;
}

bool DataObject::addIntOrChar(UiHooks& ui, std::string_view label, std::int32_t value, bool isChar,
                              bool missing) {
  if (refuseIfMissing(ui)) return false;
  UserVariable variable;
  variable.label = std::string(label);
  variable.missing = missing;
  variable.type = isChar ? UserVariableType::kChar : UserVariableType::kInt;
  // A missing variable keeps its default values; only the label, type and missing flag are set.
  if (!missing) {
    if (isChar) {
      variable.charValue = static_cast<char>(value);
    } else {
      variable.intValue = value;
    }
  }
  userVariables.push_back(std::move(variable));
  dataOrder.push_back(DataOrderCode::kUserVariable);
  return true;
}

bool DataObject::addText(UiHooks& ui, std::string_view label, std::string_view text, bool missing) {
  if (refuseIfMissing(ui)) return false;
  UserVariable variable;
  variable.label = std::string(label);
  variable.missing = missing;
  variable.type = UserVariableType::kText;
  if (!missing) variable.text = std::string(text);
  userVariables.push_back(std::move(variable));
  dataOrder.push_back(DataOrderCode::kUserVariable);
  return true;
}

bool DataObject::addDouble(UiHooks& ui, std::string_view label, double value, bool missing) {
  if (refuseIfMissing(ui)) return false;
  UserVariable variable;
  variable.label = std::string(label);
  variable.missing = missing;
  variable.type = UserVariableType::kDbl;
  if (!missing) variable.dblValue = value;
  userVariables.push_back(std::move(variable));
  dataOrder.push_back(DataOrderCode::kUserVariable);
  return true;
}

bool DataObject::addPointTo(UiHooks& ui, PointList& list, DataOrderCode code,
                            std::string_view label, const double* coords, bool missing) {
  if (refuseIfMissing(ui)) return false;
  // The first item sets the list's dimension to the object's; later items use the list's
  // dimension.
  if (list.items.empty()) list.dimension = dimension;
  // Built before it joins the list: label and coords may point into this same list.
  Point point;
  point.label = label;
  point.missing = missing;
  // Coordinates are read only when the point is not missing, coords is non-null and the dimension
  // is positive; otherwise the point is stored without any.
  if (!missing && coords != nullptr && list.dimension > 0) {
    point.coords.assign(coords, coords + list.dimension);
  }
  list.items.push_back(std::move(point));
  dataOrder.push_back(code);
  return true;
}

bool DataObject::addPoint(UiHooks& ui, std::string_view label, const double* coords, bool missing) {
  return addPointTo(ui, points, DataOrderCode::kPoint, label, coords, missing);
}

bool DataObject::addSecondaryPoint(UiHooks& ui, std::string_view label, const double* coords,
                                   bool missing) {
  return addPointTo(ui, secondaryPoints, DataOrderCode::kSecondaryPoint, label, coords, missing);
}

bool DataObject::addCurveTo(UiHooks& ui, CurveList& list, DataOrderCode code,
                            std::string_view label, bool missing) {
  if (refuseIfMissing(ui)) return false;
  if (list.items.empty()) list.dimension = dimension;
  Curve curve;
  curve.label = std::string(label);
  // appendCurvePoint reads this many values for each added point.
  curve.dimension = list.dimension;
  curve.missing = missing;
  list.items.push_back(std::move(curve));
  dataOrder.push_back(code);
  return true;
}

bool DataObject::addCurve(UiHooks& ui, std::string_view label, bool missing) {
  return addCurveTo(ui, curves, DataOrderCode::kCurve, label, missing);
}

bool DataObject::addSecondaryCurve(UiHooks& ui, std::string_view label, bool missing) {
  return addCurveTo(ui, secondaryCurves, DataOrderCode::kSecondaryCurve, label, missing);
}

namespace {

bool appendCurvePoint(UiHooks& ui, Curve& curve, const double* coords) {
  if (curve.missing) {
    ui.showError("Attempt to add point to curve marked as MISSING ");
    return false;
  }
  // Reads exactly curve.dimension values, so coords must hold that many.
  curve.coords.insert(curve.coords.end(), coords, coords + curve.dimension);
  return true;
}

}  // namespace

bool DataObject::addCurvePoint(UiHooks& ui, const double* coords) {
  if (refuseIfMissing(ui)) return false;
  if (curves.items.empty()) {
    ui.showError("No curve list to which to add");
    return false;
  }
  // Points always go to the most recently added curve.
  return appendCurvePoint(ui, curves.items.back(), coords);
}

bool DataObject::addSecondaryCurvePoint(UiHooks& ui, const double* coords) {
  if (refuseIfMissing(ui)) return false;
  if (secondaryCurves.items.empty()) {
    ui.showError("Attempt to add to nonexistant secondary-curve list");
    return false;
  }
  return appendCurvePoint(ui, secondaryCurves.items.back(), coords);
}

bool DataObject::addImage(UiHooks& ui, const ImageSpec& spec, bool& imageErrorsSilenced) {
  if (refuseIfMissing(ui)) return false;
  ImageRecord image;
  image.label = std::string(spec.label);
  image.kind = spec.kind;
  image.missing = spec.missing;
  image.scale = spec.scale;
  image.xOff = spec.xOff;
  image.yOff = spec.yOff;
  image.theta = spec.theta;
  // A missing image gets no file name, and no header is read for it.
  if (!spec.missing) {
    image.fileName = std::string(spec.fileName);
    bool failed = false;
    bool goOn = true;
    if (spec.kind == ImageKind::kBmp) {
      goOn =
          ui.readBmpHeader(image.fileName, failed, image.width, image.height, imageErrorsSilenced);
    } else if (spec.kind == ImageKind::kTiff) {
      goOn =
          ui.readTiffHeader(image.fileName, failed, image.width, image.height, imageErrorsSilenced);
    }
    // When the header reader says not to go on, the image is not added; kinds other than BMP and
    // TIFF are added without reading a header.
    if (!goOn) return false;
  }
  images.push_back(std::move(image));
  dataOrder.push_back(DataOrderCode::kImage);
  return true;
}

const Point* DataObject::pointAt(int i) const {
  // The index is 1-based; an index out of range gives null.
  if (i < 1 || i > points.count()) return nullptr;
  return &points.items[static_cast<std::size_t>(i - 1)];
}

Point* DataObject::pointAt(int i) {
  if (i < 1 || i > points.count()) return nullptr;
  return &points.items[static_cast<std::size_t>(i - 1)];
}

const Curve* DataObject::curveAt(int i) const {
  if (i < 1 || i > curves.count()) return nullptr;
  return &curves.items[static_cast<std::size_t>(i - 1)];
}

// message is filled before the checks and means something only when false is returned.
bool DataObject::checkDimension(int d, std::string& message) const {
  message = "Dimensional inconsistency detected in ";
  auto curvesDiffer = [d](const CurveList& list) {
    if (list.items.empty()) return false;
    // A curve list differs when its own dimension or any curve's dimension differs from d; an
    // empty list never differs.
    if (list.dimension != d) return true;
    return std::any_of(list.items.begin(), list.items.end(),
                       [d](const Curve& c) { return c.dimension != d; });
  };
  // Only the first mismatch is named, checked in the order points, secondary points, curves,
  // secondary curves.
  if (!points.items.empty() && points.dimension != d) {
    message += "points";
  } else if (!secondaryPoints.items.empty() && secondaryPoints.dimension != d) {
    message += "secondary points";
  } else if (curvesDiffer(curves)) {
    message += "curves";
  } else if (curvesDiffer(secondaryCurves)) {
    message += "secCrvs";
  } else {
    return true;
  }
  return false;
}

namespace {

// Calls f(values, count) for every point with coordinates and every curve point of every
// curve that is not missing, primary and secondary.
template <typename F>
void forEachCoordinateTuple(DataObject& object, F f) {
  for (PointList* list : {&object.points, &object.secondaryPoints}) {
    for (Point& p : list->items) {
      // Points without coordinates are skipped; n is the point's own coordinate count, which
      // callers compare with the dimension.
      if (!p.missing && !p.coords.empty()) f(p.coords.data(), p.coords.size());
    }
  }
  for (CurveList* list : {&object.curves, &object.secondaryCurves}) {
    for (Curve& c : list->items) {
      if (c.missing) continue;
      auto d = static_cast<std::size_t>(c.dimension);
      for (long k = 0; k < c.pointCount(); ++k) f(c.point(k), d);
    }
  }
}

}  // namespace

bool DataObject::transform(UiHooks& ui, const Matrix* m) {
  // m must be a square matrix of the object's dimension.
  if (m == nullptr || !m->hasData() || m->rows() != dimension || m->cols() != dimension) {
    ui.showError("mxMUL. Operands dimensionally incompatible.");
    return false;
  }
  Matrix row(1, dimension);
  MatrixSlot product;
  bool ok = true;
  forEachCoordinateTuple(*this, [&](double* values, std::size_t n) {
    // Tuples of another length are left alone; after a failed multiply every later tuple is
    // skipped, while tuples already transformed stay changed.
    if (!ok || n != static_cast<std::size_t>(dimension)) return;
    // Each tuple becomes a 1 by d row multiplied on the right by m, giving row times m.
    std::copy(values, values + n, row.row(1));
    if (!mxMUL(ui, product, &row, m)) {
      ok = false;
      return;
    }
    std::copy(product->row(1), product->row(1) + n, values);
  });
  return ok;
}

bool DataObject::translate(UiHooks& ui, const Matrix& t) {
  if (t.rows() < 1 || t.cols() < dimension) {
    ui.showError("mxADD. Operands dimensionally incompatible.");
    return false;
  }
  forEachCoordinateTuple(*this, [&](double* values, std::size_t n) {
    // The first row of t supplies the offsets; columns beyond a tuple's length are unused.
    for (std::size_t j = 0; j < n && j < static_cast<std::size_t>(t.cols()); ++j) {
      values[j] += t(1, static_cast<int>(j) + 1);
    }
  });
  // Images move by the first two offsets only; their scale and theta are unchanged.
  for (ImageRecord& image : images) {
    if (t.cols() >= 1) image.xOff += t(1, 1);
    if (t.cols() >= 2) image.yOff += t(1, 2);
  }
  return true;
}

void DataObject::scale(double s) {
  forEachCoordinateTuple(*this, [&](double* values, std::size_t n) {
    for (std::size_t j = 0; j < n; ++j) values[j] *= s;
  });
  // Image scale and offsets are multiplied too, which keeps images aligned with the scaled
  // coordinates.
  for (ImageRecord& image : images) {
    image.scale *= s;
    image.xOff *= s;
    image.yOff *= s;
  }
}

bool DataObject::reflect(UiHooks& ui, int axis) {
  if (axis < 1 || axis > dimension) {
    ui.showError("Reflection axis out of range.");
    return false;
  }
  auto k = static_cast<std::size_t>(axis - 1);
  forEachCoordinateTuple(*this, [&](double* values, std::size_t n) {
    // Tuples shorter than axis are left alone; images are not reflected.
    if (k < n) values[k] = -values[k];
  });
  return true;
}

bool DataObject::copyPointsFrom(UiHooks& ui, const DataObject& source) {
  for (const Point& p : source.points.items) {
    // Labels and missing flags are carried over; points without coordinates are added without any.
    if (!addPoint(ui, p.label, p.coords.empty() ? nullptr : p.coords.data(), p.missing)) {
      return false;
    }
  }
  return true;
}

bool DataObject::copyDataFrom(UiHooks& ui, const DataObject& source) {
  // Appends to whatever this object already holds and clears nothing first; a refused add stops
  // the copy, and earlier entries are kept.
  if (!copyPointsFrom(ui, source)) return false;
  for (const Point& p : source.secondaryPoints.items) {
    if (!addSecondaryPoint(ui, p.label, p.coords.empty() ? nullptr : p.coords.data(), p.missing)) {
      return false;
    }
  }
  auto copyCurves = [&](const CurveList& from, bool secondary) {
    for (const Curve& c : from.items) {
      bool added =
          secondary ? addSecondaryCurve(ui, c.label, c.missing) : addCurve(ui, c.label, c.missing);
      if (!added) return false;
      Curve& copy = secondary ? secondaryCurves.items.back() : curves.items.back();
      // Coordinates are copied only when the new curve's dimension, taken from this object's list,
      // matches the source curve's; otherwise the copy has no points.
      if (!c.missing && copy.dimension == c.dimension) copy.coords = c.coords;
    }
    return true;
  };
  if (!copyCurves(source.curves, false) || !copyCurves(source.secondaryCurves, true)) {
    return false;
  }
  // Copying never asks about unreadable image files.
  bool silenced = true;
  for (const ImageRecord& image : source.images) {
    // Rebuilding a spec makes addImage read the BMP or TIFF headers from the files again.
    ImageSpec spec{image.label, image.fileName, image.missing, image.kind,
                   image.scale, image.xOff,     image.yOff,    image.theta};
    if (!addImage(ui, spec, silenced)) return false;
  }
  // Recomputes statistics for every curve, including curves this object held before the copy.
  computeCurveStatistics();
  return true;
}

void DataObject::computeCurveStatistics() {
  for (Curve& c : curves.items) c.computeStatistics();
  for (Curve& c : secondaryCurves.items) c.computeStatistics();
}

}  // namespace talvex
