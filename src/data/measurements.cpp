/*
 * Defines measurements between an object's points or along its curves, the text forms used to list
 * and save them, and their evaluation. A MeasurementList stores each definition with a per-type
 * count. evaluateMeasurement sends a definition to the routine for its type; each routine sets
 * missing when a needed point or curve is absent or unusable, and returns false only when an
 * angle's cosine leaves [-1, 1]. Point and curve numbers are passed as they are to pointAt and
 * curveAt.
 */
#include "data/measurements.h"

#include <cmath>
#include <cstdio>
#include <numbers>

#include "data/data_object.h"

namespace talvex {
namespace {

// Indexed by the measurement type's value; every name is padded to ten characters so the point
// columns that follow line up.
constexpr std::array<std::string_view, 6> kListingNames = {
    "DIST      ", "ANGLE     ", "TRIAREA   ", "AREA      ", "PERIMETER ", "ARCLENGTH "};
constexpr std::array<std::string_view, 6> kSavedKeywords = {
    "DISTANCE ", "ANGLE ", "TRIAREA ", "AREA ", "PERIMETER ", "ARCLENGTH "};

// True for the types that read p2: distance, angle and triangle area.
bool usesTwoPoints(MeasurementType t) {
  return t == MeasurementType::kDist || t == MeasurementType::kAngle ||
         t == MeasurementType::kTriarea;
}
// True only for angle and triangle area, the types that also read p3.
bool usesThreePoints(MeasurementType t) {
  return t == MeasurementType::kAngle || t == MeasurementType::kTriarea;
}

std::string formatted(const char* format, int value) {
  char text[32];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// The coordinates of point i, or null when it is absent, out of range or missing.
const double* pointCoords(const DataObject& object, int i) {
  const Point* p = object.pointAt(i);
  if (p == nullptr || p->missing || p->coords.empty()) return nullptr;
  return p->coords.data();
}

// Euclidean distance over the first d coordinates; both arrays must hold at least d values.
double distance(const double* a, const double* b, int d) {
  double sum = 0.0;
  for (int j = 0; j < d; ++j) sum += (a[j] - b[j]) * (a[j] - b[j]);
  return std::sqrt(sum);
}

// Curve n, or null when it is absent, out of range, missing or holds no point.
const Curve* measurableCurve(const DataObject& object, int n) {
  const Curve* c = object.curveAt(n);
  if (c == nullptr || c->missing || c->pointCount() < 1) return nullptr;
  return c;
}

}  // namespace

void MeasurementList::add(MeasurementType type, std::string_view label, int p1, int p2, int p3) {
  items_.push_back(Measurement{std::string(label), type, p1, p2, p3});
  // counts_ is indexed by the type value and grows with items_, one count per added item.
  ++counts_[static_cast<std::size_t>(type)];
}

std::string listingForm(const Measurement& m) {
  std::string text(kListingNames[static_cast<std::size_t>(m.type)]);
  // Each number is left-justified in three places plus a blank. Example: DIST with p1 = 3, p2 = 12
  // gives "DIST      3   12      " followed by the label.
  text += formatted("%-3d ", m.p1);
  text += usesTwoPoints(m.type) ? formatted("%-3d ", m.p2) : "    ";
  text += usesThreePoints(m.type) ? formatted("%-3d ", m.p3) : "    ";
  text += m.label;
  return text;
}

std::string savedForm(const Measurement& m) {
  std::string text(kSavedKeywords[static_cast<std::size_t>(m.type)]);
  text += " \"" + m.label + "\" ";
  // Each number takes four left-justified places; an unused slot is replaced by five blanks.
  text += formatted("%-4d ", m.p1);
  if (usesTwoPoints(m.type)) {
    text += formatted("%-4d", m.p2);
    // A number of four digits fills its field; without a blank it would run into the next one
    // and read back as a different definition.
    if (usesThreePoints(m.type) && text.back() != ' ') text += ' ';
  } else {
    text += "     ";
  }
  text += usesThreePoints(m.type) ? formatted("%-4d", m.p3) : "     ";
  return text;
}

std::string objectHeading(const Measurement& m, int numberInType) {
  char text[96];
  switch (m.type) {
    case MeasurementType::kDist:
      // The buffer of 96 characters holds the longest case, three points and the number within its
      // type.
      std::snprintf(text, sizeof text, "  Dist%d: %d-%d ", numberInType, m.p1, m.p2);
      break;
    case MeasurementType::kAngle:
      std::snprintf(text, sizeof text, " Angle%d: %d-%d-%d ", numberInType, m.p1, m.p2, m.p3);
      break;
    case MeasurementType::kTriarea:
      std::snprintf(text, sizeof text, " TriArea%d: %d-%d-%d ", numberInType, m.p1, m.p2, m.p3);
      break;
    case MeasurementType::kPerimeter:
      std::snprintf(text, sizeof text, "  Peri%d: %d ", numberInType, m.p1);
      break;
    case MeasurementType::kArclength:
      std::snprintf(text, sizeof text, "ArcLen%d: %d ", numberInType, m.p1);
      break;
    case MeasurementType::kArea:
      std::snprintf(text, sizeof text, "  Area%d: %d ", numberInType, m.p1);
      break;
  }
  return text;
}

bool pointDistance(const DataObject& object, double& value, bool& missing, int p1, int p2) {
  const double* a = pointCoords(object, p1);
  const double* b = pointCoords(object, p2);
  // Returns true whether or not the points exist; value is left untouched when missing is set.
  missing = a == nullptr || b == nullptr;
  if (!missing) value = distance(a, b, object.points.dimension);
  return true;
}

bool pointAngle(const DataObject& object, double& value, bool& missing, int p1, int p2, int p3,
                bool degrees) {
  const double* a = pointCoords(object, p1);
  const double* vertex = pointCoords(object, p2);
  const double* c = pointCoords(object, p3);
  missing = a == nullptr || vertex == nullptr || c == nullptr;
  if (missing) return true;
  int d = object.points.dimension;
  double uu = 0.0, vv = 0.0, uv = 0.0;
  for (int j = 0; j < d; ++j) {
    // Both arms point from the ends to the vertex, and r is their cosine. The expression below
    // equals acos(r): a = (1,0), vertex = (0,0), c = (0,1) gives r = 0 and value pi/2.
    double u = vertex[j] - a[j];
    double v = vertex[j] - c[j];
    uu += u * u;
    vv += v * v;
    uv += u * v;
  }
  double lengths = std::sqrt(uu) * std::sqrt(vv);
  // A zero-length arm, when an end point coincides with the vertex, has no defined angle and is
  // reported as missing.
  if (lengths <= 0.0) {
    missing = true;
    return true;
  }
  double r = uv / lengths;
  if (std::fabs(r) > 1.0) return false;
  value = 0.5 * std::numbers::pi - std::atan2(r, std::sqrt(1.0 - r * r));
  // The conversion keeps the program's historical factor (1/3.14159265 times 180).
  if (degrees) value = value * 0.31830988654751274 * 180.0;
  return true;
}

bool triangleArea(const DataObject& object, double& value, bool& missing, int p1, int p2, int p3) {
  const double* a = pointCoords(object, p1);
  const double* b = pointCoords(object, p2);
  const double* c = pointCoords(object, p3);
  missing = a == nullptr || b == nullptr || c == nullptr;
  if (missing) return true;
  int d = object.points.dimension;
  double d12 = distance(a, b, d);
  double d13 = distance(a, c, d);
  double d23 = distance(b, c, d);
  // Heron's formula with semi-perimeter s. Example: sides 3, 4 and 5 give s = 6 and sqrt(3 * 2 * 6
  // * 1) = 6.
  double s = (d12 + d13 + d23) * 0.5;
  value = std::sqrt((s - d23) * (s - d12) * s * (s - d13));
  return true;
}

bool curveArcLength(const DataObject& object, double& value, bool& missing, int n) {
  const Curve* c = measurableCurve(object, n);
  missing = c == nullptr;
  if (missing) return true;
  value = 0.0;
  // Sums the lengths of consecutive segments; a one-point curve has length 0.
  for (long k = 1; k < c->pointCount(); ++k) {
    value += distance(c->point(k - 1), c->point(k), c->dimension);
  }
  return true;
}

bool curvePerimeter(const DataObject& object, double& value, bool& missing, int n) {
  curveArcLength(object, value, missing, n);
  if (missing) return true;
  const Curve* c = object.curveAt(n);
  // Adds the closing segment from the last point back to the first; measurableCurve has already
  // confirmed the curve exists with at least one point.
  value += distance(c->point(c->pointCount() - 1), c->point(0), c->dimension);
  return true;
}

bool curveArea(const DataObject& object, double& value, bool& missing, int n) {
  const Curve* c = measurableCurve(object, n);
  // Only planar curves have an area; any other dimension is reported as missing.
  missing = c == nullptr || c->dimension != 2;
  if (missing) return true;
  double sumXY = 0.0;
  double sumYX = 0.0;
  long count = c->pointCount();
  // Shoelace formula; the modulo closes the polygon. Example: a unit square (0,0), (1,0), (1,1),
  // (0,1) gives sums 2 and 0, so area 1. The absolute value makes either traversal direction
  // positive.
  for (long k = 0; k < count; ++k) {
    const double* p = c->point(k);
    const double* q = c->point((k + 1) % count);
    sumXY += p[0] * q[1];
    sumYX += p[1] * q[0];
  }
  value = std::fabs(sumXY - sumYX) * 0.5;
  return true;
}

bool evaluateMeasurement(const DataObject& object, const Measurement& m, bool degrees,
                         double& value, bool& missing) {
  switch (m.type) {
    case MeasurementType::kDist:
      return pointDistance(object, value, missing, m.p1, m.p2);
    case MeasurementType::kAngle:
      return pointAngle(object, value, missing, m.p1, m.p2, m.p3, degrees);
    case MeasurementType::kTriarea:
      return triangleArea(object, value, missing, m.p1, m.p2, m.p3);
    case MeasurementType::kArea:
      return curveArea(object, value, missing, m.p1);
    case MeasurementType::kPerimeter:
      return curvePerimeter(object, value, missing, m.p1);
    case MeasurementType::kArclength:
      return curveArcLength(object, value, missing, m.p1);
  }
  // A type value outside the listed cases is reported as missing, not as a failure.
  missing = true;
  return true;
}

}  // namespace talvex
