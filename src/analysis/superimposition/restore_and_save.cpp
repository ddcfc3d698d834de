// Undoing recorded transformations, strict fitting, and saving the results.
#include <string>

#include "analysis/superimposition/superimposition.h"
#include "core/context.h"
#include "data/data_set.h"
#include "files/native/native_writer.h"
#include "numeric/decompositions.h"
#include "ui/ui_hooks.h"

namespace talvex {
namespace {

const char* restoreLabel(RestoreKind kind) {
  switch (kind) {
    case RestoreKind::kPrescale:
      return "PRESCALE...";
    case RestoreKind::kScale:
      return "SCALE...";
    case RestoreKind::kTranslation:
      return "TRANSLATION...";
    case RestoreKind::kRotation:
      return "ROTATION...";
    case RestoreKind::kStrict:
      break;
  }
  return "STRICT...";
}

void title(UiHooks& ui, const char* text) {
  ui.showText("");
  ui.showText(text);
  ui.showText("");
}

}  // namespace

bool mSuperimpositionClass::restore(RestoreKind kind) {
  if (dataSet_ == nullptr) {
    ui_.showError("No data.");
    return false;
  }
  note("");
  note(std::string("RESTORING ") + restoreLabel(kind));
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

  say("Computing new mean configuration... ");
  if (!meanConfiguration()) return false;
  if (!groupMeans()) return false;
  newMeansIfAbsent();
  DataObject* last = means_->addObject(context_, "Grand Mean", false);
  if (last != nullptr) last->copyDataFrom(ui_, *reference_);
  say("Residuals to new mean... ");
  if (computeResiduals(stats)) reportResiduals(stats, "  ", true);
  return true;
}

bool mSuperimpositionClass::restoreScale(bool prescale) {
  title(ui_, prescale ? "Restoring prescale... " : "Restoring scale... ");
  for (std::size_t k = 0; k < dataSet_->objects.size() && k < transforms_.size(); ++k) {
    ui_.yieldToInterface();
    ObjectTransform& record = transforms_[k];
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

bool mSuperimpositionClass::restoreTranslation() {
  title(ui_, "Restoring translation. ");
  const int d = dataSet_->dimension;
  Matrix back(1, d);
  for (std::size_t k = 0; k < dataSet_->objects.size() && k < transforms_.size(); ++k) {
    ui_.yieldToInterface();
    ObjectTransform& record = transforms_[k];
    for (int j = 1; j <= d; ++j) back(1, j) = -record.translation(1, j);
    if (!dataSet_->objects[k]->translate(ui_, back)) return false;
    record.addTranslation(back.row(1));
    record.translation.zero();
  }
  return true;
}

bool mSuperimpositionClass::restoreRotation() {
  title(ui_, "Restoring rotation... ");
  MatrixSlot inverse;
  for (std::size_t k = 0; k < dataSet_->objects.size() && k < transforms_.size(); ++k) {
    ui_.yieldToInterface();
    ObjectTransform& record = transforms_[k];
    if (!mxINV(ui_, inverse, &record.rotation)) return false;
    if (!rotateObject(*dataSet_->objects[k], record, *inverse)) return false;
    record.rotation.identity();
  }
  return true;
}

bool mSuperimpositionClass::applyStrictFit() {
  title(ui_, "Applying strict-fitting parameters ... ");
  // The object that started the last run; before any run, the one the settings name.
  int chosen =
      referenceObject_ > 0 ? referenceObject_ : superimpositionOptions(context_).initialRefI;
  if (chosen < 1 || chosen > static_cast<int>(transforms_.size())) {
    ui_.showError("No initial reference object for strict fitting.");
    return false;
  }
  const ObjectTransform& source = transforms_[static_cast<std::size_t>(chosen - 1)];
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

bool mSuperimpositionClass::saveMeans(const std::string& path) {
  return saveResults(path, true, false, false);
}

bool mSuperimpositionClass::saveScales(const std::string& path, bool prescale) {
  return saveResults(path, false, prescale, !prescale);
}

// Everything asked for goes into one data set and one write: the means first, then one object
// per object of the data with its "Prescale" and "Scale" factors (the factors that undo the
// accumulated scaling).
bool mSuperimpositionClass::saveResults(const std::string& path, bool means, bool prescales,
                                        bool scales) {
  if (means && means_ == nullptr) {
    ui_.showError("No means to save.");
    return false;
  }
  if ((prescales || scales) && dataSet_ == nullptr) {
    ui_.showError("No data.");
    return false;
  }
  const DataSet& source = dataSet_ != nullptr ? *dataSet_ : *means_;
  DataSet out;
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
  return saveDataSet(context_, out, path);
}

}  // namespace talvex
