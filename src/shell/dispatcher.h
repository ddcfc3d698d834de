#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string_view>

#include "core/command_line.h"

namespace talvex {

struct Context;

using CommandHandler = void (*)(Context& context, CommandLine& line);

// A row of the command table: the command word, whether it needs a loaded data set ("No
// data." otherwise), its handler and a one-line description.
struct CommandRow {
  std::string_view name;
  bool needsData;
  CommandHandler handler;
  std::string_view description;
  // A command that cannot change the loaded data (help, listings, directories): Ctrl-C needs
  // no copy of the data to restore, which on a large data set costs time and memory.
  bool readsOnly = false;
};

// The table, sorted by command word (see command_table.cpp); the analysis modules' words are
// not in it.
std::span<const CommandRow> commandTable();
// The row of a command word: the table's, or an analysis module's made from its registry row.
std::optional<CommandRow> findCommand(std::string_view word);

// Runs a command's work. Running out of memory (an outsized request, a huge file) ends the
// command with an error naming it instead of ending the program; what the command had not yet
// replaced (the loaded data, earlier results) is kept.
void runCommandGuarded(Context& context, std::string_view word, const std::function<void()>& work);

// Runs one command line: tokenizes it, drops filler words, applies the one-command precision
// and verbosity words and runs the handler of its command word.
void dispatchCommand(Context& context, std::string_view line);

}  // namespace talvex
