#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/analysis_base.h"
#include "core/program_options.h"
#include "ui/random.h"
#include "ui/ui_hooks.h"

namespace talvex {

class FrontEnd;

// Batch runs and embedded-command runs inside one another, at most.
inline constexpr int kMaxNestingDepth = 32;

// Everything a command can reach: the user interface, the settings with the loaded data, the
// analysis slots and module settings and the shared generator state. One exists per program
// run; tests make their own.
struct Context {
  explicit Context(FrontEnd& frontEnd) : ui(frontEnd, options) {}
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;

  ProgramOptions options;
  UiHooks ui;

  // Each slot is empty or holds its module's analysis object with its results.
  std::array<std::unique_ptr<mAnalysisClass>, kAnalysisCount> analysisSlots;
  std::unique_ptr<mAnalysisClass>& slot(AnalysisKind kind) {
    return analysisSlots[static_cast<std::size_t>(kind)];
  }

  // Each module's settings (see moduleSettings).
  std::array<std::unique_ptr<ModuleSettings>, kAnalysisCount> moduleSettingsSlots;

  RandomState random;

  // Commands embedded in a data file, run after "open" has listed the data.
  std::vector<std::string> embeddedCommands;
  bool embeddedCommandsPending = false;

  bool quitRequested = false;

  // The help files with their indexes (see helpSystem in help/help_file.h).
  std::unique_ptr<ContextPart> helpFiles;

  // How many batch runs and runs of a data file's embedded commands are active inside one
  // another; one limit (kMaxNestingDepth) keeps a file that runs itself from exhausting the
  // stack.
  int nestingDepth = 0;
  // How many of those runs carry commands embedded in a data file: such commands may not touch
  // files or the settings that govern them.
  int embeddedDepth = 0;
};

// The part a slot holds, made with its defaults when the slot is still empty.
template <class Part>
Part& contextPart(std::unique_ptr<ContextPart>& slot) {
  if (!slot) slot = std::make_unique<Part>();
  return static_cast<Part&>(*slot);
}

// A module's settings: they exist from first use to the end of the run, whatever happens to the
// module's analysis object.
template <class Settings>
Settings& moduleSettings(Context& context, AnalysisKind kind) {
  return contextPart<Settings>(context.moduleSettingsSlots[static_cast<std::size_t>(kind)]);
}

// The analysis object of the module whose class is Analysis (which names its slot as kKind), or
// null while the slot holds none: the typed way to a module's results.
template <class Analysis>
Analysis* analysisIn(Context& context) {
  mAnalysisClass* held = context.slot(Analysis::kKind).get();
  if (held == nullptr || held->kind() != Analysis::kKind) return nullptr;
  return static_cast<Analysis*>(held);
}

}  // namespace talvex
