#include "analysis/analysis_registry.h"

#include <array>
#include <memory>

#include "analysis/efa/efa_module.h"
#include "analysis/pca/pca_analysis.h"
#include "analysis/pmissing/pmissing_analysis.h"
#include "analysis/pmissing/pmissing_settings.h"
#include "analysis/ptest/ptest_analysis.h"
#include "analysis/superimposition/superimposition_module.h"
#include "analysis/superimposition/superimposition_options.h"

namespace talvex {
namespace {

constexpr std::array<std::string_view, 2> kSuperimpositionWords = {"superimposition", "super"};
constexpr std::array<std::string_view, 1> kEfaWords = {"efa"};
constexpr std::array<std::string_view, 1> kPtestWords = {"ptest"};
constexpr std::array<std::string_view, 2> kPmissingWords = {"pmissing", "pmiss"};
constexpr std::array<std::string_view, 1> kPcaWords = {"pca"};

// One row per module, in AnalysisKind order. A module joins the program by filling its row
// (create, listOptions, setOptions) from its own folder under analysis/; the shell does the
// rest: the module words dispatch to its slot, "set" and "list" with its name reach its
// settings, "save" with its name reaches its results.
constexpr std::array<AnalysisEntry, kAnalysisCount> kModules = {{
    {AnalysisKind::kSuperimposition, kSuperimpositionWords, "Superimposition problem.",
     "No superimposition data.", createSuperimposition, listSuperimpositionCommand,
     setSuperimpositionCommand},
    {AnalysisKind::kEfa, kEfaWords, "EFA problem.", "No EFA data.", createEfaModule,
     listEfaModuleOptions, setEfaModuleOption},
    {AnalysisKind::kPtest, kPtestWords, "pTest problem.", "No pTest data.", createPtest,
     listPtestOptions, setPtestOptions},
    {AnalysisKind::kPmissing, kPmissingWords, "pMissing problem.", "No pMissing data.",
     createPMissing, listPMissingCommand, setPMissingCommand},
    {AnalysisKind::kPca, kPcaWords, "PCA problem.", "No PCA data.", createPca, listPcaOptions,
     setPcaOptions},
}};

constexpr bool rowsInKindOrder() {
  for (std::size_t i = 0; i < kModules.size(); ++i) {
    if (static_cast<std::size_t>(kModules[i].kind) != i) return false;
  }
  return true;
}
static_assert(rowsInKindOrder(), "the module rows must stay in AnalysisKind order");

}  // namespace

std::span<const AnalysisEntry> analysisEntries() {
  return kModules;
}

const AnalysisEntry& analysisEntry(AnalysisKind kind) {
  return kModules[static_cast<std::size_t>(kind)];
}

const AnalysisEntry* analysisNamed(std::string_view word) {
  for (const AnalysisEntry& entry : kModules) {
    for (std::string_view name : entry.words) {
      if (name == word) return &entry;
    }
  }
  return nullptr;
}

}  // namespace talvex
