/*
 * Resamples object curves to a chosen number of points equally spaced by arc length. A command
 * makes two calls. checkCurveResampling tests every chosen curve, including a trial resampling,
 * and reports the first problem without changing anything. resampleCurves then replaces each
 * chosen curve's coordinates and recomputes curve statistics. resampledCurve walks the cumulative
 * arc lengths and interpolates linearly inside the segment that holds each target distance.
 */
#include "data/curve_resampling.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/data_set.h"
#include "ui/ui_hooks.h"

namespace talvex {
namespace {

double segmentLength(const double* a, const double* b, int d) {
  double sum = 0.0;
  for (int j = 0; j < d; ++j) sum += (b[j] - a[j]) * (b[j] - a[j]);
  return std::sqrt(sum);
}

// Cumulative arc length at every stored point.
std::vector<double> arcLengths(const Curve& curve) {
  const long n = curve.pointCount();
  // s[0] is 0 and s[k] adds the segment from point k - 1 to point k, so s.back() is the whole
  // length; a negative count gives an empty vector.
  std::vector<double> s(static_cast<std::size_t>(std::max(n, 0L)), 0.0);
  for (long k = 1; k < n; ++k) {
    s[static_cast<std::size_t>(k)] =
        s[static_cast<std::size_t>(k - 1)] +
        segmentLength(curve.point(k - 1), curve.point(k), curve.dimension);
  }
  return s;
}

std::string curveName(int object, int curve) {
  return "object " + std::to_string(object) + ", curve " + std::to_string(curve);
}

// The 0-based indexes of the curves an object has resampled.
std::pair<int, int> chosenRange(const DataObject& object, int curve) {
  // A curve number past the object's count makes first exceed last, so loops over the range do
  // nothing; 0 chooses every curve.
  if (curve > 0) return {curve - 1, std::min(curve, object.curves.count())};
  return {0, object.curves.count()};
}

}  // namespace

bool isClosedCurve(const Curve& curve) {
  const long n = curve.pointCount();
  if (n < 2) return false;
  // Equality is exact: an end point that merely lies close to the start leaves the curve open.
  return std::equal(curve.point(0), curve.point(0) + curve.dimension, curve.point(n - 1));
}

std::vector<double> resampledCurve(const Curve& curve, int count) {
  const long n = curve.pointCount();
  const int d = curve.dimension;
  if (n < 2 || count < 2 || d < 1) return {};
  const std::vector<double> s = arcLengths(curve);
  const double length = s.back();
  // A zero or non-finite total length yields an empty result, which the check reports as a curve
  // of no length.
  if (!(length > 0.0) || !std::isfinite(length)) return {};
  const bool closed = isClosedCurve(curve);
  // A closed curve's count points divide its whole length into count equal steps; an open
  // curve's count points into count - 1.
  const int steps = closed ? count : count - 1;
  const auto du = static_cast<std::size_t>(d);
  std::vector<double> out;
  out.reserve((static_cast<std::size_t>(count) + (closed ? 1 : 0)) * du);
  long segment = 0;
  for (int i = 0; i < count; ++i) {
    if (i == 0) {
      out.insert(out.end(), curve.point(0), curve.point(0) + d);
      continue;
    }
    if (!closed && i == count - 1) {
      out.insert(out.end(), curve.point(n - 1), curve.point(n - 1) + d);
      continue;
    }
    // Targets rise with i, so segment only moves forward and the whole walk is linear; stopping at
    // n - 2 keeps segment + 1 a valid point.
    const double target = length * static_cast<double>(i) / static_cast<double>(steps);
    while (segment < n - 2 && s[static_cast<std::size_t>(segment + 1)] < target) ++segment;
    const double from = s[static_cast<std::size_t>(segment)];
    const double span = s[static_cast<std::size_t>(segment + 1)] - from;
    // A zero-length segment from a repeated point takes its start point instead of dividing by
    // zero; the clamp keeps rounding inside the segment.
    const double t = span > 0.0 ? std::clamp((target - from) / span, 0.0, 1.0) : 0.0;
    const double* a = curve.point(segment);
    const double* b = curve.point(segment + 1);
    for (std::size_t j = 0; j < du; ++j) out.push_back(a[j] + t * (b[j] - a[j]));
  }
  // Appending the first row makes the result satisfy isClosedCurve again.
  if (closed) out.insert(out.end(), out.begin(), out.begin() + d);
  return out;
}

bool checkCurveResampling(UiHooks& ui, const DataSet& dataSet, int count, int curve) {
  if (count < kFewestResampledPoints) {
    ui.showError("A resampled curve needs " + std::to_string(kFewestResampledPoints) +
                 " or more points; " + std::to_string(count) + " is too few.");
    return false;
  }
  bool any = false;
  for (int k = 1; k <= dataSet.objectCount(); ++k) {
    const DataObject& object = *dataSet.objectAt(k);
    // With curve 0 this never fires, so a run over all curves checks every object's curves.
    if (curve > object.curves.count()) {
      ui.showError("Object " + std::to_string(k) + " has " + std::to_string(object.curves.count()) +
                   " primary curve" + (object.curves.count() == 1 ? "" : "s") +
                   ": there is no curve " + std::to_string(curve) +
                   " to resample. Nothing was changed.");
      return false;
    }
    const auto [first, last] = chosenRange(object, curve);
    for (int c = first; c < last; ++c) {
      const Curve& item = object.curves.items[static_cast<std::size_t>(c)];
      any = true;
      std::string fault;
      if (item.missing) {
        fault = " is missing";
      } else if (item.pointCount() < 2) {
        fault = " has " + std::to_string(item.pointCount()) + " point" +
                (item.pointCount() == 1 ? "" : "s") + ", fewer than the 2 a curve needs";
      } else if (resampledCurve(item, count).empty()) {
        // This is a trial resampling; since count is at least kFewestResampledPoints and the curve
        // has two or more points, an empty result is reported as no length.
        fault = " has no length (all its points coincide)";
      }
      if (!fault.empty()) {
        ui.showError(curveName(k, c + 1) + fault + ": it cannot be resampled. Nothing was " +
                     "changed ('demote curve " + std::to_string(c + 1) + " " + std::to_string(k) +
                     "' sets it aside as a secondary curve).");
        return false;
      }
    }
  }
  if (!any) {
    ui.showError("No object has primary curves to resample (see help curves).");
    return false;
  }
  return true;
}

void resampleCurves(UiHooks& ui, DataSet& dataSet, int count, int curve) {
  int curves = 0;
  int closed = 0;
  int objects = 0;
  for (const auto& object : dataSet.objects) {
    const auto [first, last] = chosenRange(*object, curve);
    if (first < last) ++objects;
    for (int c = first; c < last; ++c) {
      Curve& item = object->curves.items[static_cast<std::size_t>(c)];
      // Closedness is read before the coordinates are replaced, for the report.
      if (isClosedCurve(item)) ++closed;
      item.coords = resampledCurve(item, count);
      ++curves;
    }
  }
  // Statistics are recomputed for the whole data set from the new coordinates.
  dataSet.computeCurveStatistics();
  ui.showText(" " + std::to_string(curves) + " curve" + (curves == 1 ? "" : "s") + " of " +
              std::to_string(objects) + " object" + (objects == 1 ? "" : "s") + " resampled to " +
              std::to_string(count) + " points equally spaced along them.");
  if (closed > 0) {
    ui.showText(" " + std::to_string(closed) + " of them closed: " + std::to_string(count) +
                " points around each, the first repeated at the end.");
  }
}

}  // namespace talvex
