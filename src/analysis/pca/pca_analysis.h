#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analysis/pca/pca_computation.h"
#include "core/analysis_base.h"

namespace talvex {

class DataSet;
class UiHooks;

// A finished principal component analysis of the landmark coordinates, with what it needs of
// the data it was made from (the objects added later by "pca shape ... add" are not part of it).
struct PcaResults {
  PcaResult pca;
  int dimension = 2;
  int points = 0;
  // Of the points, those that are semilandmarks (the last ones).
  int semilandmarks = 0;
  std::vector<std::string> objectLabels;
  // The landmark labels of the first object, given to the shapes made from the results.
  std::vector<std::string> pointLabels;
  // Each object's group (0-based) when the data were grouped, else 0.
  std::vector<int> objectGroups;
  bool grouped = false;
  std::vector<std::string> groupLabels;
  // Components of the EFA coefficients ("pca efa") rather than of landmarks: there are no
  // shapes to draw from them.
  bool fromEfa = false;

  int components() const { return pca.components(); }
  // The configuration (points x dimension values) at the given component weights.
  std::vector<double> configurationAt(const std::vector<double>& weights) const {
    return pca.pointAt(weights);
  }
  // Component j's standard deviation (1-based j within components()).
  double standardDeviation(int j) const;
};

// The principal components of the landmark coordinates of the loaded data: every object must
// have the same number of landmarks, all present.
class mPcaClass : public mAnalysisClass {
 public:
  static constexpr AnalysisKind kKind = AnalysisKind::kPca;
  std::optional<AnalysisKind> kind() const override { return kKind; }

  void command(Context& context, CommandLine& line) override;

  const PcaResults* results() const { return results_ ? &*results_ : nullptr; }
  // The table of the last run, as printed (empty without results).
  std::vector<std::string> tableLines(const Context& context) const;

 private:
  void run(Context& context, bool efa);
  void saveScores(Context& context, const std::string& fileName);
  void shape(Context& context, const std::vector<std::string>& requests,
             const std::string* fileName, bool add);
  void showShape(Context& context) const;
  bool saveShape(Context& context, const std::string& fileName) const;
  bool addShape(Context& context);

  // The configuration of the last "pca shape" and its label ("PC1=0.5 PC2=-0.25"): kept with
  // the results, outside the data, until "pca save shape" or "pca shape ... add" uses it.
  struct Shape {
    std::string label;
    std::vector<double> configuration;
  };

  std::optional<PcaResults> results_;
  std::optional<Shape> shape_;
};

// The data as an n x (points * dimension) matrix of landmark coordinates (then semilandmarks,
// when the data set gives its curves as such; `semilandmarks` counts them and `labels` names
// every point); false, having said why, when the objects cannot enter a principal component
// analysis.
bool landmarkMatrix(UiHooks& ui, const DataSet& dataSet, std::vector<double>& matrix, int& points,
                    int* semilandmarks = nullptr, std::vector<std::string>* labels = nullptr);

// The results of the last "pca", or null.
const PcaResults* pcaResults(Context& context);

// The module's registry operations.
std::unique_ptr<mAnalysisClass> createPca(Context& context);
void listPcaOptions(Context& context, CommandLine& line);
void setPcaOptions(Context& context, CommandLine& line);

}  // namespace talvex
