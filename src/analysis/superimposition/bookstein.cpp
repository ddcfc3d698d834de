// Two-point (baseline) registration and the least-squares normalization of the reference.
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

#include "analysis/superimposition/procrustes_kernel.h"
#include "analysis/superimposition/superimposition.h"
#include "core/context.h"
#include "data/data_set.h"
#include "ui/formatting.h"
#include "ui/ui_hooks.h"

namespace talvex {
bool mSuperimpositionClass::doBookstein(int pointCount, int b1, int b2) {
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
      if (b > object.points.count() || !hasCoordinates(object, b - 1)) {
        ui_.showError(printed("Baseline point %d of object %d has no coordinates.", b, k));
        return false;
      }
    }
  }
  note("");
  note("BOOKSTEIN SUPERIMPOSITION");
  note(printed("Baseline: %d %d", b1, b2));
  note("");
  ResidualStats stats;
  if (reference_ == nullptr) {
    ensureReference();
  } else {
    say("Residuals to current reference. ");
    if (computeResiduals(stats)) reportResiduals(stats, "  ", true);
    say("");
  }
  say("Computing mean configuration... ");
  if (!meanConfiguration()) return false;
  say("Residuals to mean... ");
  if (!computeResiduals(stats)) return false;
  reportResiduals(stats, "  ", true);

  note("");
  note("Aligning...");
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
    double s = l2 > 0.0 ? 1.0 / std::sqrt(l2) : 1.0;
    t(1, 1) = -x1;
    t(1, 2) = -y1;
    const double cosine = (x2 - x1) * s;
    double theta = std::numbers::pi / 2.0 - std::asin(std::fmax(-1.0, std::fmin(1.0, cosine)));
    if (y2 - y1 < 0.0) theta = -theta;
    r(1, 1) = std::cos(theta);
    r(1, 2) = -std::sin(theta);
    r(2, 1) = std::sin(theta);
    r(2, 2) = std::cos(theta);
    if (!unity) s = 1.0;
    if (!object.translate(ui_, t)) break;
    record.addTranslation(t.row(1));
    object.scale(s);
    record.multiplyScale(s);
    if (!rotateObject(object, record, r)) break;
  }
  note("");
  ui_.showText("");
  say("Computing new mean configuration... ");
  if (!meanConfiguration()) return false;
  if (!groupMeans()) return false;
  newMeansIfAbsent();
  DataObject* last = means_->addObject(context_, "Grand Mean", false);
  if (last != nullptr) last->copyDataFrom(ui_, *reference_);
  say("Residuals to new mean... ");
  if (computeResiduals(stats)) reportResiduals(stats, "  ", true);
  dataSet_->computeCurveStatistics();
  return true;
}

bool mSuperimpositionClass::normalizeLSReference() {
  if (dataSet_ == nullptr) {
    ui_.showError("No data.");
    return false;
  }
  note("");
  note("LS REFERENCE NORMALIZATION");
  if (reference_ == nullptr) {
    ensureReference();
    ui_.showText("Loading reference configuration... ");
    note("");
    note("Loading reference configuration... ");
    prepareReference();
  } else {
    ui_.showText("Using existing reference configuration... ");
    note("");
    note("Using existing reference configuration... ");
  }
  say("Initial residuals... ");
  ResidualStats stats;
  if (!computeResiduals(stats)) return false;
  reportResiduals(stats, "  ", true);

  const int d = dataSet_->dimension;
  std::vector<double> x;
  std::vector<double> y;
  std::vector<double> t(static_cast<std::size_t>(d));
  int rows = 0;
  double size = 0.0;
  if (!pairPoints(*reference_, *reference_, x, y, rows) || rows == 0) return false;
  centringTranslation(x.data(), rows, d, t.data());
  if (!centroidSize(x.data(), rows, d, t.data(), size)) return false;
  const double factor = 1.0 / size;
  applySimilarity(*reference_, referenceTransform_, t.data(), factor, nullptr, nullptr);

  say("");
  say("Normalizing...");
  for (std::size_t k = 0; k < dataSet_->objects.size(); ++k) {
    ui_.yieldToInterface();
    applySimilarity(*dataSet_->objects[k], transforms_[k], t.data(), factor, nullptr, nullptr);
  }
  say("Recomputing group means... ");
  if (!groupMeans()) return false;
  newMeansIfAbsent();
  DataObject* last = means_->addObject(context_, "Reference", false);
  if (last != nullptr) last->copyDataFrom(ui_, *reference_);
  say("Final residuals... ");
  if (!computeResiduals(stats)) return false;
  reportResiduals(stats, "  ", true);
  return true;
}

}  // namespace talvex
