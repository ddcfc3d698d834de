#pragma once

#include <memory>
#include <string_view>

#include "shell/context.h"
#include "shell/dispatcher.h"

namespace talvex {

// What an analysis module gives the shell. The module's settings live in the Context from
// program start; its analysis object, made by `create`, lives in the module's slot.
struct AnalysisEntry {
  AnalysisKind kind;
  std::string_view problemMessage;  // shown when the analysis object cannot be made
  std::string_view noResultsMessage;  // "save <module>" when the slot is empty
  std::unique_ptr<mAnalysisClass> (*create)(Context& context);
  void (*listOptions)(Context& context, CommandLine& line);
  void (*setOptions)(Context& context, CommandLine& line);
};

// The entry of a module, or null while the module is not part of the program.
const AnalysisEntry* analysisEntry(AnalysisKind kind);

}  // namespace talvex
