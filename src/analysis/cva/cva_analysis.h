#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analysis/cva/cva_computation.h"
#include "core/analysis_base.h"

namespace talvex {

// A finished canonical variate analysis, with what its tables, files and figure need.
struct CvaResults {
  int dimension = 2;
  int points = 0;
  std::vector<std::string> objectLabels;  // as shown and saved ("Object 3" when unlabelled)
  std::vector<std::string> groupLabels;   // as shown and saved ("Group 2" when unlabelled)
  int carrying = 0;                       // principal components that carry variance
  CvaInput input;                         // the objects' scores on the components used
  CvaFit fit;
  std::vector<double> priors;
  bool proportionalPriors = false;
  CvaClassification classification;
  std::vector<double> procrustes;  // per pair (pairIndex)
  std::vector<double> pMahalanobis;
  std::vector<double> pProcrustes;
  int permutations = 0;
  // Two groups: the discriminant function on the coordinates (landmark by landmark), each
  // object's discriminant score with all objects and cross-validated, and Hotelling's test.
  std::vector<double> discriminant;
  std::vector<double> discriminantScores;
  std::vector<double> cvDiscriminantScores;
  HotellingTest hotelling;
  // The report as printed.
  std::vector<std::string> report;

  int objects() const { return input.objects; }
  int groups() const { return input.groups; }
};

// Canonical variates and discriminant analysis of the groups: every object with the same
// complete landmarks, at least two groups of at least two objects.
class mCvaClass : public mAnalysisClass {
 public:
  static constexpr AnalysisKind kKind = AnalysisKind::kCva;
  std::optional<AnalysisKind> kind() const override { return kKind; }

  void command(Context& context, CommandLine& line) override;

  const CvaResults* results() const { return results_ ? &*results_ : nullptr; }
  // Threads of the permutations (0: as the machine allows); the P-values do not depend on it.
  void setThreads(int threads) { threads_ = threads; }

 private:
  void run(Context& context);
  bool saveScores(Context& context, const std::string& fileName) const;
  bool saveClassification(Context& context, const std::string& fileName) const;
  bool saveDistances(Context& context, const std::string& fileName) const;

  std::optional<CvaResults> results_;
  int threads_ = 0;
};

// The results of the last "cva", or null.
const CvaResults* cvaResults(Context& context);

// The module's registry operations.
std::unique_ptr<mAnalysisClass> createCva(Context& context);
void listCvaOptions(Context& context, CommandLine& line);
void setCvaOptions(Context& context, CommandLine& line);

}  // namespace talvex
