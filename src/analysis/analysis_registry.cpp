/*
 * Holds the program's analysis modules as one compile-time table and answers the shell's questions
 * about it. analysisEntry reaches a row by indexing with its kind, which works only because the
 * static_assert below keeps each row at the index its kind converts to; analysisNamed scans every
 * row's words instead. withModuleLines splices each module's line into one of the shell's fixed
 * item listings. Nothing here changes at run time, so every caller sees the same rows in the same
 * order.
 */
#include "analysis/analysis_registry.h"

#include <algorithm>
#include <array>
#include <memory>

#include "analysis/cva/cva_analysis.h"
#include "analysis/efa/efa_module.h"
#include "analysis/model/model_analysis.h"
#include "analysis/pca/pca_analysis.h"
#include "analysis/pmissing/pmissing_analysis.h"
#include "analysis/pmissing/pmissing_settings.h"
#include "analysis/ptest/ptest_analysis.h"
#include "analysis/superimposition/superimposition_module.h"
#include "analysis/superimposition/superimposition_options.h"

namespace talvex {
namespace {

// Each row's words span points into one of these arrays, and as namespace-scope constants they
// outlive every use of the table; the first word of each is the name set and list answer to.
constexpr std::array<std::string_view, 2> kSuperimpositionWords = {"superimposition", "super"};
constexpr std::array<std::string_view, 1> kEfaWords = {"efa"};
constexpr std::array<std::string_view, 1> kPtestWords = {"ptest"};
constexpr std::array<std::string_view, 2> kPmissingWords = {"pmissing", "pmiss"};
constexpr std::array<std::string_view, 1> kPcaWords = {"pca"};
constexpr std::array<std::string_view, 1> kCvaWords = {"cva"};
constexpr std::array<std::string_view, 1> kModelWords = {"model"};

// One row per module, in AnalysisKind order. A module joins the program by its folder under
// analysis/, its help topic and a row here; the shell does the rest: each of its words is a
// command that reaches its slot, "set" and "list" with its name reach its settings, "save" with
// its name reaches its results, and its lines appear in the item listings.
constexpr std::array<AnalysisEntry, kAnalysisCount> kModules = {{
    {.kind = AnalysisKind::kSuperimposition,
     .words = kSuperimpositionWords,
     .description = "Procrustes superimposition",
     .problemMessage = "Superimposition problem.",
     .noResultsMessage = "No superimposition data.",
     .listItem = {"superimposition - list superimposition options, results, etc.", "silentRunning"},
     .setItem = {"superimposition - set various superimposition options.", "silentRunning"},
     .create = createSuperimposition,
     .listOptions = listSuperimpositionCommand,
     .setOptions = setSuperimpositionCommand},
    {.kind = AnalysisKind::kEfa,
     .words = kEfaWords,
     .description = "elliptic Fourier analysis of outlines",
     .problemMessage = "EFA problem.",
     .noResultsMessage = "No EFA data.",
     .listItem = {"efa           - list Elliptic Fourier options, results, etc.", "dirs"},
     .setItem = {"efa           - set various Elliptic Fourier Analysis options.", "dtadir"},
     .create = createEfaModule,
     .listOptions = listEfaModuleOptions,
     .setOptions = setEfaModuleOption},
    {.kind = AnalysisKind::kPtest,
     .words = kPtestWords,
     .description = "permutation tests of group differences in shape",
     .problemMessage = "pTest problem.",
     .noResultsMessage = "No pTest data.",
     .listItem = {"ptest         - point statistical testing options, results, etc.", "missing"},
     .setItem = {"ptest         - set various point testing options.", "pause"},
     .create = createPtest,
     .listOptions = listPtestOptions,
     .setOptions = setPtestOptions},
    {.kind = AnalysisKind::kPmissing,
     .words = kPmissingWords,
     .description = "estimate missing landmarks",
     .problemMessage = "pMissing problem.",
     .noResultsMessage = "No pMissing data.",
     .listItem = {"pmissing      - point missing-data options, results, etc.", "ptest"},
     .setItem = {"pmissing      - set various missing point options.", "ptest"},
     .create = createPMissing,
     .listOptions = listPMissingCommand,
     .setOptions = setPMissingCommand},
    {.kind = AnalysisKind::kPca,
     .words = kPcaWords,
     .description = "principal components of the landmark coordinates",
     .problemMessage = "PCA problem.",
     .noResultsMessage = "No PCA data.",
     .create = createPca,
     .listOptions = listPcaOptions,
     .setOptions = setPcaOptions},
    {.kind = AnalysisKind::kCva,
     .words = kCvaWords,
     .description = "canonical variates and discriminant analysis of the groups",
     .problemMessage = "CVA problem.",
     .noResultsMessage = "No CVA results: run cva first.",
     .listItem = {"cva           - canonical variate options and results.", "pmissing"},
     .setItem = {"cva           - set canonical variate options.", "pmissing"},
     .create = createCva,
     .listOptions = listCvaOptions,
     .setOptions = setCvaOptions},
    {.kind = AnalysisKind::kModel,
     .words = kModelWords,
     .description = "linear models of shape: Procrustes ANOVA",
     .problemMessage = "Model problem.",
     .noResultsMessage = "No model results.",
     .listItem = {"model         - linear model options and results.", "pmissing"},
     .setItem = {"model         - set linear model options.", "pmissing"},
     .create = createModel,
     .listOptions = listModelOptions,
     .setOptions = setModelOptions},
}};

// Checked at compile time: a row moved out of kind order would make analysisEntry hand back
// another module's row, so the build fails instead.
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

// Indexes directly, so kind's value must be below kAnalysisCount; the static_assert makes the row
// found the row of that kind.
const AnalysisEntry& analysisEntry(AnalysisKind kind) {
  return kModules[static_cast<std::size_t>(kind)];
}

// Rows are scanned in table order and words are compared exactly, so the first match wins and case
// counts: "super" finds the superimposition row, while "Super" finds nothing.
const AnalysisEntry* analysisNamed(std::string_view word) {
  for (const AnalysisEntry& entry : kModules) {
    for (std::string_view name : entry.words) {
      if (name == word) return &entry;
    }
  }
  return nullptr;
}

std::vector<std::string_view> withModuleLines(std::span<const std::string_view> lines,
                                              ListingLine AnalysisEntry::*listing) {
  std::vector<std::string_view> merged(lines.begin(), lines.end());
  // The key is the text before the first blank or hyphen, so "efa           - list ..." gives
  // "efa"; a line with neither is its own key.
  auto firstWord = [](std::string_view line) { return line.substr(0, line.find_first_of(" -")); };
  for (const AnalysisEntry& entry : kModules) {
    // The member pointer chooses between listItem and setItem, the two ListingLine members of a
    // row.
    const ListingLine& line = entry.*listing;
    // The PCA row leaves both listing lines at their empty default, so it adds nothing to either
    // listing.
    if (line.text.empty()) continue;
    // The search runs over the lines merged so far, so a module may follow a line that an earlier
    // row inserted, and the first line with the key is used. cva and model both follow "pmissing"
    // and each goes directly after that line, so model, inserted later, ends up above cva.
    auto place = std::find_if(merged.begin(), merged.end(),
                              [&](std::string_view text) { return firstWord(text) == line.after; });
    // A key that no line has puts the module's line at the end; otherwise it goes right after the
    // match. The place is searched afresh for each row because insert invalidates iterators.
    merged.insert(place == merged.end() ? place : place + 1, line.text);
  }
  return merged;
}

}  // namespace talvex
