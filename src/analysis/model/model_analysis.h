#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analysis/model/model_fit.h"
#include "core/analysis_base.h"

namespace talvex {

class DataSet;
class UiHooks;

// A fitted linear model of shape with its Procrustes ANOVA table.
struct ModelResults {
  std::string formula;  // "log(CSize) + species + log(CSize):species"
  ModelDesign design;
  ModelFit fit;
  int landmarks = 0;
  std::string pointsUsed;  // "16 landmarks and 80 semilandmarks"; empty for landmarks only
  int dimension = 0;
  bool superimposed = false;
  // The permutations behind P and Z (0: none were run) and the seed they came from.
  int permutations = 0;
  std::uint32_t seed = 0;
  // Per term; not numbers without permutations.
  std::vector<double> p;
  std::vector<double> z;
  std::vector<std::string> objectLabels;
  std::vector<std::string> pointLabels;  // the first object's, for the shapes saved
  // "model repeatability": the repeatability of the one factor and the mean number of
  // replicates n0 it was computed with.
  std::optional<double> repeatability;
  double replicates = 0.0;
};

// The repeatability of a one-factor model of replicates within individuals:
// (MS_among - MS_within) / (MS_among + (n0 - 1) MS_within), n0 = (N - sum n_i^2 / N) / (a - 1).
// `n0` receives the mean number of replicates.
double repeatability(const ModelFit& fit, const ModelVariable& individuals, double& n0);

// "model pairwise": the levels compared and, per pair, each statistic with its Z and P.
struct PairwiseResults {
  std::string variable;
  std::string slopeTerm;  // empty: least-squares means
  std::string nullModel;
  int permutations = 0;
  std::uint32_t seed = 0;
  std::vector<std::string> levels;
  struct Pair {
    int first = 0;
    int second = 0;
    std::array<double, 3> d{};      // distance: value, Z, P
    std::array<double, 3> angle{};  // slopes: degrees, Z, P
    std::array<double, 3> dl{};     // slopes: difference of lengths, Z, P
  };
  std::vector<Pair> pairs;
};

// Linear models of the landmark coordinates on user variables: "model shape ~ TERMS" fits the
// model and prints its ANOVA table with P-values and effect sizes from residual randomization.
class mModelClass : public mAnalysisClass {
 public:
  static constexpr AnalysisKind kKind = AnalysisKind::kModel;
  std::optional<AnalysisKind> kind() const override { return kKind; }

  void command(Context& context, CommandLine& line) override;

  const ModelResults* results() const { return results_ ? &*results_ : nullptr; }
  // The table of the last fit, as printed (empty without results).
  std::vector<std::string> tableLines(const Context& context) const;
  // The pair-wise table of the last "model pairwise", as printed (empty without one).
  std::vector<std::string> pairwiseLines(const Context& context) const;

 private:
  void fit(Context& context, const std::string& formulaText);
  void saveTable(Context& context, const std::string& fileName) const;
  void pairwise(Context& context, const std::string& variable, const std::string& slopeTerm);
  void savePairwise(Context& context, const std::string& fileName) const;
  void saveShapes(Context& context, const std::string& fileName, bool residuals) const;

  std::optional<ModelResults> results_;
  std::optional<PairwiseResults> pairwise_;
};

// The text after '~' of a "model shape ~ TERMS" line as typed, with the words that set the
// command's precision or verbosity taken out (the shell has applied them).
std::string modelTermsText(const std::string& line);

// Builds the design of the formula over the data set's objects: each variable found by name
// (letter case as "group by" finds it), text, character and integer variables as factors,
// DBL variables as covariates unless inside factor(). False, having said why (the objects
// without a value listed), when the data cannot enter the model.
bool buildModelDesign(UiHooks& ui, const DataSet& dataSet, const std::string& formulaText,
                      ModelDesign& design, std::string& formula);

std::unique_ptr<mAnalysisClass> createModel(Context& context);
void listModelOptions(Context& context, CommandLine& line);
void setModelOptions(Context& context, CommandLine& line);

}  // namespace talvex
