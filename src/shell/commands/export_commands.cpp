/*
 * Checks that at least two entries follow the command word and that a data set with at least one
 * object is loaded. It then passes every entry after the command word to exportFile.
 */
#include "shell/commands/export_commands.h"

#include <string>
#include <vector>

#include "core/context.h"
#include "data/data_set.h"
#include "files/export/export_command.h"

namespace talvex {

void exportCommand(Context& context, CommandLine& line) {
  const TokenArray& tokens = line.tokens;
  if (tokens.count() < 3) {
    context.ui.showError("See 'help export' for command syntax.");
    return;
  }
  // This refuses both when no data set is loaded and when the loaded one has no objects.
  if (!context.options.dataSet || context.options.dataSet->objectCount() == 0) {
    context.ui.showError("Nothing to export.");
    return;
  }
  std::vector<std::string> entries;
  for (int i = 1; i < tokens.count(); ++i) entries.push_back(tokens[i]);
  exportFile(context, std::move(entries));
}

}  // namespace talvex
