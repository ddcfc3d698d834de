/*
 * Drives one program run: processProgramParameters reads the parameters, loads the configuration
 * and help files and runs "help about", then runProgram's loop runs the start-up batch command, if
 * one was given, before reading typed lines. Each line goes to dispatchCommand; a quit request is
 * only honoured when confirmQuit agrees, and end of input ends without questions. Typed lines over
 * 79 characters are refused whole, but the start-up batch command is not measured. The closing
 * text, the help release and the clearing of the analysis slots follow the loop however it ends.
 */
#include "shell/program.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "core/context.h"
#include "core/results_guard.h"
#include "data/data_set.h"
#include "help/help_file.h"
#include "help/help_topics.h"
#include "shell/config_file.h"
#include "shell/dispatcher.h"
#include "shell/tokenizer.h"
#include "ui/text_services.h"

namespace talvex {
namespace {

// Typed command lines longer than this are refused rather than cut, so that a cut line can
// never run as a different command.
constexpr std::size_t kCommandLineLength = 79;
// The batch file name is cut to this length before "BATCH " is put in front of it.
constexpr std::size_t kBatchPathLength = 256;
constexpr int kStartupBlankLines = 11;

constexpr std::array<std::string_view, 4> kAcknowledgments = {
    "  Talvex stands on the published methods of geometric morphometrics and on",
    "  the researchers who test it with their data and report what they find.",
    "  Results belong to the scientists who produce them: cite the methods you",
    "  use, and check every analysis against your own expectations.",
};

bool isBatchOption(std::string_view word) {
  return word == "-btc" || word == "-batch" || word == "-b";
}

// The parameter after index i, taken as a file name unless it starts with '-': "-cfg -v" gives
// none.
std::optional<std::string> nextFileParameter(const std::vector<std::string>& parameters,
                                             std::size_t i) {
  if (i + 1 >= parameters.size() || parameters[i + 1].starts_with('-')) return std::nullopt;
  return parameters[i + 1];
}

// The quit path that asks nothing: used when no answer can be read any more.
void endWithoutQuestions(Context& context) {
  for (auto& slot : context.analysisSlots) slot.reset();
  context.options.dataSet.reset();
  context.ui.logFile().close();
}

void showClosingText(Context& context) {
  if (context.options.stealth) return;
  std::string text = "\n";
  text += UiHooks::kRule;
  text += "\n\n ACKNOWLEDGMENTS\n\n";
  for (std::string_view line : kAcknowledgments) {
    text += line;
    text += '\n';
  }
  text += '\n';
  text += UiHooks::kRule;
  text += "\n\n";
  context.ui.writeConsole(text);
}

}  // namespace

std::optional<std::string> processProgramParameters(Context& context,
                                                    const std::vector<std::string>& given) {
  ProgramOptions& options = context.options;
  UiHooks& ui = context.ui;

  // The parameter array holds 20 entries of at most 255 characters.
  std::vector<std::string> parameters;
  for (const std::string& parameter : given) {
    if (parameters.size() == static_cast<std::size_t>(TokenArray::kMaxTokens)) break;
    parameters.push_back(parameter.substr(0, TokenArray::kMaxTokenLength));
  }
  std::vector<std::string> words;
  // Option words are matched lower-cased; file names keep their case from parameters.
  for (const std::string& parameter : parameters) words.push_back(lowerCased(parameter));

  // Only the last occurrence of an option word (with the file it takes) is recognized.
  std::vector<bool> recognized(parameters.size(), false);
  // Scans from the end, so with "-cfg a.cfg -cfg b.cfg" indices 2 and 3 are recognized and b.cfg
  // is used, while indices 0 and 1 stay unrecognized and bring up the parameter message below.
  auto recognizeLast = [&](auto isOption, bool takesFile) {
    for (std::size_t i = parameters.size(); i-- > 0;) {
      if (!isOption(words[i])) continue;
      recognized[i] = true;
      if (takesFile && nextFileParameter(parameters, i)) recognized[i + 1] = true;
      return std::optional<std::size_t>(i);
    }
    return std::optional<std::size_t>();
  };

  if (recognizeLast([](std::string_view w) { return w == "-v"; }, false)) {
    options.verboseStartup = true;
  }
  if (options.verboseStartup) {
    ui.showText(UiHooks::kRule);
    ui.showText("Verbose program initialization...");
    ui.showText("");
    std::string line = " Command line: ";
    for (const std::string& parameter : parameters) line += " " + parameter;
    ui.showText(line);
  }

  if (recognizeLast([](std::string_view w) { return w == "-stealth"; }, false)) {
    options.stealth = true;
  }
  if (auto cfg = recognizeLast([](std::string_view w) { return w == "-cfg"; }, true)) {
    // A -cfg with no file after it leaves an empty name, which loadConfiguration reads as nothing
    // to load.
    options.configFile = nextFileParameter(parameters, *cfg).value_or("");
  }
  if (options.verboseStartup) ui.showText(" Configuration filename: " + options.configFile);

  std::optional<std::string> batchCommand;
  // The option is recognized even without a file after it; it then just gives no batch command.
  if (auto batch = recognizeLast(isBatchOption, true)) {
    if (auto file = nextFileParameter(parameters, *batch)) {
      batchCommand = "BATCH " + file->substr(0, kBatchPathLength);
    }
  }

  auto unrecognized = std::find(recognized.begin(), recognized.end(), false);
  if (unrecognized != recognized.end()) {
    // Verbose start-up has already shown the rule.
    if (!options.verboseStartup) ui.showText(UiHooks::kRule);
    ui.showError("Unrecognized command-line parameter.");
    ui.showText(" Available parameters: -v (verbose startup)");
    ui.showText("                       -cfg path+fn (configuration file)");
    ui.showText("                       -btc path+fn (batch file)");
    // Forcing verbose start-up makes the later steps report and wait for Enter before the banner.
    options.verboseStartup = true;
  }

  std::string message;
  if (!loadConfiguration(context, options.configFile, message)) {
    ui.showText(UiHooks::kRule);
    ui.showError(message);
    options.verboseStartup = true;
  }

  if (options.verboseStartup) ui.showText(" Loading help files...");
  initHelpSystem(helpSystem(context), options);

  if (options.verboseStartup) {
    helpStatus(context);
    ui.showText("");
    ui.waitForEnter();
  }
  if (!options.stealth) ui.writeConsole(std::string(kStartupBlankLines, '\n'));
  // The banner goes through the ordinary dispatcher, as a typed "help about" would.
  dispatchCommand(context, "help about");
  return batchCommand;
}

std::optional<std::string> readCommand(Context& context) {
  bool stealth = context.options.stealth;
  UiHooks& ui = context.ui;
  if (!stealth) {
    std::string heading = "\n";
    heading += UiHooks::kRule;
    heading += '\n';
    ui.writeConsole(heading);
  }
  // In stealth mode neither the rule nor the prompt is shown.
  std::optional<std::string> line =
      ui.readLine(stealth ? "" : "Command: ", FrontEnd::InputKind::kCommand);
  if (!stealth) ui.writeConsole("\n");
  if (!line) return std::nullopt;
  // The log gets the command after a rule, the way the console shows it.
  if (ui.logFile().isOpen()) {
    std::string entry = "\n";
    entry += UiHooks::kRule;
    entry += "\nCommand: " + *line + "\n";
    ui.writeToLog(entry);
  }
  return line;
}

bool confirmQuit(Context& context) {
  bool end = true;
  if (context.options.dataSet) {
    // The && asks about the results only after a yes; a no keeps both the data and the log.
    if (context.options.askToReplace) {
      end = context.ui.askYesNo("Data exists! Quit anyway?") &&
            confirmResultsInvalidation(context, true);
    } else {
      (void)confirmResultsInvalidation(context, true);  // asks nothing: it only clears
    }
    if (end) context.options.dataSet.reset();
  }
  if (end) context.ui.logFile().close();
  return end;
}

int runProgram(Context& context, const std::vector<std::string>& parameters) {
  std::optional<std::string> pending = processProgramParameters(context, parameters);
  while (!context.quitRequested) {
    std::string commandBuffer;
    if (pending) {
      commandBuffer = *pending;
      pending.reset();
    } else {
      std::optional<std::string> line = readCommand(context);
      if (!line) {
        // End of input: nobody can answer a question any more, so end as quitting does,
        // without asking.
        endWithoutQuestions(context);
        break;
      }
      // Only typed lines are measured; the limit must match the 79 in the message.
      if (line->size() > kCommandLineLength) {
        context.ui.showError("Command line too long: at most 79 characters. Nothing was run.");
        continue;
      }
      commandBuffer = *line;
    }
    dispatchCommand(context, commandBuffer);
    // A refusal from confirmQuit clears the request, and the loop goes on.
    if (context.quitRequested) context.quitRequested = confirmQuit(context);
  }
  showClosingText(context);
  releaseHelpSystem(helpSystem(context));
  for (auto& slot : context.analysisSlots) slot.reset();
  return 0;
}

}  // namespace talvex
