#pragma once

#include <span>
#include <string_view>

#include "shell/token_array.h"

namespace talvex {

struct Context;

// One command line after tokenizing: its entries and the analysis modules it names.
struct CommandLine {
  TokenArray tokens;
  ModuleFlags modules;
};

using CommandHandler = void (*)(Context& context, CommandLine& line);

// A row of the command table: the command word, whether it needs a loaded data set ("No
// data." otherwise), its handler and a one-line description.
struct CommandRow {
  std::string_view name;
  bool needsData;
  CommandHandler handler;
  std::string_view description;
};

// The table, sorted by command word (see command_table.cpp).
std::span<const CommandRow> commandTable();
const CommandRow* findCommand(std::string_view word);

// Runs one command line: tokenizes it, drops filler words, applies the one-command precision
// and verbosity words and runs the handler of its command word.
void dispatchCommand(Context& context, std::string_view line);

// Consulted before any change of the data that analysis results depend on: asks (when results
// exist and askToReplace is on) and clears every analysis object. False when refused.
bool confirmResultsInvalidation(Context& context, bool announce);

}  // namespace talvex
