#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "analysis/superimposition/object_transform.h"
#include "analysis/superimposition/superimposition_options.h"

namespace talvex {

struct Context;
class DataObject;
class DataSet;
class UiHooks;
struct LandmarkFault;

// Residual statistics of the objects against the reference: point pairs where both points
// have coordinates, the sum of their distances and the sum of squared distances (the
// least-squares criterion).
struct ResidualStats {
  std::int32_t n = 0;
  double sumD = 0.0;
  double sumD2 = 0.0;
};

enum class RestoreKind { kPrescale = 1, kScale = 2, kTranslation = 3, kRotation = 4, kStrict = 5 };

// What a superimposition does: an ordinary (one pass onto the reference) or generalized
// (iterated onto the mean) Procrustes fit, or a two-point registration on landmarks b1 and b2
// (1-based).
struct FitRequest {
  enum class Method { kOpa, kGpa, kBookstein };
  Method method = Method::kGpa;
  int b1 = 0;
  int b2 = 0;
  // The primary curves' points join a generalized fit as sliding semilandmarks (the
  // superimposition command takes this from its settings; other analyses leave it off).
  SemilandmarkSliding sliding = SemilandmarkSliding::kOff;
};

// What the engine tells while it works, for a report to print and record; every call has a
// default that does nothing, so a caller that wants only the result (the missing-landmark
// estimates) passes a plain FitObserver.
class FitObserver {
 public:
  // The stages that speak of missing data; 0 stands for the reference in missingData.
  enum class Stage { kPrescaling, kFitting, kFinalScaling };
  // Fixed steps of the runs.
  enum class Step {
    kNormalizing,
    kFitting,
    kFinalScaling,
    kFinalOrientation,
    kStrictFitting,
    kResidualsToCurrent,
    kAfterResidualsToCurrent,
    kComputingMean,
    kResidualsToMean,
    kComputingNewMean,
    kResidualsToNewMean,
    kAligning,
    kAligned,
    kRecomputingGroupMeans,
    kFinalResiduals,
  };

  virtual ~FitObserver() = default;
  // The checks refused the data; the error itself has been shown.
  virtual void dataRefused(const LandmarkFault& /*fault*/) {}
  virtual void randomReference(int /*object*/, std::uint32_t /*seed*/) {}
  // A fit passed its checks and is about to move the objects.
  virtual void fitStarted(bool /*generalized*/) {}
  virtual void bookstein(int /*b1*/, int /*b2*/) {}
  virtual void restoreStarted(RestoreKind /*kind*/) {}
  virtual void restoring(RestoreKind /*kind*/) {}
  virtual void step(Step /*step*/) {}
  virtual void residuals(const std::string& /*label*/, const ResidualStats& /*stats*/,
                         bool /*record*/) {}
  virtual void missingData(Stage /*stage*/, int /*object*/) {}
  virtual void prescaling(PrescalingKind /*kind*/) {}
  virtual void noMeasurements() {}
  virtual void noPrescaleMeasurement(int /*object*/) {}
  virtual void iteration(int /*iteration*/) {}
  virtual void criterion(double /*value*/) {}
  virtual void iterationLimit(int /*limit*/) {}
  virtual void fitEnded() {}
  // A fit with sliding semilandmarks: what slides, then the criterion before the first slide
  // (iteration 0) and after each iteration.
  virtual void slidingStarted(int /*landmarks*/, int /*semilandmarks*/, int /*sliding*/,
                              SemilandmarkSliding /*criterion*/) {}
  virtual void slidingCriterion(int /*iteration*/, double /*value*/) {}
  virtual void slidingLimit(int /*limit*/) {}
  // The fitted coordinates were projected into the tangent space at the mean.
  virtual void projected() {}
  // A fit failed half-way and the data were put back as they were.
  virtual void dataRestored() {}
};

// Procrustes superimposition of one data set, without a console: OPA, GPA, Bookstein
// registration, scaling, orientation and the restore requests as operations on the objects
// and on each object's transform record. It keeps the reference, the records and the means
// (group means and the final reference) between operations. Failures are reported through
// showError; everything else it has to say goes to the FitObserver of the operation.
//
// Other analyses start it on any data set (not only the loaded one), for example
//   ProcrustesEngine engine(context, &set);
//   FitObserver quiet;
//   engine.superimpose({FitRequest::Method::kGpa}, quiet);
// and read reference() and transforms() afterwards.
class ProcrustesEngine {
 public:
  // `dataSet` may be null (operations then fail with "No data."). Settings are read from the
  // context at the moment of use.
  ProcrustesEngine(Context& context, DataSet* dataSet);
  ~ProcrustesEngine();

