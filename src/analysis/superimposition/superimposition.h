#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "analysis/superimposition/object_transform.h"
#include "analysis/superimposition/superimposition_options.h"
#include "core/analysis_base.h"

namespace talvex {

struct Context;
class DataObject;
class DataSet;
class TokenArray;
class UiHooks;
struct CommandLine;

// Residual statistics of the objects against the reference: point pairs where both points
// have coordinates, the sum of their distances and the sum of squared distances (the
// least-squares criterion).
struct ResidualStats {
  std::int32_t n = 0;
  double sumD = 0.0;
  double sumD2 = 0.0;
};

enum class RestoreKind { kPrescale = 1, kScale = 2, kTranslation = 3, kRotation = 4, kStrict = 5 };

// The superimposition analysis of one data set. It transforms the objects in place, keeps the
// accumulated transformation of each object, the reference and the results data set (group
// means and the final reference) between commands.
//
// Other analyses use it directly: construct it on any data set (not only the loaded one) and
// call fitProcrustes, or hand run() a command line as the user would type it.
class mSuperimpositionClass : public mAnalysisClass {
 public:
  // `dataSet` may be null (runs then fail with "No data."). Settings are read from the context
  // at the moment of use.
  mSuperimpositionClass(Context& context, DataSet* dataSet);
  ~mSuperimpositionClass() override;

  void command(Context& context, CommandLine& line) override;
  // The data stay superimposed: each object keeps the factor it was scaled by (see sizeFactor).
  void beforeResultsCleared() override;
  // The command with its result: false when the request failed.
  bool run(TokenArray& tokens);

  // One OPA (generalized false) or GPA run with the current settings, the reference prepared
  // from object `initialRefI` first; the command's checks of dimensions and point counts are
  // the caller's.
  bool fitProcrustes(bool generalized);

  bool doBookstein(int pointCount, int b1, int b2);
  bool normalizeLSReference();
  bool restore(RestoreKind kind);
  bool saveMeans(const std::string& path);
  bool saveScales(const std::string& path, bool prescale);
  bool fitByGroups(TokenArray& tokens);

  // The stages of a run, public for the analyses that build on them.
  bool prepareReference();
  bool computeResiduals(ResidualStats& stats);
  void reportResiduals(const ResidualStats& stats, const std::string& label, bool record);
  bool meanConfiguration();
  bool prescaleObjects();
  bool finalScaling();
  bool pcaOrientation();
  bool scaleMeans();

  DataSet* dataSet() const { return dataSet_; }
  const DataObject* reference() const { return reference_.get(); }
  const DataSet* means() const { return means_.get(); }
  const std::vector<ObjectTransform>& transforms() const { return transforms_; }
  const ObjectTransform& referenceTransform() const { return referenceTransform_; }
  const ResidualStats& residuals() const { return residuals_; }

  // Threads for the per-object work: 0 takes every core of the machine. Results are the same
  // for every value.
  void setThreads(int threads) { threads_ = threads; }

 private:
  struct Scan;

  // Printed and added to the data set's program comments.
  void say(const std::string& text);
  // Only added to the program comments.
  void note(const std::string& text);

  bool checkData(int& pointCount);
  bool checkNormalizable();
  bool procrustesRun(bool generalized);
  bool ensureReference();
  bool normalizeObject(DataObject& object, ObjectTransform& record);
  bool normalizeReference();
  bool fitAllToReference();
  bool fitAllGeneral(std::vector<unsigned char>& objectMissing, int referenceMissing);
  bool saveResults(const std::string& path, bool means, bool prescales, bool scales);
  bool buildMeans(const std::string& finalLabel, bool scaleGroupMeans);
  bool groupMeans();
  bool restoreScale(bool prescale);
  bool restoreTranslation();
  bool restoreRotation();
  bool applyStrictFit();
  bool sumOfSquaresRun(const std::string& what);
  bool restoreRun(RestoreKind kind, const char* label);
  bool rotateObject(DataObject& object, ObjectTransform& record, const Matrix& r);
  double guardedReciprocal(double value) const;
  bool prescaleByLambda();
  bool prescaleByMeasurement();
  bool newMeansIfAbsent();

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
