#include "shell/commands/import_commands.h"

#include <memory>

#include "analysis/superimposition/superimposition_options.h"
#include "core/context.h"
#include "core/results_guard.h"
#include "data/data_set.h"
#include "data/listings.h"
#include "files/import/format_table.h"
#include "files/import/import_file.h"

namespace talvex {

void importCommand(Context& context, CommandLine& line) {
  ProgramOptions& options = context.options;
  UiHooks& ui = context.ui;
  TokenArray& tokens = line.tokens;
  if (tokens.count() < 3) {
    ui.showError("See 'help import' for command syntax.");
    return;
  }
  tokens.removeTokens(0, 1);
  // The line is understood in full before the loaded data are put at stake.
  ImportRequest request;
  if (!parseImport(context, tokens, request)) return;
  if (options.dataSet && options.askToReplace && !ui.askYesNo("Data exists. Replace?")) {
    ui.showText(" New file not opened. Current data retained.");
    return;
  }
  // The file is read whole before anything is given up: a file that cannot be read leaves the
  // current data and results as they were.
  auto dataSet = std::make_unique<DataSet>();
  if (!runImport(context, request, *dataSet)) return;
  if (!loadedSomething(ui, *dataSet, request.path)) return;
  if (options.dataSet && !confirmResultsInvalidation(context, true)) return;
  options.dataSet = std::move(dataSet);
  applySemilandmarksSetting(context);
  listData(context, options.dataSet.get(), false);
}

}  // namespace talvex
