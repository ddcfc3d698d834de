/*
 * Handles the "merge" command. It reads a table file name and an optional key column from the
 * tokens, then calls mergeTable with a path built from the data directory.
 */
#include "shell/commands/table_commands.h"

#include <string>

#include "core/context.h"
#include "data/data_set.h"
#include "files/table_merge.h"
#include "ui/text_services.h"

namespace talvex {

void mergeCommand(Context& context, CommandLine& line) {
  UiHooks& ui = context.ui;
  const TokenArray& tokens = line.tokens;
  std::string file;
  std::string key;
  // "key=" is matched in any case, but the column name keeps its typed case. A repeated key= keeps
  // the last one, the first other token is the file, and a second other token is refused. For
  // example, "merge specs.txt KEY=ID" gives file specs.txt and key ID.
  for (int i = 1; i < tokens.count(); ++i) {
    const std::string& token = tokens[i];
    if (lowerCased(token).starts_with("key=")) {
      key = token.substr(4);
      if (key.empty()) {
        ui.showError("key= needs a column name, such as key=ID.");
        return;
      }
    } else if (file.empty()) {
      file = token;
    } else {
      ui.showError("Unrecognized merge parameter (" + token + "). See 'help merge'.");
      return;
    }
  }
  if (file.empty()) {
    ui.showError("merge needs a table file: merge FILE [key=COLUMN]. See 'help merge'.");
    return;
  }
  mergeTable(context, *context.options.dataSet, makePath(context.options.dtaDir, file), key);
}

}  // namespace talvex
