#include "shell/interruption.h"

#include <memory>
#include <string>

#include "analysis/analysis_registry.h"
#include "core/context.h"
#include "data/data_set.h"

namespace talvex {

void runInterruptibly(Context& context, std::string_view word, bool readsOnly,
                      const std::function<void()>& work) {
  if (context.nestingDepth > 0) {
    work();
    return;
  }
  ProgramOptions& options = context.options;
  UiHooks& ui = context.ui;
  std::unique_ptr<DataSet> before =
      options.dataSet && !readsOnly ? options.dataSet->clone() : nullptr;
  const bool batchMode = options.batchMode;
  const bool stealth = options.stealth;
  // Off again however the command ends, so that nothing outside it can be stopped.
  struct Interruptible {
    explicit Interruptible(UiHooks& hooks) : ui(hooks) { ui.setInterruptible(true); }
    ~Interruptible() { ui.setInterruptible(false); }
    Interruptible(const Interruptible&) = delete;
    Interruptible& operator=(const Interruptible&) = delete;
    UiHooks& ui;
  } interruptible(ui);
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
    if (!readsOnly) options.dataSet = std::move(before);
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
}

}  // namespace talvex
