/*
 * Connects the EFA module's registry operations to the EFA settings kept in the context. Each
 * operation fetches those module-level settings and passes them to the analysis factory or to the
 * settings code. Setting an option first consults the results guard whenever an EFA analysis slot
 * is filled.
 */
#include "analysis/efa/efa_module.h"

#include "analysis/efa/efa_analysis.h"
#include "analysis/efa/efa_settings.h"
#include "core/command_line.h"
#include "core/context.h"
#include "core/results_guard.h"

namespace talvex {
namespace {

EfaSettings& settingsOf(Context& context) {
  return moduleSettings<EfaSettings>(context, AnalysisKind::kEfa);
}

}  // namespace

std::unique_ptr<mAnalysisClass> createEfaModule(Context& context) {
  return createEfaAnalysis(context, settingsOf(context));
}

void listEfaModuleOptions(Context& context, CommandLine& line) {
  listEfaOptions(context.ui, settingsOf(context), line.tokens);
}

void setEfaModuleOption(Context& context, CommandLine& line) {
  // When the guard refuses to invalidate the existing EFA results, the settings stay exactly as
  // they were.
  if (context.slot(AnalysisKind::kEfa) && !confirmResultsInvalidation(context, true)) return;
  setEfaOption(context.ui, settingsOf(context), line.tokens);
}

}  // namespace talvex
