#pragma once

#include <memory>
#include <string>
#include <vector>

#include "analysis/superimposition/procrustes_engine.h"
#include "core/analysis_base.h"
#include "core/command_line.h"
#include "data/data_set.h"
#include "numeric/matrix.h"

namespace talvex {

struct Context;
struct PMissingOptions;
class UiHooks;

// Estimation of missing landmarks from the other objects (mean, thin-plate spline, regression
// or the object's own mirror image), each estimate made in the frame of a superimposition of
// the objects used and carried back into the object's own frame, iterated until the estimates
// stop moving. The test hides known landmarks one at a time to measure how well the settings
// recover them.
class mPMissingClass : public mAnalysisClass {
 public:
  static constexpr AnalysisKind kKind = AnalysisKind::kPmissing;
  std::optional<AnalysisKind> kind() const override { return kKind; }

  explicit mPMissingClass(Context& context);
  // The reflection map goes with the object (its point numbers belong to the data it was
  // made for).
  ~mPMissingClass() override;
  mPMissingClass(const mPMissingClass&) = delete;
  mPMissingClass& operator=(const mPMissingClass&) = delete;

  void command(Context& context, CommandLine& line) override;
  // The command handler proper: the result of the last operation run.
  bool handle(TokenArray& tokens);

  bool impute();
  // testLimit -1 tests every landmark, a positive number only that landmark of the first
  // object, 0 nothing.
  bool testImputation(int testLimit);
  // "convergence" the convergence report, anything else the test report.
  bool report(const std::string& kind);

  virtual void initGraphics();
  virtual void graphics();

  // The outcome of the last imputation and test, for the reports (1-based like the listings).
  const Matrix* convergence() const { return convergence_.get(); }
  int iterationsDone() const { return iterationsDone_; }
  bool converged() const { return converged_; }
  const IntMatrix* missingFlags() const { return missingFlags_.get(); }
  // Matrix 0 is the final error matrix; matrix i the errors after iteration i.
  const std::vector<Matrix>& testErrors() const { return testErrors_; }
  const IntMatrix* testIterations() const { return testIterations_.get(); }

 private:
  bool prepare();
  bool iteration();
  // The estimates of object k (1-based) for this iteration, into the working copy.
  bool estimateObject(int k);
  bool loadReflectionList(int k);
  bool loadGroupList(int k);
  bool superimpose(int k);
  bool meanObjectFromReference();
  bool splineRefinement(int k);
  bool regressionRefinement(int k);
  void carryBack(int k);
  void commit();
  void reportUnestimated();
  bool updateTestMatrices(int i);
  void summarizeTest();
  void convergenceReport();
  bool initiallyMissing(int k, int j) const { return (*missingFlags_)(k, j) == 1; }

  Context& context_;
  UiHooks& ui_;
  PMissingOptions& options_;

  std::unique_ptr<IntMatrix> missingFlags_;
  std::unique_ptr<Matrix> convergence_;
  int iterationsDone_ = 0;
  double criterion_ = 0.0;
  int objectCount_ = 0;
  int pointCount_ = 0;
  int dimension_ = 0;
  std::vector<Matrix> testErrors_;
  int testIterationCount_ = 0;  // the iterations allowed when the test ran
  std::unique_ptr<IntMatrix> testIterations_;
  bool testing_ = false;
  int testObject_ = 0;
  int testPoint_ = 0;
  std::vector<double> testSaved_;
  bool converged_ = false;
  DataSet* dataSet_ = nullptr;
  std::unique_ptr<DataSet> workingCopy_;
  DataSet groupList_;
  std::unique_ptr<DataObject> meanObject_;
  int target_ = 0;  // 0-based index of the target's copy in groupList_
  std::unique_ptr<ProcrustesEngine> superimposition_;
  int testLimit_ = -1;
};

std::unique_ptr<mAnalysisClass> createPMissing(Context& context);

}  // namespace talvex
