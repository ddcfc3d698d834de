/*
 * Runs one command line, typed or from a data file: it is split into entries, filler words and the
 * one-command precision and verbosity words are taken off, and the command word is looked up. A
 * line from a data file is checked by dataFileRefusal, and a command that needs data is refused
 * without it. Otherwise the handler runs in runCommandGuarded inside runInterruptibly, so an
 * interruption passes the memory guard untouched and reaches the outer handler.
 */
#include "shell/dispatcher.h"

#include <algorithm>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>

#include "analysis/analysis_registry.h"
#include "core/context.h"
#include "shell/embedded_commands.h"
#include "shell/interruption.h"
#include "shell/tokenizer.h"
#include "ui/text_services.h"

namespace talvex {
namespace {

// "set" keeps the modifier words as values; "list fullprecision" asks for the setting itself.
bool takesModifiers(const TokenArray& tokens) {
  // Entry 0 is already lower-cased by dispatchCommand. "list fullprecision" has a count of 2 and
  // keeps its word as the setting's name; "list fullprecision verbosely" has 3, so there the word
  // is taken as a modifier.
  const std::string& word = tokens[0];
  if (word == "set") return false;
  bool listsPrecision = (word == "l" || word == "list") && tokens.count() == 2 &&
                        lowerCased(tokens[1]) == "fullprecision";
  return !listsPrecision;
}

// The value one kind of modifier word on the line gives (the words are taken off the line), or
// nothing when the line has none of them.
std::optional<bool> modifierWords(TokenArray& tokens, bool current,
                                  void (*apply)(bool&, TokenArray&)) {
  // apply works on a copy of the current setting; an unchanged entry count means no word matched,
  // and the setting is left to stand.
  const int before = tokens.count();
  apply(current, tokens);
  if (tokens.count() == before) return std::nullopt;
  return current;
}

}  // namespace

void runCommandGuarded(Context& context, std::string_view word, const std::function<void()>& work) {
  auto report = [&] {
    context.ui.showError("Not enough memory for '" + std::string(word) +
                         "': the command was stopped and the loaded data are kept.");
  };
  try {
    work();
  } catch (const std::bad_alloc&) {
    report();
  } catch (const std::length_error&) {  // a size beyond what any container can hold
    report();
  }
}

void dispatchCommand(Context& context, std::string_view line) {
  ProgramOptions& options = context.options;
  CommandLine command;
  command.text = std::string(line);
  if (!tokenize(context.ui, line, command.tokens)) {
    options.polite = false;
    return;
  }
  dropFillerWords(command.tokens, command.modules, options.polite);
  command.tokens.set(0, lowerCased(command.tokens[0]));

  std::optional<bool> fullPrecision;
  std::optional<bool> verboseOutput;
  if (takesModifiers(command.tokens)) {
    fullPrecision = modifierWords(command.tokens, options.fullPrecision, applyPrecisionModifiers);
    verboseOutput = modifierWords(command.tokens, options.verboseOutput, applyVerbosityModifiers);
  }
  ModifierScope modifiers(options, fullPrecision, verboseOutput);

  // Copied because the handler gets the command line to change, while the word is still needed for
  // the error texts and by runInterruptibly after the handler returns.
  const std::string word = command.tokens[0];
  const std::optional<CommandRow> row = findCommand(word);
  if (!row) {
    context.ui.showError("Unrecognized command. Try 'list commands'.");
  } else if (std::string refused =
                 context.embeddedDepth > 0 ? dataFileRefusal(*row, command, line) : "";
             !refused.empty()) {
    context.ui.showError(refused);
  } else if (row->needsData && !options.dataSet) {
    context.ui.showError("No data.");
  } else {
    runInterruptibly(context, word, row->readsOnly, [&] {
      runCommandGuarded(context, word, [&] { row->handler(context, command); });
    });
  }

  // Also done when tokenizing fails, so "please" counts for one line only.
  options.polite = false;
}

}  // namespace talvex
