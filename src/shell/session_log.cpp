/*
 * Handles the log and nolog commands through the log file held by UiHooks: startLog asks before
 * replacing an open log, lets appendToExistingFile settle whether to append, and marks an appended
 * file; stopLog closes it and names the file.
 */
#include "shell/session_log.h"

#include "console/output_file.h"
#include "console/text_services.h"
#include "shell/context.h"

namespace talvex {

void startLog(Context& context, CommandLine& line) {
  UiHooks& ui = context.ui;
  CopyFile& log = ui.logFile();
  if (line.tokens.count() == 1) {
    ui.showError("Syntax is 'log FILENAME'.");
    return;
  }
  const std::string name = line.tokens[1];
  if (log.isOpen()) {
    if (!ui.askYesNo("Already logging to " + log.path() + ". Change log file?")) {
      ui.showText(" Logging change cancelled.");
      return;
    }
    // The old log is closed before the new file is settled, so a cancelled or failed start below
    // leaves logging off.
    log.close();
  }
  const std::string path = makePath(context.options.wrkDir, name);
  std::optional<bool> append = appendToExistingFile(ui, context.options.fileMode, path);
  if (!append) {
    ui.showText(" Logging cancelled.");
    return;
  }
  if (!log.open(path, *append)) {
    ui.showError("Problem starting log.");
    return;
  }
  if (*append) log.write("\nREM ****** APPENDED TO EXISTING FILE ******\n");
  ui.showText(" Logging to " + path + ".");
}

void stopLog(Context& context, CommandLine& /*line*/) {
  CopyFile& log = context.ui.logFile();
  if (!log.isOpen()) {
    context.ui.showText(" Logging is already off.");
    return;
  }
  std::string reply = " Logging stopped to " + log.path();
  log.close();
  context.ui.showText(reply);
}

}  // namespace talvex
