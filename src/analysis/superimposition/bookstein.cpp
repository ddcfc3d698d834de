// Two-point (baseline) registration and the least-squares normalization of the reference.
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

#include "analysis/superimposition/procrustes_engine.h"
#include "analysis/superimposition/procrustes_kernel.h"
#include "core/context.h"
#include "data/data_set.h"
#include "ui/formatting.h"
#include "ui/ui_hooks.h"

namespace talvex {
// Registers every 2D object on a baseline: p1 is moved to the origin, the object is scaled by the
// inverse baseline length when unity scaling is set, then rotated by the baseline's angle; all
// checks run before any object moves.
bool ProcrustesEngine::bookstein(int pointCount, int b1, int b2, FitObserver& observer) {
  if (dataSet_ == nullptr) return false;
  if (dataSet_->dimension != 2) {
    ui_.showError("Only 2D data currently supported.");
    return false;
  }
  if (b1 < 1 || b2 < 1) {
    ui_.showError("Baseline point spec must be positive. ");
    return false;
  }
  if (b1 > pointCount || b2 > pointCount) {
    ui_.showError("Baseline point spec greater than number of points. ");
    return false;
  }
  if (b1 == b2) {
    ui_.showError("Baseline point specs must be different. ");
    return false;
  }
  // A baseline landmark without coordinates leaves no baseline to register on; refused before
  // anything moves.
  for (int k = 1; k <= dataSet_->objectCount(); ++k) {
    const DataObject& object = *dataSet_->objectAt(k);
    for (int b : {b1, b2}) {
      if (!pointPresent(object, b - 1, 2)) {
        ui_.showError(printed("Baseline point %d of object %d has no coordinates.", b, k));
        return false;
      }
    }
    // Two baseline points in one place give no direction and no length to register on.
    if (object.pointAt(b1)->coords == object.pointAt(b2)->coords) {
      ui_.showError(
          printed("Baseline points %d and %d of object %d coincide: choose a baseline of two "
                  "landmarks apart in every object.",
                  b1, b2, k));
      return false;
    }
  }
  observer.bookstein(b1, b2);
  // recomputeBefore runs before any coordinates change.
  if (!recomputeBefore(observer)) return false;
  observer.step(FitObserver::Step::kAligning);
  const bool unity = superimpositionOptions(context_).booksteinScaling == UnityOrNone::kUnity;
  Matrix r(2, 2);
  Matrix t(1, 2);
  for (std::size_t k = 0; k < dataSet_->objects.size(); ++k) {
    ui_.yieldToInterface();
    DataObject& object = *dataSet_->objects[k];
    ObjectTransform& record = transforms_[k];
    const Coordinates& p1 = object.pointAt(b1)->coords;
    const Coordinates& p2 = object.pointAt(b2)->coords;
    const double x1 = p1[0];
    const double y1 = p1[1];
    const double x2 = p2[0];
    const double y2 = p2[1];
    const double l2 = (x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2);
    // The check above makes l2 positive; the fallback of 1 only guards the division.
    double s = l2 > 0.0 ? 1.0 / std::sqrt(l2) : 1.0;
    t(1, 1) = -x1;
    t(1, 2) = -y1;
    const double cosine = (x2 - x1) * s;
    // theta = pi/2 - asin(c) equals acos(c), the baseline's angle from the x axis, and is negated
    // when p2 lies below p1; the clamp keeps rounding from pushing c outside [-1, 1]. Example: p1
    // = (0, 0), p2 = (0, 2) gives s = 0.5, c = 0, theta = pi/2.
    double theta = std::numbers::pi / 2.0 - std::asin(std::fmax(-1.0, std::fmin(1.0, cosine)));
    if (y2 - y1 < 0.0) theta = -theta;
    r(1, 1) = std::cos(theta);
    r(1, 2) = -std::sin(theta);
    r(2, 1) = std::sin(theta);
    r(2, 2) = std::cos(theta);
    // s has already been used to normalize the cosine, so turning scaling off here does not change
    // the angle.
    if (!unity) s = 1.0;
    // Translating first puts p1 at the origin, so the scaling and rotation that follow leave it
    // there; each step is also added to the object's transform record in the same order.
    if (!object.translate(ui_, t)) break;
    record.addTranslation(t.row(1));
    object.scale(s);
    record.multiplyScale(s);
    if (!rotateObject(object, record, r)) break;
  }
  observer.step(FitObserver::Step::kAligned);
  if (!recomputeAfter(observer)) return false;
  // Curve statistics are recomputed after the coordinates have moved.
  dataSet_->computeCurveStatistics();
  return true;
}

// Centres the reference on its centroid and scales it to unit centroid size, then applies that
// same translation and factor to every object, rebuilds the group means and reports the residuals
// before and after.
bool ProcrustesEngine::normalizeToReference(FitObserver& observer) {
  ResidualStats stats;
  if (!computeResiduals(stats)) return false;
  observer.residuals("  ", stats, true);

  const int d = dataSet_->dimension;
  std::vector<double> x;
  std::vector<double> y;
  std::vector<double> t(static_cast<std::size_t>(d));
  int rows = 0;
  double size = 0.0;
  // Pairing the reference with itself gives its present points as rows; a reference with none
  // cannot be normalized.
  if (!pairPoints(*reference_, *reference_, x, y, rows) || rows == 0) return false;
  centringTranslation(x.data(), rows, d, t.data());
  if (!centroidSize(x.data(), rows, d, t.data(), size)) return false;
  const double factor = 1.0 / size;
  applySimilarity(*reference_, referenceTransform_, t.data(), factor, nullptr, nullptr);

  observer.step(FitObserver::Step::kNormalizing);
  for (std::size_t k = 0; k < dataSet_->objects.size(); ++k) {
    ui_.yieldToInterface();
    // Every object gets the reference's translation and factor, not its own, so the fit between
    // objects and reference is kept.
    applySimilarity(*dataSet_->objects[k], transforms_[k], t.data(), factor, nullptr, nullptr);
  }
  observer.step(FitObserver::Step::kRecomputingGroupMeans);
  if (!groupMeans()) return false;
  // Added after groupMeans, which rebuilds the means, so the reference appears among them.
  addReferenceToMeans("Reference");
  observer.step(FitObserver::Step::kFinalResiduals);
  if (!computeResiduals(stats)) return false;
  observer.residuals("  ", stats, true);
  return true;
}

}  // namespace talvex
