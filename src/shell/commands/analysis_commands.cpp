/*
 * Hands a command line to an analysis module's object. The object is created through the registry
 * on first use, once the module is known and available and data are loaded.
 */
#include "shell/commands/analysis_commands.h"

#include "analysis/analysis_registry.h"
#include "core/context.h"

namespace talvex {

void analysisCommand(Context& context, CommandLine& line) {
  const AnalysisEntry* module = analysisNamed(line.tokens[0]);
  if (module == nullptr || !module->available()) {
    context.ui.showError("Unrecognized command. Try 'list commands'.");
    return;
  }
  if (!context.options.dataSet) {
    context.ui.showError("No data.");
    return;
  }
  std::unique_ptr<mAnalysisClass>& slot = context.slot(module->kind);
  // If create yields nothing, the slot stays empty, the problem message is shown, and the next
  // command tries again.
  if (!slot) slot = module->create(context);
  if (!slot) {
    context.ui.showText(std::string(module->problemMessage));
    return;
  }
  slot->command(context, line);
}

}  // namespace talvex
