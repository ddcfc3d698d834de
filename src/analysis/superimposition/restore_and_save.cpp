// Undoing recorded transformations, strict fitting, and saving the results.
#include <string>

#include "analysis/superimposition/procrustes_engine.h"
#include "core/context.h"
#include "data/data_set.h"
#include "numeric/decompositions.h"
#include "ui/ui_hooks.h"

namespace talvex {

// Without a reference, ensureReference supplies one and nothing is reported against it. With one,
// a failed residual computation only skips that report. Failure of the mean configuration, or of
// the residuals to the mean, fails the whole restore.
bool ProcrustesEngine::recomputeBefore(FitObserver& observer) {
  ResidualStats stats;
  if (reference_ == nullptr) {
    ensureReference();
  } else {
    observer.step(FitObserver::Step::kResidualsToCurrent);
    if (computeResiduals(stats)) observer.residuals("  ", stats, true);
    observer.step(FitObserver::Step::kAfterResidualsToCurrent);
  }
  observer.step(FitObserver::Step::kComputingMean);
  if (!meanConfiguration()) return false;
  observer.step(FitObserver::Step::kResidualsToMean);
  if (!computeResiduals(stats)) return false;
  observer.residuals("  ", stats, true);
  return true;
}

// This rebuilds the mean and the group means and adds the reference as "Grand Mean"; a failed
// final residual computation only skips its report.
bool ProcrustesEngine::recomputeAfter(FitObserver& observer) {
  observer.step(FitObserver::Step::kComputingNewMean);
  if (!meanConfiguration()) return false;
  if (!groupMeans()) return false;
  addReferenceToMeans("Grand Mean");
  observer.step(FitObserver::Step::kResidualsToNewMean);
  ResidualStats stats;
  if (computeResiduals(stats)) observer.residuals("  ", stats, true);
  return true;
}

// Whatever the chosen step returns, restore yields the outcome of recomputeAfter.
bool ProcrustesEngine::restore(RestoreKind kind, FitObserver& observer) {
  if (dataSet_ == nullptr) {
    ui_.showError("No data.");
    return false;
  }
  observer.restoreStarted(kind);
  if (!recomputeBefore(observer)) return false;
  observer.restoring(kind);
  switch (kind) {
    case RestoreKind::kPrescale:
      restoreScale(true);
      break;
    case RestoreKind::kScale:
      restoreScale(false);
      break;
    case RestoreKind::kTranslation:
      restoreTranslation();
      break;
    case RestoreKind::kRotation:
      restoreRotation();
      break;
    case RestoreKind::kStrict:
      applyStrictFit();
      break;
  }
  return recomputeAfter(observer);
}

bool ProcrustesEngine::restoreScale(bool prescale) {
  for (std::size_t k = 0; k < dataSet_->objects.size() && k < transforms_.size(); ++k) {
    ui_.yieldToInterface();
    ObjectTransform& record = transforms_[k];
    // The factor is the reciprocal of the accumulated one; example: record.scale = 0.25 gives 4.
    // After the record is multiplied, the field is set to exactly 1 rather than left as the
    // rounded product.
    const double factor = guardedReciprocal(prescale ? record.prescale : record.scale);
    dataSet_->objects[k]->scale(factor);
    if (prescale) {
      record.multiplyPrescale(factor);
      record.prescale = 1.0;
    } else {
      record.multiplyScale(factor);
      record.scale = 1.0;
    }
  }
  return true;
}

bool ProcrustesEngine::restoreTranslation() {
  const int d = dataSet_->dimension;
  Matrix back(1, d);
  for (std::size_t k = 0; k < dataSet_->objects.size() && k < transforms_.size(); ++k) {
    ui_.yieldToInterface();
    ObjectTransform& record = transforms_[k];
    // back is the negated accumulated translation; a failed translate returns at once, with
    // objects before it already restored.
    for (int j = 1; j <= d; ++j) back(1, j) = -record.translation(1, j);
    if (!dataSet_->objects[k]->translate(ui_, back)) return false;
    record.addTranslation(back.row(1));
    record.translation.zero();
  }
  return true;
}

bool ProcrustesEngine::restoreRotation() {
  MatrixSlot inverse;
  for (std::size_t k = 0; k < dataSet_->objects.size() && k < transforms_.size(); ++k) {
    ui_.yieldToInterface();
    ObjectTransform& record = transforms_[k];
    // The record goes back to the identity only after the object has been rotated by the inverse
    // of its accumulated rotation.
    if (!mxINV(ui_, inverse, &record.rotation)) return false;
    if (!rotateObject(*dataSet_->objects[k], record, *inverse)) return false;
    record.rotation.identity();
  }
  return true;
}

bool ProcrustesEngine::applyStrictFit() {
  // The object that started the last run; before any run, the one the settings name.
  int chosen =
      referenceObject_ > 0 ? referenceObject_ : superimpositionOptions(context_).initialRefI;
  // chosen is 1-based, so it must lie between 1 and the number of transform records.
  if (chosen < 1 || chosen > static_cast<int>(transforms_.size())) {
    ui_.showError("No initial reference object for strict fitting.");
    return false;
  }
  const ObjectTransform& source = transforms_[static_cast<std::size_t>(chosen - 1)];
  // The chosen object's scale, rotation and translation are inverted once, and the same similarity
  // goes to every object, so their fitted positions relative to one another are kept.
  const double s = guardedReciprocal(source.scale);
  MatrixSlot inverse;
  if (!mxINV(ui_, inverse, &source.rotation)) {
    ui_.showError("Unknown error encountered restoring strict-fit parameters.");
    return false;
  }
  const int d = dataSet_->dimension;
  Matrix t(1, d);
  for (int j = 1; j <= d; ++j) t(1, j) = -source.translation(1, j);
  const Matrix rotation = *inverse;
  for (std::size_t k = 0; k < dataSet_->objects.size() && k < transforms_.size(); ++k) {
    ui_.yieldToInterface();
    DataObject& object = *dataSet_->objects[k];
    ObjectTransform& record = transforms_[k];
    object.scale(s);
    record.multiplyScale(s);
    if (!rotateObject(object, record, rotation) || !object.translate(ui_, t)) {
      ui_.showError("Unknown error encountered restoring strict-fit parameters.");
      return false;
    }
    record.addTranslation(t.row(1));
  }
  return true;
}

// Everything asked for goes into one data set: the means first, then one object per object of
// the data with its "Prescale" and "Scale" factors (the factors that undo the accumulated
// scaling).
bool ProcrustesEngine::resultsForSaving(DataSet& out, bool means, bool prescales, bool scales) {
  if (means && means_ == nullptr) {
    ui_.showError("No means to save.");
    return false;
  }
  if ((prescales || scales) && dataSet_ == nullptr) {
    ui_.showError("No data.");
    return false;
  }
  // With no data set, only means can be asked for here, and the dimension and missing-value
  // markers come from them.
  const DataSet& source = dataSet_ != nullptr ? *dataSet_ : *means_;
  out.setDimension(source.dimension);
  out.missingText = source.missingText;
  out.missingValue = source.missingValue;
  if (means) {
    for (const auto& mean : means_->objects) {
      DataObject* copy = out.addObject(context_, mean->label, mean->missing);
      if (copy == nullptr || !copy->copyDataFrom(ui_, *mean)) return false;
    }
  }
  if (prescales || scales) {
    for (std::size_t k = 0; k < dataSet_->objects.size(); ++k) {
      ui_.yieldToInterface();
      const DataObject& object = *dataSet_->objects[k];
      DataObject* entry = out.addObject(context_, object.label, object.missing);
      if (entry == nullptr) return false;
      // Missing objects, and any without a transform record, still get an entry with their label,
      // so entries stay aligned with the objects.
      if (object.missing || k >= transforms_.size()) continue;
      const ObjectTransform& record = transforms_[k];
      if (prescales &&
          !entry->addDouble(ui_, "Prescale", guardedReciprocal(record.prescale), false)) {
        return false;
      }
      if (scales && !entry->addDouble(ui_, "Scale", guardedReciprocal(record.scale), false)) {
        return false;
      }
    }
  }
  return true;
}

}  // namespace talvex
