/*
 * Handles the session commands: running a batch file, loading and saving the configuration file
 * named in the options, and starting and stopping the log kept by the interface. Before each step
 * that changes state, the checks that can refuse are done first.
 */
#include "shell/commands/session_commands.h"

#include <string>

#include "core/context.h"
#include "files/output_file.h"
#include "help/help_topics.h"
#include "shell/batch.h"
#include "shell/config_file.h"
#include "ui/text_services.h"

namespace talvex {

void batchCommand(Context& context, CommandLine& line) {
  if (line.tokens.count() < 2) {
    context.ui.showError("Syntax is 'batch FILENAME'.");
    return;
  }
  // The token array is re-used by the commands the batch file runs.
  const std::string name = line.tokens[1];
  runBatchFile(context, name);
}

void loadConfigCommand(Context& context, CommandLine& /*line*/) {
  UiHooks& ui = context.ui;
  // Loading from the named configuration path reinitialises help only when the load succeeds. A
  // failure shows a rule line before the error.
  const std::string path = context.options.configFile;
  std::string message;
  if (!loadConfiguration(context, path, message)) {
    ui.showText(UiHooks::kRule);
    ui.showError(message);
    return;
  }
  // With no file named nothing was read, and the reply must not claim otherwise.
  ui.showText(path.empty() ? " " + message : " Configuration data loaded from - " + path);
  reinitializeHelp(context);
}

void saveConfigCommand(Context& context, CommandLine& /*line*/) {
  std::string message;
  if (saveConfiguration(context, context.options.configFile, message)) {
    context.ui.showText(message);
  } else {
    context.ui.showError(message);
  }
}

void startLog(Context& context, CommandLine& line) {
  UiHooks& ui = context.ui;
  CopyFile& log = ui.logFile();
  if (line.tokens.count() == 1) {
    ui.showError("Syntax is 'log FILENAME'.");
    return;
  }
  const std::string name = line.tokens[1];
  // Checked before the running log is closed, so that a refused name leaves it running.
  if (!checkOutputTarget(ui, makePath(context.options.wrkDir, name))) return;
  if (log.isOpen()) {
    if (!ui.askYesNo("Already logging to " + log.path() + ". Change log file?")) {
      ui.showText(" Logging change cancelled.");
      return;
    }
    // The old log is closed before the append question. So cancelling the append below leaves
    // logging off rather than on the old file.
    log.close();
  }
  const std::string path = makePath(context.options.wrkDir, name);
  // No value means the user cancelled. Otherwise the value says whether to append to an existing
  // file.
  std::optional<bool> append = appendToExistingFile(ui, context.options.fileMode, path);
  if (!append) {
    ui.showText(" Logging cancelled.");
    return;
  }
  if (!log.open(path, *append)) {
    ui.showError("Problem starting log.");
    return;
  }
  // The marker is written only when appending, after the file has opened.
  if (*append) ui.writeToLog("\nREM ****** APPENDED TO EXISTING FILE ******\n");
  ui.showText(" Logging to " + path + ".");
}

void stopLog(Context& context, CommandLine& /*line*/) {
  CopyFile& log = context.ui.logFile();
  if (!log.isOpen()) {
    context.ui.showText(" Logging is already off.");
    return;
  }
  // The path is read while the log is still open and is kept for the reply shown after closing.
  std::string reply = " Logging stopped to " + log.path();
  log.close();
  context.ui.showText(reply);
}

}  // namespace talvex
