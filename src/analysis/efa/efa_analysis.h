#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analysis/efa/efa_coefficient_file.h"
#include "analysis/efa/efa_computation.h"
#include "core/analysis_base.h"

namespace talvex {

class DataObject;
class DataSet;
struct CommandLine;
struct EfaSettings;

// Elliptic Fourier analysis of each object's outline (its first primary curve): coefficients,
// their standardization, group and grand means, and outlines reconstructed from them.
class mEFAClass : public mAnalysisClass {
 public:
  static constexpr AnalysisKind kKind = AnalysisKind::kEfa;
  std::optional<AnalysisKind> kind() const override { return kKind; }

  // Made from the data loaded at this moment; the record arrays are sized from its object
  // count, group count and the number of harmonics set now.
  mEFAClass(Context& context, const EfaSettings& settings);

  void command(Context& context, CommandLine& line) override;

  // The whole analysis: coefficients, means, inverse objects, inverse means.
  void run(Context& context);
  void saveCoefficients(Context& context, const std::string& fileName);
  void saveObjects(Context& context, const std::string& fileName);
  void saveMeans(Context& context, const std::string& fileName);

  // The results, for the save requests and for tests.
  const DataSet* data = nullptr;
  std::unique_ptr<DataSet> inverseObjects;
  std::unique_ptr<DataSet> inverseMeans;
  std::optional<std::vector<EfaRecord>> objectRecords;
  std::vector<EfaRecord> meanRecords;
  // True once every object's coefficients of the last run were computed.
  bool coefficientsComputed = false;

  // The coefficients of the analysed objects as a table (empty without a finished run).
  EfaCoefficientTable coefficientTable() const;

 private:
  bool computeCoefficients(Context& context);
  bool computeMeans(Context& context);
  bool makeInverseObjects(Context& context);
  bool makeInverseMeans(Context& context);
  // Appends a rebuilt outline to `target` as its curve, printing its progress line and the
  // error of each harmonic when they were measured.
  void addRebuilt(Context& context, int number, DataObject& target, RebuiltOutline& outline);
  bool atOrigin() const;

  const EfaSettings& settings_;
  // Objects whose outline was analysed (not skipped), and how each standardized one was moved.
  std::vector<bool> analysed_;
  std::vector<EfaFrame> frames_;
  EfaAngleTable angles_;
};

// The analysis of the last "efa" when its coefficients were computed, else null.
const mEFAClass* efaResults(Context& context);

// The analysis object of a new "efa" command; null when its records cannot be made.
std::unique_ptr<mAnalysisClass> createEfaAnalysis(Context& context, const EfaSettings& settings);

// The outlines rebuilt from the mean coefficients (one per group, then all) by the last run, or
// null while there are none.
const DataSet* efaMeanOutlines(Context& context);

}  // namespace talvex
