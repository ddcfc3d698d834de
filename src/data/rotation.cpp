/*
 * Reads rotation angles and applies rotations and axis reflections to every object of the data
 * set. parseAngle turns each entry into radians. rotateData multiplies one plane rotation per
 * angle into a single d-by-d matrix, then transforms each object with it. reflectData turns its
 * entry into an axis number and reflects each object. Both check the data's dimension before any
 * object changes, then show the reply and record it as a program comment.
 */
#include "data/rotation.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/context.h"
#include "data/data_set.h"
#include "numeric/matrix.h"
#include "ui/text_services.h"

namespace talvex {
namespace {

bool refuseAngle(UiHooks& ui, std::string_view text) {
  ui.showError("Invalid rotation angle - " + std::string(text));
  return false;
}

// The multiple of pi in texts like "2pi/3"; false when the text is no such multiple.
bool parsePiMultiple(double& angle, std::string_view text) {
  // Lowercasing lets "PI" be read; the first 'p' splits the multiplier from the rest, so "2pi/3"
  // gives multiplier 2 and divisor 3.
  std::string lower = lowerCased(text);
  std::size_t p = lower.find('p');
  if (p == std::string::npos) return false;
  std::string before = lower.substr(0, p);
  double multiplier = 1.0;
  // A prefix that is not a number counts as -1 when it starts with a minus, so "-pi/2" gives
  // -pi/2; an empty prefix keeps 1.
  if (!before.empty() && !parseReal(multiplier, before)) {
    if (before[0] != '-') return false;
    multiplier = -1.0;
  }
  double divisor = 1.0;
  std::size_t slash = lower.find('/');
  if (slash != std::string::npos) {
    if (slash + 1 == lower.size()) return false;
    if (!parseReal(divisor, lower.substr(slash + 1))) return false;
  }
  angle = kRotationPi * multiplier / divisor;
  return true;
}

// The object transforms check each object's own dimension; checking every object first keeps
// a command from stopping half-way with some objects moved.
bool objectsHaveDimension(UiHooks& ui, const DataSet& dataSet, int d, std::string_view message) {
  for (const auto& object : dataSet.objects) {
    if (object->dimension != d) {
      ui.showError(message);
      return false;
    }
  }
  return true;
}

}  // namespace

bool parseAngle(UiHooks& ui, const ProgramOptions& options, double& angle, std::string_view text) {
  double value = 0.0;
  if (!parseReal(value, text) && !parsePiMultiple(value, text)) return refuseAngle(ui, text);
  // The conversion comes after parsing, so "90" gives about 1.5708, and "pi" in degree mode means
  // pi degrees.
  if (options.degrees) value = value * (1.0 / 180.0) * kRotationPi;
  // A zero divisor or a huge multiple would turn every coordinate into NaN.
  if (!std::isfinite(value)) return refuseAngle(ui, text);
  angle = value;
  return true;
}

bool rotateData(Context& context, DataSet* dataSet, std::span<const std::string> angles) {
  UiHooks& ui = context.ui;
  if (angles.empty()) {
    ui.showError("Must specify angle(s).");
    return false;
  }
  if (dataSet == nullptr) {
    ui.showError("No data.");
    return false;
  }
  int d = 0;
  if (!dataSet->checkDimensions(ui, d)) return false;
  // There is at most one angle per coordinate plane: d(d-1)/2 of them, so 3 for d = 3. Fewer
  // angles leave the later planes unrotated.
  long planes = static_cast<long>(d) * (d - 1) / 2;
  if (static_cast<long>(angles.size()) > planes) {
    ui.showError("Too many angles.");
    return false;
  }
  std::size_t next = 0;
  MatrixSlot total;
  MatrixSlot plane;
  MatrixSlot product;
  if (!prepareResult(ui, total, d, d, "rotateData", "Unable to allocate data for result.") ||
      !prepareResult(ui, plane, d, d, "rotateData", "Unable to allocate data for result.")) {
    return false;
  }
  total->identity();
  std::string reply = " Data rotated: ";
  // For d = 3 the planes come in the order (1,2), (1,3), (2,3). Each angle's plane rotation is
  // multiplied onto the right of the running total, and the swap makes the product the new total
  // while the old buffer takes the next product.
  for (int a = 1; a < d && next < angles.size(); ++a) {
    for (int b = a + 1; b <= d && next < angles.size(); ++b) {
      const std::string& text = angles[next++];
      reply += " " + text;
      double theta = 0.0;
      if (!parseAngle(ui, context.options, theta, text)) return false;
      Matrix& r = *plane;
      r.identity();
      r(a, a) = std::cos(theta);
      r(b, b) = std::cos(theta);
      r(a, b) = std::sin(theta);
      r(b, a) = -std::sin(theta);
      if (!mxMUL(ui, product, total.get(), plane.get())) return false;
      std::swap(total, product);
    }
  }
  // Reached only after every angle has parsed and been multiplied in, so a refused angle leaves
  // every object where it was.
  if (!objectsHaveDimension(ui, *dataSet, d, "mxMUL. Operands dimensionally incompatible.")) {
    return false;
  }
  for (auto& object : dataSet->objects) {
    if (!object->transform(ui, total.get())) return false;
  }
  reply += context.options.degrees ? " (degrees)" : " (radians)";
  ui.showText(reply);
  dataSet->addProgramComment(reply);
  return true;
}

bool reflectData(Context& context, DataSet* dataSet, std::span<const std::string> axes) {
  UiHooks& ui = context.ui;
  if (dataSet == nullptr) {
    ui.showError("No data.");
    return false;
  }
  int d = 0;
  if (!dataSet->checkDimensions(ui, d)) return false;
  if (axes.size() != 1) {
    ui.showError("Invalid axis specification.");
    return false;
  }
  const std::string& entry = axes[0];
  int axis = 0;
  std::string reply;
  if (entry.starts_with('x')) {
    axis = 1;
    reply = " X-axis reflected.";
  } else if (entry.starts_with('y')) {
    axis = 2;
    reply = " Y-axis reflected.";
  } else if (entry.starts_with('z')) {
    axis = 3;
    reply = " Z-axis reflected.";
  } else {
    // The leading digits; a number too large for any axis stays too large.
    long long value = 0;
    for (char c : entry) {
      if (c < '0' || c > '9') break;
      // Capping at 1e9 keeps the value from overflowing while it still exceeds any dimension, so
      // "99999999999" is refused by the axis check.
      value = std::min(value * 10 + (c - '0'), 1000000000LL);
    }
    // An entry with no leading digit, or with only zeros before other text, gives 0 and is
    // refused; "3abc" reads as axis 3.
    if (value == 0) {
      ui.showError("Invalid axis specification.");
      return false;
    }
    axis = static_cast<int>(value);
    reply = " Axis " + std::to_string(axis) + " reflected.";
  }
  if (axis > d) {
    ui.showError("Invalid axis specification.");
    return false;
  }
  if (!objectsHaveDimension(ui, *dataSet, d, "Invalid axis specification.")) return false;
  for (auto& object : dataSet->objects) {
    if (!object->reflect(ui, axis)) return false;
  }
  ui.showText(reply);
  dataSet->addProgramComment(reply);
  return true;
}

}  // namespace talvex
