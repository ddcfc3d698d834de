#include "shell/interruption.h"

#include <memory>
#include <string>

#include "analysis/analysis_registry.h"
#include "core/context.h"
#include "data/data_set.h"

namespace talvex {

void runInterruptibly(Context& context, std::string_view word, const std::function<void()>& work) {
  if (context.nestingDepth > 0) {
    work();
    return;
  }
  ProgramOptions& options = context.options;
  UiHooks& ui = context.ui;
  std::unique_ptr<DataSet> before = options.dataSet ? options.dataSet->clone() : nullptr;
  const bool batchMode = options.batchMode;
  const bool stealth = options.stealth;
  ui.setInterruptible(true);
  try {
    work();
  } catch (const CommandInterrupted&) {
    // Batch files and embedded commands count their depth by hand; the stop skipped that.
    context.nestingDepth = 0;
    context.embeddedDepth = 0;
    context.embeddedCommands.clear();
    context.embeddedCommandsPending = false;
    options.batchMode = batchMode;
    options.stealth = stealth;
    options.dataSet = std::move(before);
    // Results the command was making may be half made: those of the module it addressed, or
    // of any module a batch file ran.
    if (const AnalysisEntry* module = analysisNamed(std::string(word))) {
      context.slot(module->kind).reset();
    } else if (word == "batch") {
      for (auto& slot : context.analysisSlots) slot.reset();
      ui.closeDebugFile();
    }
    ui.showProgress("");
    ui.showText(" Interrupted.");
    ui.flush();
  }
  ui.setInterruptible(false);
}

}  // namespace talvex
