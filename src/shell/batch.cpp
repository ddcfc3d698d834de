#include "shell/batch.h"

#include <cstdio>

#include "core/context.h"
#include "files/input_file.h"
#include "shell/dispatcher.h"
#include "ui/formatting.h"
#include "ui/text_services.h"

namespace talvex {
namespace {

// Lines that begin with one of these are comments.
constexpr std::string_view kCommentCharacters = ":;\"'`/";

// A model ending in a backslash goes on on the next line, in a batch file as at the prompt.
bool continuesModel(const std::string& line) {
  return !line.empty() && line.back() == '\\' && lowerCased(line.substr(0, 6)) == "model ";
}

}  // namespace

void runBatchFile(Context& context, const std::string& name) {
  ProgramOptions& options = context.options;
  UiHooks& ui = context.ui;
  const std::string path = makePath(options.wrkDir, name);
  InputFilePtr file = openInputFile(path);
  if (!file) {
    ui.showError("Unable to open batch file - " + name);
    return;
  }
  if (context.nestingDepth >= kMaxNestingDepth) {
    ui.showError("Batch files nested too deeply: at most " + std::to_string(kMaxNestingDepth) +
                 " run inside one another.");
    return;
  }

  // An enclosing run is still in progress after this one ends: its mode must stay on so that
  // its own later errors still end it.
  const bool enclosingBatchMode = options.batchMode;
  options.batchMode = true;
  options.batchError = false;
  ui.showText("Batch processing...");

  // One debug file serves the outermost run; a nested run must not replace it. A debug file
  // that cannot be opened is reported, and the run goes on without it.
  const bool ownsDebugFile = options.batchDebug && !ui.debugFile().isOpen();
  if (ownsDebugFile) {
    ui.openDebugFile();
    options.batchError = false;
  }
  ++context.nestingDepth;
  FlagRaiser loading(options.loading);

  LineReader lines(file.get(), kMaxBatchLineLength);
  int lineNumber = 0;
  bool reachedEnd = false;
  std::string line;
  while (true) {
    if (options.batchError) {
      ui.showText("");
      ui.showText(UiHooks::kRule);
      ui.showText("");
      ui.showText(printed("Batch error at line %d.", lineNumber));
      break;
    }
    const LineReader::Result read = lines.next(line);
    if (read == LineReader::Result::kEnd) {
      reachedEnd = true;
      break;
    }
    ++lineNumber;
    ui.writeDebugLine("BATCH:", line);
    if (read == LineReader::Result::kTooLong) {
      ui.showError(
          printed("Batch line %d is longer than 255 characters; it was not run.", lineNumber));
      continue;
    }
    trimBlanks(line);
    while (continuesModel(line)) {
      std::string next;
      if (lines.next(next) == LineReader::Result::kEnd) break;
      ++lineNumber;
      ui.writeDebugLine("BATCH:", next);
      trimBlanks(next);
      line.pop_back();
      trimBlanks(line);
      line += ' ' + next;
    }
    if (line.empty() || kCommentCharacters.find(line[0]) != std::string_view::npos) continue;
    ui.showText("");
    ui.showText(UiHooks::kRule);
    if (line == "stop") {
      ui.showText("");
      ui.showText(printed("'STOP' command encountered at line %d.", lineNumber));
      break;
    }
    ui.showText("Command: " + line);
    ui.showText("");
    dispatchCommand(context, line);
    ui.yieldToInterface();
  }

  file.reset();
  if (reachedEnd) {
    ui.showText("");
    ui.showText(UiHooks::kRule);
    ui.showText("");
  }
  ui.showText("...end batch processing.");
  --context.nestingDepth;
  options.batchMode = enclosingBatchMode;
  if (ownsDebugFile) ui.closeDebugFile();
}

}  // namespace talvex
