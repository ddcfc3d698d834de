#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "core/analysis_base.h"
#include "core/command_line.h"

namespace talvex {

struct Context;

// What an analysis module gives the shell: the words that name it on a command line, its
// messages and its operations. A module's settings live in the context from first use
// (moduleSettings); its analysis object, made by `create`, lives in the module's slot. The
// operations stay null while the module is not part of the program.
struct AnalysisEntry {
  AnalysisKind kind;
  std::span<const std::string_view> words;  // the first is the name "set" and "list" answer to
  std::string_view problemMessage;          // shown when the analysis object cannot be made
  std::string_view noResultsMessage;        // "save <module>" while the slot is empty
  std::unique_ptr<mAnalysisClass> (*create)(Context& context);
  void (*listOptions)(Context& context, CommandLine& line);
  void (*setOptions)(Context& context, CommandLine& line);

  bool available() const { return create != nullptr; }
};

// The modules, in the order the shell consults them.
std::span<const AnalysisEntry> analysisEntries();
const AnalysisEntry& analysisEntry(AnalysisKind kind);
// The module a (lower-case) word names, or null.
const AnalysisEntry* analysisNamed(std::string_view word);

}  // namespace talvex
