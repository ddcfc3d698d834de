/*
 * Procrustes superimposition of one data set. A reference is copied from a chosen or randomly
 * drawn object, and every object is centred, rotated and scaled onto it. In the generalized case
 * the landmark-wise mean becomes the next reference until the drop in summed squared residuals
 * falls below the set criterion. Every move goes through applySimilarity with the object's record,
 * so transforms_ follows the coordinates. In two and three dimensions the per-object fit is split
 * over threads. A failed run puts coordinates and records back from a snapshot taken before
 * anything moved.
 */
#include "analysis/superimposition/procrustes_engine.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>

#include "analysis/superimposition/coordinate_snapshot.h"
#include "analysis/superimposition/procrustes_kernel.h"
#include "core/context.h"
#include "data/data_set.h"
#include "data/grouping.h"
#include "data/landmark_matrix.h"
#include "data/run_seed.h"
#include "numeric/decompositions.h"
#include "numeric/parallel_for.h"
#include "ui/formatting.h"
#include "ui/random.h"
#include "ui/text_services.h"
#include "ui/ui_hooks.h"

namespace talvex {
namespace {

// Below this many points per thread the threads cost more than they save.
constexpr std::size_t kPointsPerThread = 4096;

// Neumaier's compensated summation.
class CompensatedSum {
 public:
  void add(double x) {
    const double t = sum_ + x;
    // A sum beyond the doubles stays infinite; its compensation would make it not a number.
    if (!std::isfinite(t)) {
      sum_ = t;
      return;
    }
    // The smaller operand is the one whose low bits were lost in t, and this recovers them.
    // Example: sum_ = 1e16 and x = 1 give t = 1e16, so compensation_ gains (1e16 - 1e16) + 1 = 1.
    if (std::fabs(sum_) >= std::fabs(x)) {
      compensation_ += (sum_ - t) + x;
    } else {
      compensation_ += (x - t) + sum_;
    }
    sum_ = t;
  }
  // Compensation is added only to a finite sum, because adding it to an infinite sum could give
  // not a number.
  double value() const { return std::isfinite(sum_) ? sum_ + compensation_ : sum_; }

