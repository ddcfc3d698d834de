/*
 * Routes an analysis module's command word to that module's analysis object. moduleOfWord maps the
 * word, or a synonym, to a kind, and the registry entry supplies the factory. The object is
 * created once, kept in the context's slot for that kind, and handed the line's tokens.
 */
#include "shell/analysis_commands.h"

#include <optional>
#include <string>

#include "analysis/analysis_registry.h"
#include "shell/context.h"
#include "shell/dispatcher.h"

namespace talvex {
namespace {

std::optional<AnalysisKind> moduleOfWord(const std::string& word) {
  if (word == "superimposition" || word == "super") return AnalysisKind::kSuperimposition;
  if (word == "efa") return AnalysisKind::kEfa;
  if (word == "ptest") return AnalysisKind::kPtest;
  if (word == "pmiss" || word == "pmissing") return AnalysisKind::kPmissing;
  return std::nullopt;
}

}  // namespace

void analysisCommand(Context& context, CommandLine& line) {
  const std::optional<AnalysisKind> kind = moduleOfWord(line.tokens[0]);
  const AnalysisEntry* entry = kind ? analysisEntry(*kind) : nullptr;
  // An unknown word, or a module with no factory, is reported like an unknown command.
  if (entry == nullptr || entry->create == nullptr) {
    context.ui.showError("Unrecognized command. Try 'list commands'.");
    return;
  }
  auto& slot = context.slot(*kind);
  if (!slot) {
    slot = entry->create(context);
    // A failed creation leaves the slot empty, so the next command for the module tries again.
    if (!slot) {
      context.ui.showText(entry->problemMessage);
      return;
    }
  }
  slot->command(context, line.tokens);
}

}  // namespace talvex
