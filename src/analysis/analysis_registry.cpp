#include "analysis/analysis_registry.h"

#include "analysis/ptest/ptest_analysis.h"

namespace talvex {
namespace {

constexpr AnalysisEntry kPtestEntry{AnalysisKind::kPtest, "pTest problem.", "No pTest data.",
                                    createPtest,          listPtestOptions, setPtestOptions};

}  // namespace

// Each analysis module adds its entry here when it joins the program.
const AnalysisEntry* analysisEntry(AnalysisKind kind) {
  if (kind == AnalysisKind::kPtest) return &kPtestEntry;
  return nullptr;
}

}  // namespace talvex
