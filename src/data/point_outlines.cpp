/*
 * Turns each object's primary points into an extra primary outline curve. Each object is counted
 * as made, as skipped for too few usable points, or as already holding curves, and these counts
 * drive the report shown at the end.
 */
#include "data/point_outlines.h"

#include <string>

#include "data/data_set.h"
#include "ui/ui_hooks.h"

namespace talvex {
namespace {

constexpr int kFewestOutlinePoints = 3;

// A point is usable when it is not marked missing and has coordinates; the curve-building loop
// below skips points by the same test.
int usablePoints(const DataObject& object) {
  int usable = 0;
  for (const Point& p : object.points.items) {
    if (!p.missing && !p.coords.empty()) ++usable;
  }
  return usable;
}

}  // namespace

bool curvesFromPoints(UiHooks& ui, DataSet& dataSet) {
  int made = 0;
  int tooFew = 0;
  int withCurves = 0;
  for (const auto& object : dataSet.objects) {
    if (usablePoints(*object) < kFewestOutlinePoints) {
      ++tooFew;
      continue;
    }
    if (!object->curves.items.empty()) ++withCurves;
    // A failure while adding the curve or one of its points ends the command at once with false.
    if (!object->addCurve(ui, "outline", false)) return false;
    for (const Point& p : object->points.items) {
      if (p.missing || p.coords.empty()) continue;
      if (!object->addCurvePoint(ui, p.coords.data())) return false;
    }
    ++made;
  }
  // Runs once after the loop, whether or not any curve was made.
  dataSet.computeCurveStatistics();
  if (made == 0) {
    ui.showError("No object has 3 or more points with coordinates: no curve was made.");
    return false;
  }
  ui.showText(" " + std::to_string(made) + " object" + (made == 1 ? "" : "s") +
              ": the points, in order, are now also an outline curve.");
  if (tooFew > 0) {
    ui.showText(" " + std::to_string(tooFew) + " object" + (tooFew == 1 ? "" : "s") +
                " with fewer than 3 points with coordinates got no curve.");
  }
  if (withCurves > 0) {
    ui.showText(" " + std::to_string(withCurves) + " object" + (withCurves == 1 ? "" : "s") +
                " had curves already: the new curve comes after them ('set efa curve N').");
  }
  return true;
}

}  // namespace talvex
