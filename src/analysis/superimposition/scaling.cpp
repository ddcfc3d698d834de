// Prescaling before the fit, the final scaling and orientation after it, and the scaling of
// the group means.
#include <cmath>
#include <cstdio>
#include <string>

#include "analysis/superimposition/procrustes_engine.h"
#include "analysis/superimposition/procrustes_kernel.h"
#include "core/context.h"
#include "data/data_set.h"
#include "data/measurements.h"
#include "numeric/decompositions.h"
#include "ui/formatting.h"
#include "ui/ui_hooks.h"

namespace talvex {
namespace {

// Sum of squares of the primary coordinates that exist; `missing` tells whether any point lacks
// them.
double sumOfSquares(const DataObject& object, bool& missing) {
  double sum = 0.0;
  missing = false;
  for (int i = 0; i < object.points.count(); ++i) {
    if (!pointPresent(object, i, object.dimension)) {
      missing = true;
      continue;
    }
    for (double v : object.points.items[static_cast<std::size_t>(i)].coords) sum += v * v;
  }
  return sum;
}

// Sum over the positions where both have coordinates of the products of coordinates.
double innerProduct(const DataObject& a, const DataObject& b) {
  double sum = 0.0;
  // Only positions below the shorter count that both have are summed, and within them only
  // coordinates both tuples hold.
  const int n = std::min(a.points.count(), b.points.count());
  for (int i = 0; i < n; ++i) {
    if (!pointPresent(a, i, a.dimension) || !pointPresent(b, i, b.dimension)) continue;
    const Coordinates& x = a.points.items[static_cast<std::size_t>(i)].coords;
    const Coordinates& y = b.points.items[static_cast<std::size_t>(i)].coords;
    for (std::size_t j = 0; j < x.size() && j < y.size(); ++j) sum += x[j] * y[j];
  }
  return sum;
}

// The measurement type a prescaling kind takes, and whether it is an area (its size is the
// square root of the sum).
bool measurementOf(PrescalingKind kind, MeasurementType& type, bool& area, bool& plusOne) {
  // Even codes are the "+1" kinds, and (code - 1) / 2 picks the type. Example: code 6 gives
  // plusOne true and (6 - 1) / 2 = 2, a distance. Codes 1 and 2 reach the default and return
  // false, with plusOne already set.
  const int code = static_cast<int>(kind);
  plusOne = code % 2 == 0;
  switch ((code - 1) / 2) {
    case 1:
      type = MeasurementType::kTriarea;
      break;
    case 2:
      type = MeasurementType::kDist;
      break;
    case 3:
      type = MeasurementType::kArea;
      break;
    case 4:
      type = MeasurementType::kPerimeter;
      break;
    case 5:
      type = MeasurementType::kArclength;
      break;
    default:
      return false;
  }
  area = type == MeasurementType::kTriarea || type == MeasurementType::kArea;
  return true;
}

}  // namespace

double ProcrustesEngine::guardedReciprocal(double value) const {
  const double infinity = context_.options.infinity;
  // Values at or below 1 / infinity, including zero, negatives and NaN, give the configured
  // infinity rather than a huge or undefined reciprocal.
  if (value > 1.0 / infinity) return 1.0 / value;
  return infinity;
}

bool ProcrustesEngine::prescaleObjects(FitObserver& observer) {
  const PrescalingKind kind = superimpositionOptions(context_).prescaling;
  if (kind == PrescalingKind::kNone) return true;
  observer.prescaling(kind);
  if (kind == PrescalingKind::kLambda || kind == PrescalingKind::kLambdaPlus1) {
    return prescaleByLambda(observer);
  }
  return prescaleByMeasurement(observer);
}

bool ProcrustesEngine::prescaleByLambda(FitObserver& /*observer*/) {
  const bool plusOne = superimpositionOptions(context_).prescaling == PrescalingKind::kLambdaPlus1;
  const int d = dataSet_->dimension;
  std::vector<double> x;
  std::vector<double> y;
  std::vector<double> t(static_cast<std::size_t>(d));
  MatrixSlot u;
  MatrixSlot w;
  MatrixSlot v;
  for (std::size_t k = 0; k < dataSet_->objects.size(); ++k) {
    ui_.yieldToInterface();
    DataObject& object = *dataSet_->objects[k];
    int rows = 0;
    // Pairing the object with itself collects its present points into x. An object without any
    // fails the prescale, with earlier objects already scaled.
    if (!pairPoints(object, object, x, y, rows) || rows == 0) return false;
    centringTranslation(x.data(), rows, d, t.data());
    // Fewer points than dimensions: zero rows leave the singular values as they are.
    Matrix centred(std::max(rows, d), d);
    for (int i = 0; i < rows; ++i) {
      for (int j = 0; j < d; ++j) {
        centred(i + 1, j + 1) =
            x[static_cast<std::size_t>(i * d + j)] + t[static_cast<std::size_t>(j)];
      }
    }
    if (!SVD(ui_, u, w, v, &centred)) return false;
    // lambda becomes the geometric mean of the singular values above realzero, after one is added
    // for the +1 kind. Example in two dimensions: 4 and 1 give product 4, root 2, factor 0.5; with
    // plusOne, 5 and factor 1/sqrt(5).
    double lambda = 1.0;
    int m = 0;
    for (int j = 1; j <= d; ++j) {
      if ((*w)(1, j) > context_.options.realzero) {
        lambda *= (*w)(1, j);
        ++m;
      }
    }
    if (plusOne) lambda += 1.0;
    // Without any singular value above realzero, the object keeps its size.
    if (m < 1 || lambda <= 0.0) {
      lambda = 1.0;
    } else {
      lambda = std::exp(std::log(lambda) / m);
    }
    const double factor = guardedReciprocal(lambda);
    object.scale(factor);
    transforms_[k].multiplyPrescale(factor);
  }
  return true;
}

bool ProcrustesEngine::prescaleByMeasurement(FitObserver& observer) {
  const PrescalingKind kind = superimpositionOptions(context_).prescaling;
  if (dataSet_->measurements.empty()) {
    observer.noMeasurements();
    return true;
  }
  MeasurementType wanted = MeasurementType::kDist;
  bool area = false;
  bool plusOne = false;
  // When the kind has no measurement type, wanted stays kDist and distances are used.
  measurementOf(kind, wanted, area, plusOne);
  for (int k = 1; k <= dataSet_->objectCount(); ++k) {
    ui_.yieldToInterface();
    DataObject& object = *dataSet_->objectAt(k);
    double sum = 0.0;
    int count = 0;
    for (const Measurement& m : dataSet_->measurements.items()) {
      if (m.type != wanted) continue;
      double value = 0.0;
      bool missing = false;
      bool formed = false;
      switch (m.type) {
        case MeasurementType::kTriarea:
          formed = triangleArea(object, value, missing, m.p1, m.p2, m.p3);
          break;
        case MeasurementType::kDist:
          formed = pointDistance(object, value, missing, m.p1, m.p2);
          break;
        case MeasurementType::kArea:
          formed = curveArea(object, value, missing, m.p1);
          break;
        case MeasurementType::kPerimeter:
          formed = curvePerimeter(object, value, missing, m.p1);
          break;
        case MeasurementType::kArclength:
          formed = curveArcLength(object, value, missing, m.p1);
          break;
        default:
          break;
      }
      if (!formed) {
        ui_.showError(printed("Problem getting prescale measurement for object %d.", k));
        return false;
      }
      // A missing perimeter is left out of both sum and count; any other missing measurement
      // counts as zero.
      if (missing) {
        observer.missingData(FitObserver::Stage::kPrescaling, k);
        if (m.type == MeasurementType::kPerimeter) continue;
        value = 0.0;
      }
      sum += value;
      ++count;
    }
    // Without a usable measurement the factor is 1. Example: areas summing to 15 with the +1 kind
    // give 16, root 4 and factor 0.25.
    if (count == 0) {
      observer.noPrescaleMeasurement(k);
      sum = 1.0;
    } else {
      // The "+1" kinds add one to the size before an area becomes a length, as lambda+1 adds
      // one before its root.
      if (plusOne) sum += 1.0;
      if (area) sum = std::sqrt(sum);
    }
    const double factor = guardedReciprocal(sum);
    object.scale(factor);
    // objectAt counts from 1, transforms_ from 0.
    transforms_[static_cast<std::size_t>(k - 1)].multiplyPrescale(factor);
  }
  return true;
}

bool ProcrustesEngine::finalScaling(FitObserver& observer) {
  if (reference_ == nullptr || reference_->points.count() == 0 || dataSet_ == nullptr ||
      dataSet_->objects.empty()) {
    return false;
  }
  bool referenceMissing = false;
  const double s = sumOfSquares(*reference_, referenceMissing);
  if (referenceMissing) observer.missingData(FitObserver::Stage::kFinalScaling, 0);
  if (!(s > 0.0)) return false;
  // The reference is brought to unit sum of squares over its present coordinates; the test above
  // also rejects NaN.
  const double referenceFactor = 1.0 / std::sqrt(s);
  reference_->scale(referenceFactor);
  referenceTransform_.multiplyScale(referenceFactor);

  std::vector<unsigned char> objectMissing(dataSet_->objects.size(), 0);
  for (int k = 1; k <= dataSet_->objectCount(); ++k) {
    DataObject& object = *dataSet_->objectAt(k);
    bool missing = false;
    const double own = sumOfSquares(object, missing);
    objectMissing[static_cast<std::size_t>(k - 1)] = missing ? 1 : 0;
    if (missing) observer.missingData(FitObserver::Stage::kFinalScaling, k);
    double factor = 1.0;
    if (!referenceMissing && !missing) {
      if (!(own > 0.0)) return false;
      factor = 1.0 / std::sqrt(own);
    } else {
      // With points missing on either side, the object's sum of squares over the positions both
      // have is made equal to the reference's over the same positions. Example: a = 0.5, b = 2
      // give factor 0.5.
      double a = 0.0;
      double b = 0.0;
      const int n = std::min(object.points.count(), reference_->points.count());
      for (int i = 0; i < n; ++i) {
        if (!pointPresent(object, i, dataSet_->dimension) ||
            !pointPresent(*reference_, i, dataSet_->dimension)) {
          continue;
        }
        for (double v : reference_->points.items[static_cast<std::size_t>(i)].coords) a += v * v;
        for (double v : object.points.items[static_cast<std::size_t>(i)].coords) b += v * v;
      }
      if (!(a > 0.0) || !(b > 0.0)) return false;
      factor = std::sqrt(a / b);
    }
    object.scale(factor);
    transforms_[static_cast<std::size_t>(k - 1)].multiplyScale(factor);
  }

  // With both at unit size, the inner product is the cosine of the angle between them. kCosRho
  // multiplies each complete object by it, kInvCosRho by its reciprocal, and kUnity keeps unit
  // size. Objects with missing points skip this step.
  const FinalLsScaling rule = superimpositionOptions(context_).finalLSScaling;
  if (rule == FinalLsScaling::kUnity) return true;
  for (int k = 1; k <= dataSet_->objectCount(); ++k) {
    if (objectMissing[static_cast<std::size_t>(k - 1)]) continue;
    DataObject& object = *dataSet_->objectAt(k);
    const double cosRho = innerProduct(*reference_, object);
    const double factor = rule == FinalLsScaling::kCosRho ? cosRho : guardedReciprocal(cosRho);
    object.scale(factor);
    transforms_[static_cast<std::size_t>(k - 1)].multiplyScale(factor);
  }
  return true;
}

bool ProcrustesEngine::rotateObject(DataObject& object, ObjectTransform& record, const Matrix& r) {
  // The record is multiplied only after the object's transform succeeds, so the two stay in step.
  if (!object.transform(ui_, &r)) return false;
  record.multiplyRotation(r.row(1));
  return true;
}

bool ProcrustesEngine::pcaOrientation() {
  if (dataSet_ == nullptr || dataSet_->objects.empty() || reference_ == nullptr) return false;
  const int d = dataSet_->dimension;
  std::vector<double> x;
  std::vector<double> y;
  int rows = 0;
  // Only positions present in both the reference and the first object enter the block; without
  // such a position the orientation is left unchanged.
  const bool paired = pairPoints(*reference_, *dataSet_->objects.front(), x, y, rows) && rows > 0;
  if (!paired) return true;
  Matrix block(std::max(rows, d), d);
  for (int i = 0; i < rows; ++i) {
    for (int j = 0; j < d; ++j) block(i + 1, j + 1) = x[static_cast<std::size_t>(i * d + j)];
  }
  MatrixSlot u;
  MatrixSlot w;
  MatrixSlot v;
  // A decomposition that fails leaves the orientation as it is.
  if (!SVD(ui_, u, w, v, &block)) return true;
  double det = 0.0;
  // The columns of V are the reference's principal axes. A negative det V negates the column of
  // the smallest singular value, making V a proper rotation. If mxDETA fails, V is used as it
  // stands.
  if (mxDETA(ui_, det, v.get()) && det < 0.0) {
    int smallest = 1;
    for (int j = 2; j <= d; ++j) {
      if ((*w)(1, j) < (*w)(1, smallest)) smallest = j;
    }
    for (int i = 1; i <= d; ++i) (*v)(i, smallest) = -(*v)(i, smallest);
  }
  // Every failure here still returns true; a failed object rotation stops the loop, leaving later
  // objects unrotated.
  if (!rotateObject(*reference_, referenceTransform_, *v)) return true;
  for (std::size_t k = 0; k < dataSet_->objects.size(); ++k) {
    ui_.yieldToInterface();
    if (!rotateObject(*dataSet_->objects[k], transforms_[k], *v)) break;
  }
  return true;
}

bool ProcrustesEngine::scaleMeans() {
  if (dataSet_ == nullptr || reference_ == nullptr || reference_->points.count() == 0 ||
      means_ == nullptr || dataSet_->objects.empty()) {
    return false;
  }
  const FinalLsScaling rule = superimpositionOptions(context_).finalLSScaling;
  // Under every rule but kInvCosRho, each mean is first brought to unit sum of squares; the
  // reference must have a positive sum, though it is not scaled here.
  if (rule != FinalLsScaling::kInvCosRho) {
    bool missing = false;
    if (!(sumOfSquares(*reference_, missing) > 0.0)) return false;
    for (auto& mean : means_->objects) {
      const double s = sumOfSquares(*mean, missing);
      if (!(s > 0.0)) return false;
      mean->scale(1.0 / std::sqrt(s));
    }
  }
  // kCosRho multiplies each mean by its inner product with the reference and kInvCosRho by its
  // reciprocal; under kInvCosRho the means keep their earlier size before this.
  if (rule != FinalLsScaling::kUnity) {
    for (auto& mean : means_->objects) {
      const double cosRho = innerProduct(*mean, *reference_);
      mean->scale(rule == FinalLsScaling::kCosRho ? cosRho : guardedReciprocal(cosRho));
    }
  }
  return true;
}

}  // namespace talvex
