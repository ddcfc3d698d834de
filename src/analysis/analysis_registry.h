#pragma once

#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "core/analysis_base.h"
#include "core/command_line.h"

namespace talvex {

struct Context;

// A module's line in one of the item listings ("list list", "list set"): its text, and the
// first word of the line it follows there. The listings keep the order users
// know, which is not quite alphabetical.
struct ListingLine {
  std::string_view text;   // empty: the module has no line in this listing
  std::string_view after;  // the line's place: after the line beginning with this word
};

// What an analysis module gives the shell: the words that name it on a command line (each is
// a command of its own, listed by "list commands" with the description), its messages, its
// lines in the item listings and its operations. A
// module's settings live in the context from first use (moduleSettings); its analysis object,
// made by `create`, lives in the module's slot. The operations stay null while the module is
// not part of the program.
struct AnalysisEntry {
  AnalysisKind kind;
  std::span<const std::string_view> words;  // the first is the name "set" and "list" answer to
  std::string_view description;             // the command's one line in the command table
  std::string_view problemMessage;          // shown when the analysis object cannot be made
  std::string_view noResultsMessage;        // "save <module>" while the slot is empty
  ListingLine listItem{};                   // in "list list"
  ListingLine setItem{};                    // in "list set"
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

// A listing's fixed lines with each module's line (the member names which listing) put in its
// place, modules in registry order.
std::vector<std::string_view> withModuleLines(std::span<const std::string_view> lines,
                                              ListingLine AnalysisEntry::*listing);

}  // namespace talvex
