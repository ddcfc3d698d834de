#pragma once

#include <memory>
#include <string>
#include <vector>

#include "analysis/superimposition/procrustes_engine.h"
#include "analysis/superimposition/superimposition_request.h"
#include "core/analysis_base.h"

namespace talvex {

struct Context;
class DataObject;
class DataSet;
class ProgressLine;
class TokenArray;
class UiHooks;
struct CommandLine;

// The superimposition command: it parses a command line into a request, runs it on the
// Procrustes engine and prints and records what the engine reports (the printed lines also go
// to the data set's program comments, the headings only there). The engine keeps the results
// between commands.
//
// An analysis that needs a fit without a word on the console uses ProcrustesEngine itself.
class mSuperimpositionClass : public mAnalysisClass, private FitObserver {
 public:
  static constexpr AnalysisKind kKind = AnalysisKind::kSuperimposition;
  std::optional<AnalysisKind> kind() const override { return kKind; }

  // `dataSet` may be null (runs then fail with "No data."). Settings are read from the context
  // at the moment of use.
  mSuperimpositionClass(Context& context, DataSet* dataSet);
  ~mSuperimpositionClass() override;

  void command(Context& context, CommandLine& line) override;
  // The data stay superimposed: each object keeps the factor it was scaled by (see sizeFactor).
  void beforeResultsCleared() override;
  // The command with its result: false when the request failed.
  bool run(TokenArray& tokens);
  bool run(const SuperimpositionRequest& request);

  // The stages of a run with their report, as the command runs them.
  bool prepareReference() { return engine_.prepareReference(*this); }
  bool prescaleObjects() { return engine_.prescaleObjects(*this); }
  bool finalScaling() { return engine_.finalScaling(*this); }
  bool pcaOrientation() { return engine_.pcaOrientation(); }
  bool restore(RestoreKind kind) { return engine_.restore(kind, *this); }

  DataSet* dataSet() const { return engine_.dataSet(); }
  const DataObject* reference() const { return engine_.reference(); }
  const DataSet* means() const { return engine_.means(); }
  const std::vector<ObjectTransform>& transforms() const { return engine_.transforms(); }
  const ObjectTransform& referenceTransform() const { return engine_.referenceTransform(); }
  const ResidualStats& residuals() const { return engine_.residuals(); }

  // Threads for the per-object work: 0 takes every core of the machine. Results are the same
  // for every value.
  void setThreads(int threads) { engine_.setThreads(threads); }

 private:
  // Printed and added to the data set's program comments.
  void say(const std::string& text);
  // Only added to the program comments.
  void note(const std::string& text);
  void reportResiduals(const ResidualStats& stats, const std::string& label, bool record);

  bool fitByGroups(const SuperimpositionRequest& request);
  bool normalizeLSReference();
  bool sumOfSquaresRun(const std::string& what);
  bool saveResults(const std::string& path, bool means, bool prescales, bool scales);

  // What the engine reports.
  void dataRefused(const LandmarkFault& fault) override;
  void randomReference(int object, std::uint32_t seed) override;
  void fitStarted(bool generalized) override;
  void bookstein(int b1, int b2) override;
  void restoreStarted(RestoreKind kind) override;
  void restoring(RestoreKind kind) override;
  void step(Step step) override;
  void residuals(const std::string& label, const ResidualStats& stats, bool record) override;
  void missingData(Stage stage, int object) override;
  void prescaling(PrescalingKind kind) override;
  void noMeasurements() override;
  void noPrescaleMeasurement(int object) override;
  void iteration(int iteration) override;
  void criterion(double value) override;
  void iterationLimit(int limit) override;
  void fitEnded() override;
  void dataRestored() override;
  void slidingStarted(int landmarks, int semilandmarks, int sliding,
                      SemilandmarkSliding criterion) override;
  void slidingCriterion(int iteration, double value) override;
  void slidingLimit(int limit) override;
  void projected() override;

  Context& context_;
  UiHooks& ui_;
  ProcrustesEngine engine_;
  std::unique_ptr<ProgressLine> progress_;
};

}  // namespace talvex