  // Checks the data, prepares the reference from the settings, runs the request and, when the
  // settings ask for it, strict fitting.
  bool superimpose(const FitRequest& request, FitObserver& observer);
  // One OPA or GPA run with the current settings on a prepared reference; checks of
  // dimensions and point counts are the caller's.
  bool procrustes(bool generalized, FitObserver& observer);
  bool bookstein(int pointCount, int b1, int b2, FitObserver& observer);
  // The generalized fit with the primary curves' points as sliding semilandmarks (see
  // sliding_fit.h); the slid points are written back to the curves.
  bool slidingFit(SemilandmarkSliding criterion, FitObserver& observer);
  // Projects every object's landmarks into the tangent space at their mean (after a fit).
  bool projectLandmarks(FitObserver& observer);
  // Recentres and rescales the reference to unit centroid size and every object with it.
  bool normalizeToReference(FitObserver& observer);
  bool restore(RestoreKind kind, FitObserver& observer);
  // The mean of the objects becomes the reference, the group means and it the means.
  bool meanReference();

  // The stages of a run.
  bool checkData(int& pointCount, FitObserver& observer);
  bool prepareReference(FitObserver& observer);
  bool computeResiduals(ResidualStats& stats);
  bool meanConfiguration();
  bool prescaleObjects(FitObserver& observer);
  bool finalScaling(FitObserver& observer);
  bool pcaOrientation();
  bool groupMeans();
  bool scaleMeans();
  // An empty reference when there is none yet.
  void ensureReference();
  // Means followed by the current reference under `label`.
  bool buildMeans(const std::string& label, bool scaleGroupMeans);

  // The means, the prescale and the scale factors as one data set, ready to be saved; false
  // (reported) when what is asked for does not exist.
  bool resultsForSaving(DataSet& out, bool means, bool prescales, bool scales);

  DataSet* dataSet() const { return dataSet_; }
  const DataObject* reference() const { return reference_.get(); }
  const DataSet* means() const { return means_.get(); }
  const std::vector<ObjectTransform>& transforms() const { return transforms_; }
  const ObjectTransform& referenceTransform() const { return referenceTransform_; }
  const ResidualStats& residuals() const { return residuals_; }
  // Replaces the record of object k (0-based) by the composition of it and `later`.
  void appendTransform(std::size_t k, const ObjectTransform& later);

  // Threads for the per-object work: 0 takes every core of the machine. Results are the same
  // for every value.
  void setThreads(int threads) { threads_ = threads; }
  int threads() const { return threads_; }

 private:
  bool checkNormalizable();
  bool normalizeObject(DataObject& object, ObjectTransform& record);
  bool normalizeReference();
  bool fitAllToReference(FitObserver& observer);
  bool recomputeBefore(FitObserver& observer);
  bool recomputeAfter(FitObserver& observer);
  bool restoreScale(bool prescale);
  bool restoreTranslation();
  bool restoreRotation();
  bool applyStrictFit();
  bool rotateObject(DataObject& object, ObjectTransform& record, const Matrix& r);
  double guardedReciprocal(double value) const;
  bool prescaleByLambda(FitObserver& observer);
  bool prescaleByMeasurement(FitObserver& observer);
  void newMeansIfAbsent();
  void addReferenceToMeans(const std::string& label);

  Context& context_;
  UiHooks& ui_;
  DataSet* dataSet_ = nullptr;
  std::unique_ptr<DataSet> means_;
  std::unique_ptr<DataObject> reference_;
  std::vector<ObjectTransform> transforms_;
  ResidualStats residuals_;
  ObjectTransform referenceTransform_;
  int threads_ = 0;
  // The object whose copy started the last run (strict fitting returns it to its own frame).
  int referenceObject_ = 0;
};

}  // namespace talvex
