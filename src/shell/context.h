#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "analysis/analysis_base.h"
#include "console/random.h"
#include "console/ui_hooks.h"
#include "help/help_file.h"
#include "shell/program_options.h"

namespace talvex {

class FrontEnd;

// The four analysis modules, in the order the shell consults them.
enum class AnalysisKind { kSuperimposition = 0, kEfa = 1, kPtest = 2, kPmissing = 3 };
inline constexpr std::size_t kAnalysisCount = 4;

// Everything a command can reach: the user interface, the settings with the loaded data, the
// analysis slots and the shared generator state. One exists per program run; tests make their
// own.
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

  RandomState random;

  // The modules' settings records, each made on first use (see moduleSettings).
  std::array<std::unique_ptr<ModuleSettings>, kAnalysisCount> moduleSettingsSlots;

  // Commands embedded in a data file, run after "open" has listed the data.
  std::vector<std::string> embeddedCommands;
  bool embeddedCommandsPending = false;

  bool quitRequested = false;

  // The help files with their indexes (loaded at start-up, "reinit" and "loadconfig").
  HelpSystem help;

  // How many batch files are running inside one another; a limit keeps a batch file that runs
  // itself from exhausting the stack.
  int batchDepth = 0;
};

// The settings record of a module, made with its defaults on first use and kept for the run.
template <class Settings>
Settings& moduleSettings(Context& context, AnalysisKind kind) {
  auto& slot = context.moduleSettingsSlots[static_cast<std::size_t>(kind)];
  if (!slot) slot = std::make_unique<Settings>();
  return static_cast<Settings&>(*slot);
}

}  // namespace talvex
