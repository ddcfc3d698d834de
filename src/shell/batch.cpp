#include "shell/batch.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "core/context.h"
#include "shell/dispatcher.h"
#include "ui/text_services.h"

namespace talvex {
namespace {

// Lines that begin with one of these are comments.
constexpr std::string_view kCommentCharacters = ":;\"'`/";

std::string numbered(const char* format, int lineNumber) {
  char text[96];
  std::snprintf(text, sizeof text, format, lineNumber);
  return text;
}

// Reads one line without its line end; false at the end of the file. `tooLong` tells that the
// line exceeds the batch line limit (it is read whole, so that nothing of it runs).
bool readBatchLine(std::istream& in, std::string& line, bool& tooLong) {
  if (!std::getline(in, line)) return false;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  tooLong = line.size() > kMaxBatchLineLength;
  return true;
}

}  // namespace

void runBatchFile(Context& context, const std::string& name) {
  ProgramOptions& options = context.options;
  UiHooks& ui = context.ui;
  const std::string path = makePath(options.wrkDir, name);
  std::ifstream file(path, std::ios::binary);
  // A directory opens on this system but reads as nothing; it is no batch file.
  std::error_code error;
  if (!file || std::filesystem::is_directory(path, error)) {
    ui.showError("Unable to open batch file - " + name);
    return;
  }
  if (context.batchDepth >= kMaxBatchDepth) {
    ui.showError("Batch files nested too deeply: at most " + std::to_string(kMaxBatchDepth) +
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
  ++context.batchDepth;
  FlagRaiser loading(options.loading);

  int lineNumber = 0;
  bool reachedEnd = false;
  std::string line;
  while (true) {
    if (options.batchError) {
      ui.showText("");
      ui.showText(UiHooks::kRule);
      ui.showText("");
      ui.showText(numbered("Batch error at line %d.", lineNumber));
      break;
    }
    bool tooLong = false;
    if (!readBatchLine(file, line, tooLong)) {
      reachedEnd = true;
      break;
    }
    ++lineNumber;
    ui.writeDebugLine("BATCH:", line);
    if (tooLong) {
      ui.showError(
          numbered("Batch line %d is longer than 255 characters; it was not run.", lineNumber));
      continue;
    }
    trimBlanks(line);
    if (line.empty() || kCommentCharacters.find(line[0]) != std::string_view::npos) continue;
    ui.showText("");
    ui.showText(UiHooks::kRule);
    if (line == "stop") {
      ui.showText("");
      ui.showText(numbered("'STOP' command encountered at line %d.", lineNumber));
      break;
    }
    ui.showText("Command: " + line);
    ui.showText("");
    dispatchCommand(context, line);
    ui.yieldToInterface();
  }

  file.close();
  if (reachedEnd) {
    ui.showText("");
    ui.showText(UiHooks::kRule);
    ui.showText("");
  }
  ui.showText("...end batch processing.");
  --context.batchDepth;
  options.batchMode = enclosingBatchMode;
  if (ownsDebugFile) ui.closeDebugFile();
}

}  // namespace talvex