 private:
  double sum_ = 0.0;
  double compensation_ = 0.0;
};

// Appends the landmark-wise mean of the objects over `count` landmarks to `mean`; a landmark
// none of them has is added as missing.
bool addMeanPoints(UiHooks& ui, DataObject& mean, std::span<const DataObject* const> objects,
                   int count, bool secondary) {
  // Each landmark is appended in order, so the mean has exactly `count` points. A landmark marked
  // absent is added with no values. The first failed add stops the whole mean.
  const LandmarkMean average = landmarkMean(objects, mean.dimension, count, secondary);
  for (int p = 0; p < count; ++p) {
    const bool absent = average.present[static_cast<std::size_t>(p)] == 0;
    const double* values = absent ? nullptr : average.at(p);
    const bool added = secondary ? mean.addSecondaryPoint(ui, "", values, absent)
                                 : mean.addPoint(ui, "", values, absent);
    if (!added) return false;
  }
  return true;
}

// The primary and secondary means, over the landmarks of `first`.
bool addMeans(UiHooks& ui, DataObject& mean, std::span<const DataObject* const> objects,
              const DataObject& first) {
  // Both counts come from `first`, so every object is taken to share its primary and secondary
  // point counts. The secondary mean is not built when the primary one fails.
  return addMeanPoints(ui, mean, objects, first.points.count(), false) &&
         addMeanPoints(ui, mean, objects, first.secondaryPoints.count(), true);
}

// Counts the primary points that are not present, over the object's own dimension.
int missingPoints(const DataObject& object) {
  int missing = 0;
  for (int i = 0; i < object.points.count(); ++i) {
    if (!pointPresent(object, i, object.dimension)) ++missing;
  }
  return missing;
}

// Everything a fit pass shares between its threads.
struct FitPass {
  const DataObject* reference = nullptr;
  DataSet* dataSet = nullptr;
  // Indexed by object number, like dataSet->objects. Each thread writes only the entries of its
  // own range.
  std::vector<ObjectTransform>* transforms = nullptr;
  bool allowReflections = false;
  int referenceMissing = 0;
  // One byte per object rather than vector<bool>, so threads writing neighbouring flags do not
  // share storage.
  std::vector<unsigned char> objectMissing;
  // Dimensions other than two and three go through the general decomposition, which reports
  // through the console hooks: such passes run on the calling thread only.
  UiHooks* ui = nullptr;
  // Set only on the calling-thread path; the caller checks it after that path alone.
  bool failed = false;
};

// The rotation R (d x d, row by row) maximizing trace(M R) through the general decomposition
// M = U W V': R = V U', with the column of the smallest singular value turned round when a
// reflection is not allowed and R would be one.
bool generalRotation(UiHooks& ui, const double* cross, int d, bool allowReflections, double* r) {
  // Copies the row-by-row cross matrix into the 1-based Matrix that SVD takes.
  Matrix m(d, d);
  for (int a = 1; a <= d; ++a) {
    for (int b = 1; b <= d; ++b) m(a, b) = cross[(a - 1) * d + b - 1];
  }
  MatrixSlot u;
  MatrixSlot w;
  MatrixSlot v;
  if (!SVD(ui, u, w, v, &m)) return false;
  // r(i, c) = sum over j of V(i, j) U(c, j), that is (V U') written row by row.
  auto rotationFromFactors = [&]() {
    for (int i = 1; i <= d; ++i) {
      for (int c = 1; c <= d; ++c) {
        double sum = 0.0;
        for (int j = 1; j <= d; ++j) sum += (*v)(i, j) * (*u)(c, j);
        r[(i - 1) * d + c - 1] = sum;
      }
    }
  };
  rotationFromFactors();
  if (!allowReflections) {
    Matrix rm(d, d);
    for (int i = 1; i <= d; ++i) {
      for (int c = 1; c <= d; ++c) rm(i, c) = r[(i - 1) * d + c - 1];
    }
    double det = 0.0;
    // When the determinant cannot be computed, r keeps the unflipped product.
    if (mxDETA(ui, det, &rm) && det < 0.0) {
      int smallest = 1;
      for (int j = 2; j <= d; ++j) {
        if ((*w)(1, j) < (*w)(1, smallest)) smallest = j;
      }
      // Negating one column of V changes the sign of det(V U'), which turns the reflection into a
      // rotation. The smallest singular value is the one whose sign costs the fit least.
      for (int i = 1; i <= d; ++i) (*v)(i, smallest) = -(*v)(i, smallest);
      rotationFromFactors();
    }
  }
  return true;
}

// The one fit of every dimension: objects [begin, end) onto the reference by centring on the
// common points, rotation, scale, and back to the reference's centroid of those points.
void fitRange(void* state, std::size_t begin, std::size_t end) {
  auto& pass = *static_cast<FitPass*>(state);
  const int d = pass.dataSet->dimension;
  const auto du = static_cast<std::size_t>(d);
  std::vector<double> x;
  std::vector<double> y;
  std::vector<double> t1(du);
  std::vector<double> t2(du);
  std::vector<double> minusT1(du);
  std::vector<double> m(du * du);
  std::vector<double> r(du * du);
  for (std::size_t k = begin; k < end; ++k) {
    DataObject& object = *pass.dataSet->objects[k];
    int rows = 0;
    // x gets the reference's side and y the object's side of the landmarks both have. `rows` is
    // the number of pairs, and the vectors are reused between objects.
    pairPoints(*pass.reference, object, x, y, rows);
    // The object is flagged when it lacks a landmark the reference has. Example: 10 points with
    // the reference missing 1 expect 9 rows, and 8 rows flag it.
    pass.objectMissing[k] = rows < object.points.count() - pass.referenceMissing ? 1 : 0;
    centringTranslation(x.data(), rows, d, t1.data());
    centringTranslation(y.data(), rows, d, t2.data());
    bool shift = false;
    // Centring is skipped when both sides already have zero translations, which adds no rounding.
    // In that case no return shift is passed either.
    for (std::size_t j = 0; j < du; ++j) shift = shift || t1[j] != 0.0 || t2[j] != 0.0;
    if (shift) {
      for (std::size_t i = 0; i < static_cast<std::size_t>(rows); ++i) {
        for (std::size_t j = 0; j < du; ++j) {
          x[i * du + j] += t1[j];
          y[i * du + j] += t2[j];
        }
      }
    }
    // Every sum runs over the rows in order, whatever the dimension.
    const double* xs = x.data();
    const double* ys = y.data();
    std::fill(m.begin(), m.end(), 0.0);
    // M(a, c) = sum of x_a y_c over the rows in order. Because the order does not depend on how
    // objects are split over threads, every thread count gives the same result.
    for (int i = 0; i < rows; ++i) {
      const double* xi = xs + i * d;
      const double* yi = ys + i * d;
      for (int a = 0; a < d; ++a) {
        for (int c = 0; c < d; ++c) m[static_cast<std::size_t>(a * d + c)] += xi[a] * yi[c];
      }
    }
    if (d == 2 || d == 3) {
      optimalRotation(m.data(), d, pass.allowReflections, r.data());
    } else if (pass.ui == nullptr ||
               !generalRotation(*pass.ui, m.data(), d, pass.allowReflections, r.data())) {
      pass.failed = true;
      return;
    }
    // The least-squares scale of the rotated object onto the reference is b = sum x·(yR) / sum
    // |yR|². Example: if yR is x/2 at every row, b = (S/2)/(S/4) = 2.
    double cross = 0.0;
    double square = 0.0;
    for (int i = 0; i < rows; ++i) {
      const double* xi = xs + i * d;
      const double* yi = ys + i * d;
      for (int c = 0; c < d; ++c) {
        double rotated = 0.0;
        for (int j = 0; j < d; ++j) rotated += yi[j] * r[static_cast<std::size_t>(j * d + c)];
        cross += xi[c] * rotated;
        square += rotated * rotated;
      }
    }
    // A configuration whose centred rows are all zero keeps scale 1 instead of dividing by zero.
    const double b = square > 0.0 ? cross / square : 1.0;
    for (std::size_t j = 0; j < du; ++j) minusT1[j] = -t1[j];
    // The object is moved by t2, scaled by b and rotated by r, then shifted by -t1 back to the
    // reference's centroid of the common points.
    applySimilarity(object, (*pass.transforms)[k], t2.data(), b, r.data(),
                    shift ? minusT1.data() : nullptr);
  }
}

}  // namespace

ProcrustesEngine::ProcrustesEngine(Context& context, DataSet* dataSet)
    : context_(context), ui_(context.ui), dataSet_(dataSet) {
  // With no data set the reference record and object records stay empty; operations then stop on
  // their own null checks.
  if (dataSet_ == nullptr) return;
  const int d = dataSet_->dimension;
  referenceTransform_.reset(d);
  // One identity record per object, in object order, at the data set's dimension.
  transforms_.assign(static_cast<std::size_t>(dataSet_->objectCount()), ObjectTransform(d));
}

ProcrustesEngine::~ProcrustesEngine() = default;

void ProcrustesEngine::appendTransform(std::size_t k, const ObjectTransform& later) {
  // An index outside the records is ignored.
  if (k < transforms_.size()) transforms_[k].append(later);
}

bool ProcrustesEngine::superimpose(const FitRequest& request, FitObserver& observer) {
  int pointCount = 0;
  if (!checkData(pointCount, observer)) return false;
  const bool sliding = request.sliding != SemilandmarkSliding::kOff;
  // Only the generalized fit can slide semilandmarks, so a sliding request with another method is
  // refused before any reference is built.
  if (sliding && request.method != FitRequest::Method::kGpa) {
    ui_.showError(
        "Semilandmarks slide in a generalized fit only: use super gpa, or set super "
        "semilandmarks off.");
    return false;
  }
  bool ok = prepareReference(observer);
  // A sliding fit takes the place of the ordinary path, so tangent projection is never run after
  // it.
  if (ok && sliding) {
    ok = slidingFit(request.sliding, observer);
  } else if (ok) {
    ok = request.method == FitRequest::Method::kBookstein
             ? bookstein(pointCount, request.b1, request.b2, observer)
             : procrustes(request.method == FitRequest::Method::kGpa, observer);
    if (ok && request.method == FitRequest::Method::kGpa &&
        superimpositionOptions(context_).projection == TangentProjection::kTangent) {
      ok = projectLandmarks(observer);
    }
  }
  // Strict fitting comes last and undoes part of the summary recorded by whichever fit ran.
  if (ok && superimpositionOptions(context_).strictFit) {
    observer.step(FitObserver::Step::kStrictFitting);
    ok = restore(RestoreKind::kStrict, observer);
  }
  return ok;
}

bool ProcrustesEngine::checkData(int& pointCount, FitObserver& observer) {
  if (dataSet_ == nullptr) {
    ui_.showError("No data.");
    return false;
  }
  LandmarkRules rules;
  // Missing landmarks and objects are accepted, but every object must have the same number of
  // secondary points.
  rules.allowMissingLandmarks = true;
  rules.allowMissingObjects = true;
  rules.sameSecondaryCount = true;
  if (const std::optional<LandmarkFault> fault = checkLandmarks(*dataSet_, rules)) {
    ui_.showError(dataSetFaultError(*fault));
    observer.dataRefused(*fault);
    return false;
  }
  // The first object's count stands for all of them; it is 0 for an empty set.
  pointCount = dataSet_->objects.empty() ? 0 : dataSet_->objects.front()->points.count();
  return true;
}

void ProcrustesEngine::ensureReference() {
  reference_ = std::make_unique<DataObject>(dataSet_->dimension, false);
}

bool ProcrustesEngine::prepareReference(FitObserver& observer) {
  if (dataSet_ == nullptr) {
    ui_.showError("No data.");
    return false;
  }
  if (dataSet_->objectCount() < 1) {
    ui_.showError("No objects in data file.");
    return false;
  }
  SuperimpositionOptions& options = superimpositionOptions(context_);
  // initialRefI is 1-based, and any value below 1 draws the reference at random.
  if (options.initialRefI > dataSet_->objectCount()) {
    ui_.showError("Initial reference id greater than sample size.");
    return false;
  }
  int chosen = options.initialRefI;
  if (chosen < 1) {
    // "random": any object may start the fit. The draw follows "set random seed" and the
    // seed is reported, so that the run can be repeated.
    const std::uint32_t runSeedValue = runSeed(context_, std::nullopt);
    // The generator takes a negative seed to restart its stream; zero would not restart it.
    std::int32_t seed = -static_cast<std::int32_t>(runSeedValue % 2147483646u) - 1;
    // A fresh generator state makes the draw depend on the seed alone, not on earlier draws.
    context_.random = RandomState{};
    double u = randomUniform(context_.random, seed);
    // Example: 5 objects and u = 0.43 give 1 + 2 = 3.
    chosen = 1 + static_cast<int>(u * dataSet_->objectCount());
    // Clamps a draw that would land one past the last object.
    if (chosen > dataSet_->objectCount()) chosen = dataSet_->objectCount();
    observer.randomReference(chosen, runSeedValue);
  }
  referenceObject_ = chosen;
  ensureReference();
  // The reference is a copy, so fitting never moves it together with its source object.
  return reference_->copyDataFrom(ui_, *dataSet_->objectAt(chosen));
}

bool ProcrustesEngine::computeResiduals(ResidualStats& stats) {
  // The stats are zeroed first, so a failure leaves them empty.
  stats = ResidualStats{};
  if (dataSet_ == nullptr || reference_ == nullptr) {
    ui_.showError("Invalid obj specification in calcObjResiduals().");
    return false;
  }
  const DataObject& ref = *reference_;
  // Compensated sums: the convergence test compares consecutive sums whose difference falls
  // far below the rounding error of a plain sum over many thousand points.
  CompensatedSum sumD;
  CompensatedSum sumD2;
  for (const auto& objectPtr : dataSet_->objects) {
    const DataObject& object = *objectPtr;
    // Any object without points fails the whole sum, as does an empty reference.
    if (object.points.count() == 0 || ref.points.count() == 0) {
      ui_.showError("Invalid number of points in calcObjResiduals().");
      return false;
    }
    // Only the landmarks both have by position are compared, up to the shorter count.
    const int n = std::min(object.points.count(), ref.points.count());
    const auto d = static_cast<std::size_t>(dataSet_->dimension);
    for (int i = 0; i < n; ++i) {
      // A pair counts only when both points are present; stats.n counts such pairs.
      if (!pointPresent(object, i, dataSet_->dimension) ||
          !pointPresent(ref, i, dataSet_->dimension)) {
        continue;
      }
      const Coordinates& a = object.points.items[static_cast<std::size_t>(i)].coords;
      const Coordinates& b = ref.points.items[static_cast<std::size_t>(i)].coords;
      double square = 0.0;
      // The loop is also bounded by each coordinate vector's size, so a short vector contributes
      // only the dimensions it has.
      for (std::size_t j = 0; j < d && j < a.size() && j < b.size(); ++j) {
        const double diff = a[j] - b[j];
        square += diff * diff;
      }
      ++stats.n;
      sumD2.add(square);
      sumD.add(std::sqrt(square));
    }
  }
  stats.sumD = sumD.value();
  stats.sumD2 = sumD2.value();
  // Kept for residuals() after the call.
  residuals_ = stats;
  return true;
}

bool ProcrustesEngine::normalizeObject(DataObject& object, ObjectTransform& record) {
  std::vector<double> x;
  std::vector<double> y;
  int rows = 0;
  // Pairing the object with itself gives the rows of its present landmarks; with none there is
  // nothing to centre.
  if (!pairPoints(object, object, x, y, rows) || rows == 0) return false;
  double t[8];
  const int d = dataSet_->dimension;
  // t is a fixed buffer of 8 values, so larger dimensions fail here.
  if (d > 8) return false;
  const std::size_t values = static_cast<std::size_t>(rows) * static_cast<std::size_t>(d);
  // Coordinates near the limits of doubles are first brought near one (exactly, by a power of
  // two), so that their centroid and squares stay finite.
  const double pre = rangeScale(x.data(), values);
  if (pre != 1.0) {
    const double none[8] = {};
    // The range scale is recorded as a pure scaling with zero translation and no rotation.
    applySimilarity(object, record, none, pre, nullptr, nullptr);
    // The same factor is applied to the local rows so that the centroid below matches the moved
    // object.
    for (std::size_t i = 0; i < values; ++i) x[i] *= pre;
  }
  centringTranslation(x.data(), rows, d, t);
  double size = 0.0;
  if (!centroidSize(x.data(), rows, d, t, size)) return false;
  // The object is translated by t and scaled by 1 / size, giving unit centroid size. Example: a
  // size of 4 scales by 0.25.
  applySimilarity(object, record, t, 1.0 / size, nullptr, nullptr);
  return true;
}

bool ProcrustesEngine::normalizeReference() {
  return reference_ != nullptr && normalizeObject(*reference_, referenceTransform_);
}

bool ProcrustesEngine::meanConfiguration() {
  if (dataSet_ == nullptr || dataSet_->objects.empty()) return false;
  const int d = dataSet_->dimension;
  auto mean = std::make_unique<DataObject>(d, false);
  std::vector<const DataObject*> objects;
  objects.reserve(dataSet_->objects.size());
  for (const auto& object : dataSet_->objects) objects.push_back(object.get());
  // Point counts are taken from the first object.
  if (!addMeans(ui_, *mean, objects, *dataSet_->objects.front())) return false;
  // The earlier reference is kept when the mean cannot be built.
  reference_ = std::move(mean);
  return true;
}

bool ProcrustesEngine::fitAllToReference(FitObserver& observer) {
  const DataObject& ref = *reference_;
  const int referenceMissing = missingPoints(ref);
  // Object number 0 reports the reference itself.
  if (referenceMissing > 0) observer.missingData(FitObserver::Stage::kFitting, 0);
  const int n = ref.points.count();
  const int d = dataSet_->dimension;
  // Every way a fit can fail is found here, before any object moves, so that the threads
  // below cannot fail half-way.
  for (std::size_t k = 0; k < dataSet_->objects.size(); ++k) {
    const DataObject& object = *dataSet_->objects[k];
    // A count mismatch, or a reference without points, fails without a message.
    if (n == 0 || object.points.count() != n) return false;
    bool common = false;
    for (int i = 0; i < n && !common; ++i) {
      common = pointPresent(ref, i, d) && pointPresent(object, i, d);
    }
    if (!common) {
      ui_.showError(
          printed("Object %d has no landmark in common with the reference: it cannot "
                  "be fitted.",
                  static_cast<int>(k) + 1));
      return false;
    }
  }
  FitPass pass;
  pass.reference = &ref;
  pass.dataSet = dataSet_;
  pass.transforms = &transforms_;
  pass.allowReflections = superimpositionOptions(context_).allowReflections;
  pass.referenceMissing = referenceMissing;
  pass.objectMissing.assign(dataSet_->objects.size(), 0);
  if (d == 2 || d == 3) {
    const std::size_t perThread =
        std::max<std::size_t>(1, kPointsPerThread / static_cast<std::size_t>(std::max(1, n)));
    parallelFor(dataSet_->objects.size(),
                {.minimumPerThread = threads_ > 0 ? 0 : perThread, .threads = threads_},
                [&](std::size_t begin, std::size_t end) { fitRange(&pass, begin, end); });
  } else {
    // Other dimensions report through the console hooks, so they run on this thread with ui set.
    pass.ui = &ui_;
    fitRange(&pass, 0, dataSet_->objects.size());
    if (pass.failed) return false;
  }
  // Reports are made after the pass in object order, so their order does not depend on the
  // threads.
  for (std::size_t k = 0; k < dataSet_->objects.size(); ++k) {
    ui_.yieldToInterface();
    if (pass.objectMissing[k]) {
      observer.missingData(FitObserver::Stage::kFitting, static_cast<int>(k) + 1);
    }
  }
  return true;
}

// Repeats normalizeObject's pairing, range scale, centring and size steps on local rows only, so a
// bad object is found before anything moves.
bool ProcrustesEngine::checkNormalizable() {
  std::vector<double> x;
  std::vector<double> y;
  const int d = dataSet_->dimension;
  std::vector<double> t(static_cast<std::size_t>(d));
  for (int k = 1; k <= dataSet_->objectCount(); ++k) {
    int rows = 0;
    double size = 0.0;
    const DataObject& object = *dataSet_->objectAt(k);
    bool ok = pairPoints(object, object, x, y, rows) && rows > 0;
    if (ok) {
      const std::size_t values = static_cast<std::size_t>(rows) * static_cast<std::size_t>(d);
      const double pre = rangeScale(x.data(), values);
      // The loop does nothing when no rescale is needed.
      for (std::size_t i = 0; pre != 1.0 && i < values; ++i) x[i] *= pre;
      centringTranslation(x.data(), rows, d, t.data());
      ok = centroidSize(x.data(), rows, d, t.data(), size);
    }
    if (!ok) {
      ui_.showError(printed("Object %d cannot be normalized: its landmarks have no extent.", k));
      return false;
    }
  }
  return true;
}

bool ProcrustesEngine::procrustes(bool generalized, FitObserver& observer) {
  const SuperimpositionOptions& options = superimpositionOptions(context_);
  // An object without size would stop the fit half-way; refuse before anything moves.
  if (!checkNormalizable()) return false;
  // A fit that fails half-way leaves the data, and what was recorded of them, as they were.
  const CoordinateSnapshot before(*dataSet_);
  // The records are copied along with the coordinates, so that a failed run can put both back.
  const std::vector<ObjectTransform> transformsBefore = transforms_;
  observer.fitStarted(generalized);

  ResidualStats stats;
  bool ok = computeResiduals(stats);
  if (ok) observer.residuals("Initial", stats, true);
  if (ok) ok = prescaleObjects(observer);
  if (ok) ok = normalizeReference();
  if (ok) {
    observer.step(FitObserver::Step::kNormalizing);
    for (std::size_t k = 0; ok && k < dataSet_->objects.size(); ++k) {
      ui_.yieldToInterface();
      ok = normalizeObject(*dataSet_->objects[k], transforms_[k]);
      if (!ok) {
        ui_.showError(printed("Object %d cannot be normalized: its landmarks have no extent.",
                              static_cast<int>(k) + 1));
      }
    }
  }
  double previous = 0.0;
  if (ok) ok = computeResiduals(stats);
  if (ok) {
    observer.residuals("Normalized", stats, true);
    // The first criterion measures the drop from the normalized configuration.
    previous = stats.sumD2;
    observer.step(FitObserver::Step::kFitting);
  }
  int iteration = 1;
  while (ok) {
    observer.iteration(iteration);
    ok = fitAllToReference(observer) && computeResiduals(stats);
    if (!ok) break;
    observer.residuals(generalized ? printed("iter%d", iteration) : "Superimposition", stats, true);
    // OPA makes exactly one pass onto the reference.
    if (!generalized) break;
    ++iteration;
    // The criterion is the drop in the summed squared residuals. Example: 0.52 falling to 0.50
    // gives 0.02, which is compared with glsCritical.
    const double criterion = previous - stats.sumD2;
    previous = stats.sumD2;
    const bool converged = criterion < options.glsCritical;
    observer.criterion(criterion);
    // The mean is rebuilt and normalized even on the converging pass, so the reference ends as the
    // mean of the final fit.
    ok = meanConfiguration() && normalizeReference();
    if (!ok || converged) break;
    // iteration has already been incremented, so at most maxIterations fits run. With a limit of 1
    // the loop stops after the first fit.
    if (iteration > options.maxIterations) {
      observer.iterationLimit(options.maxIterations);
      break;
    }
  }
  observer.fitEnded();
  if (ok) {
    observer.step(FitObserver::Step::kFinalScaling);
    ok = finalScaling(observer);
    if (options.finalOrientation == FinalOrientation::kPca) {
      observer.step(FitObserver::Step::kFinalOrientation);
      ok = pcaOrientation();
    }
    if (ok) ok = computeResiduals(stats);
    if (ok) observer.residuals("Final", stats, true);
    // Non-finite residuals count as a failed fit, so the data are put back.
    if (ok && !std::isfinite(stats.sumD2)) {
      ui_.showError("The fit gave coordinates that are not finite numbers.");
      ok = false;
    }
  }
  const bool built = buildMeans(generalized ? "Grand Mean" : "Reference", true);
  if (!ok) {
    // Coordinates and records return together to their state before the fit.
    before.restore(*dataSet_);
    transforms_ = transformsBefore;
    observer.dataRestored();
  }
  // Curve statistics are recomputed whether the fit succeeded or not.
  dataSet_->computeCurveStatistics();
  // A successful fit still returns false when the group means could not be built.
  return ok && built;
}

bool ProcrustesEngine::meanReference() {
  if (dataSet_ == nullptr) {
    ui_.showError("No data.");
    return false;
  }
  if (!meanConfiguration()) return false;
  // Any earlier means are replaced before the grand mean is appended after them.
  groupMeans();
  addReferenceToMeans("Grand Mean");
  return true;
}

void ProcrustesEngine::addReferenceToMeans(const std::string& label) {
  newMeansIfAbsent();
  DataObject* last = means_->addObject(context_, label, false);
  // Without a reference, the labelled object stays empty.
  if (last != nullptr && reference_ != nullptr) last->copyDataFrom(ui_, *reference_);
}

bool ProcrustesEngine::groupMeans() {
  // Cleared first, so ungrouped data end with no means. A failure part-way also leaves none.
  means_.reset();
  if (!isGrouped(*dataSet_)) return true;
  auto means = std::make_unique<DataSet>();
  means->setDimension(dataSet_->dimension);
  means->missingText = dataSet_->missingText;
  means->missingValue = dataSet_->missingValue;
  // Groups are counted from 1 here, while object group fields are 0-based.
  for (int g = 1; g <= groupCount(*dataSet_); ++g) {
    DataObject* mean =
        means->addObject(context_, groupLabel(*dataSet_, g - 1, kGroupLabelCapacity), false);
    if (mean == nullptr) return false;
    std::vector<const DataObject*> members;
    for (const auto& object : dataSet_->objects) {
      if (object->group == g - 1) members.push_back(object.get());
    }
    // Point counts come from the first object of the whole set, not from the group.
    if (!addMeans(ui_, *mean, members, *dataSet_->objects.front())) return false;
  }
  means_ = std::move(means);
  return true;
}

void ProcrustesEngine::newMeansIfAbsent() {
  // Existing means are kept, and the reference is appended after them.
  if (means_) return;
  means_ = std::make_unique<DataSet>();
  means_->setDimension(dataSet_->dimension);
  means_->missingText = dataSet_->missingText;
  means_->missingValue = dataSet_->missingValue;
}

bool ProcrustesEngine::buildMeans(const std::string& finalLabel, bool scaleGroupMeans) {
  const bool built = groupMeans();
  // Group means are scaled only when they were built and scaling is asked for. The reference is
  // appended either way; when the group means failed it becomes the only mean.
  if (built && means_ && scaleGroupMeans) scaleMeans();
  addReferenceToMeans(finalLabel);
  return built;
}

}  // namespace talvex
