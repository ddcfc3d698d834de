/*
 * Implements the commands that open, close, save and append to the loaded data set. Opening and
 * appending build the new data apart from the loaded set and install them in options only after
 * they succeed. Before that, confirmResultsInvalidation must agree that existing results may go. A
 * data file may queue command lines in the context; openCommand runs them through
 * runEmbeddedCommands once the new data are listed. The nesting depth shared with batch runs
 * bounds how deep such files can chain.
 */
#include "shell/commands/data_commands.h"

#include <memory>
#include <string>
#include <vector>

#include "analysis/analysis_registry.h"
#include "analysis/superimposition/superimposition_options.h"
#include "core/context.h"
#include "core/results_guard.h"
#include "data/data_set.h"
#include "data/listings.h"
#include "files/import/format_table.h"
#include "files/native/append.h"
#include "files/native/native_reader.h"
#include "files/native/native_writer.h"
#include "ui/heap_pages.h"
#include "ui/text_services.h"

namespace talvex {
namespace {

// Embedded command lines of this length or more are run as empty lines.
constexpr std::size_t kMaxEmbeddedCommand = 256;

void runEmbeddedCommands(Context& context) {
  // The list is taken first: a command may open or append another file, which queues its
  // own commands.
  std::vector<std::string> commands = std::move(context.embeddedCommands);
  // A moved-from vector is valid but unspecified, so clearing it leaves the queue known to be
  // empty.
  context.embeddedCommands.clear();
  // Past the depth limit the taken commands are dropped, not left queued.
  if (context.nestingDepth >= kMaxNestingDepth) {
    context.ui.showError(
        "Embedded commands not run: batch files and data files nested too "
        "deeply (at most " +
        std::to_string(kMaxNestingDepth) + " run inside one another).");
    return;
  }
  // Both counters are raised around the loop and lowered after it, so an open run from here counts
  // against the same limit.
  ++context.nestingDepth;
  ++context.embeddedDepth;
  for (std::string& command : commands) {
    // An overlong line is cleared rather than skipped, so it still appears in the transcript and
    // is dispatched as an empty line.
    if (command.size() >= kMaxEmbeddedCommand) command.clear();
    context.ui.showText("");
    context.ui.showText(UiHooks::kRule);
    context.ui.showText("Embedded CMD: " + command);
    context.ui.showText("");
    dispatchCommand(context, command);
  }
  --context.embeddedDepth;
  --context.nestingDepth;
}

}  // namespace

void openCommand(Context& context, CommandLine& line) {
  ProgramOptions& options = context.options;
  UiHooks& ui = context.ui;
  // Without a file name, open lists the loaded data or reports that none are open.
  if (line.tokens.count() < 2) {
    if (options.dataSet) {
      listData(context, options.dataSet.get(), false);
    } else {
      ui.showError("File not specified and no data files open.");
    }
    return;
  }
  if (options.dataSet) {
    if (options.askToReplace && !ui.askYesNo("Data exists. Replace?")) {
      ui.showText(" New file not opened. Current data retained.");
      return;
    }
    // If the user declines to drop the results, the open stops before anything is read.
    if (!confirmResultsInvalidation(context, true)) return;
  }
  std::string path = makePath(options.dtaDir, line.tokens[1]);
  // The loaded data stay until the new ones have been read and hold something.
  auto dataSet = std::make_unique<DataSet>();
  // Commands queued by a load that fails must never run later.
  context.embeddedCommands.clear();
  context.embeddedCommandsPending = false;
  // This fails when reading fails or the file held nothing; the queue is cleared again so that
  // commands from the rejected file never run.
  if (!LoadDataFile(context, path, 0, *dataSet) || !loadedSomething(ui, *dataSet, path)) {
    context.embeddedCommands.clear();
    context.embeddedCommandsPending = false;
    return;
  }
  options.dataSet = std::move(dataSet);
  applySemilandmarksSetting(context);
  listData(context, options.dataSet.get(), false);
  // Embedded commands run only after the new data are installed and listed, so they act on those
  // data.
  if (context.embeddedCommandsPending) {
    context.embeddedCommandsPending = false;
    runEmbeddedCommands(context);
  }
}

void closeCommand(Context& context, CommandLine& /*line*/) {
  ProgramOptions& options = context.options;
  if (options.askToReplace && !context.ui.askYesNo("Close! Are you sure?")) {
    context.ui.showText(" Current data retained.");
    return;
  }
  if (!confirmResultsInvalidation(context, true)) return;
  options.dataSet.reset();
  giveBackFreedMemory();
  context.ui.showText(" Data set closed.");
}

void saveCommand(Context& context, CommandLine& line) {
  ProgramOptions& options = context.options;
  UiHooks& ui = context.ui;
  // A line that names an analysis module saves that module's results through its object; only the
  // first named module is served.
  for (const AnalysisEntry& module : analysisEntries()) {
    if (!line.modules.names(module.kind)) continue;
    if (auto& slot = context.slot(module.kind)) {
      slot->command(context, line);
    } else {
      ui.showError(module.noResultsMessage);
    }
    return;
  }
  if (!options.dataSet) {
    ui.showError("Nothing to save");
    return;
  }
  TokenArray& tokens = line.tokens;
  // "saveas", or an "as" token anywhere after the word, selects a new file name. Removing "as" and
  // the command word leaves the file name in tokens[0].
  bool saveAs = tokens[0] == "saveas";
  for (int i = 1; i < tokens.count(); ++i) {
    if (lowerCased(tokens[i]) == "as") {
      saveAs = true;
      tokens.removeTokens(i, 1);
      break;
    }
  }
  tokens.removeTokens(0, 1);
  if (!saveAs) {
    // A plain save writes back to the data's own file, which is allowed only for data read from a
    // native file.
    if (!options.dataSet->nativeSource) {
      ui.showError("Use 'save as' or 'export' to save imported data.");
      return;
    }
    saveDataSet(context, *options.dataSet, options.dataSet->fileName);
    return;
  }
  if (tokens.count() < 1) {
    ui.showError("No filename.");
    return;
  }
  saveDataSet(context, *options.dataSet, makePath(options.dtaDir, tokens[0]));
}

void appendCommand(Context& context, CommandLine& line) {
  ProgramOptions& options = context.options;
  if (line.tokens.count() < 2) {
    context.ui.showError("Syntax is 'append FILENAME'.");
    return;
  }
  if (!options.dataSet) {
    context.ui.showError("No data.");
    return;
  }
  if (!confirmResultsInvalidation(context, true)) return;
  // The file is appended to a copy, so that a file that fails half-way neither leaves data of
  // unknown origin behind nor costs the user the data already loaded.
  std::unique_ptr<DataSet> combined = options.dataSet->clone();
  // The combined copy replaces the loaded data only when appending succeeds.
  if (!appendDataFile(context, makePath(options.dtaDir, line.tokens[1]), *combined)) {
    context.ui.showText(" Current data retained.");
    return;
  }
  options.dataSet = std::move(combined);
  listData(context, options.dataSet.get(), false);
}

}  // namespace talvex
