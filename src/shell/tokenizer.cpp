/*
 * Turns a command line into entries: tokenize splits it at blanks, keeping double-quoted text as
 * one entry; dropFillerWords then notes module names, removes filler words and joins key = value
 * pieces; and the two modifier functions take the precision and verbosity words off through
 * applyModifiers. After tokenize, entries are only removed or merged, so the count never grows
 * past the 20 it allows.
 */
#include "shell/tokenizer.h"

#include "analysis/analysis_registry.h"
#include "ui/text_services.h"
#include "ui/ui_hooks.h"

namespace talvex {
namespace {

// Removes a modifier word (or a two-word modifier) wherever it stands and reports the value
// it sets; the scan is left to right so that the last word wins.
template <typename Match>
void applyModifiers(bool& flag, TokenArray& tokens, Match match) {
  // After a removal i stays put so the word that moved into place is checked too: in "list
  // precisely full precision" "precisely" goes at index 1, then "full precision" goes as a pair
  // from the same index, and the flag keeps the last word's value.
  int i = 0;
  while (i < tokens.count()) {
    std::string word = lowerCased(tokens[i]);
    std::string next = i + 1 < tokens.count() ? lowerCased(tokens[i + 1]) : std::string();
    int consumed = match(word, next, flag);
    if (consumed == 0) {
      ++i;
      continue;
    }
    tokens.removeTokens(i, consumed);
  }
}

}  // namespace

bool tokenize(UiHooks& ui, std::string_view line, TokenArray& tokens) {
  tokens.clear();
  std::vector<std::string> pieces;
  std::size_t pos = 0;
  auto nextPiece = [&]() -> std::string_view {
    while (pos < line.size() && line[pos] == ' ') ++pos;
    std::size_t start = pos;
    while (pos < line.size() && line[pos] != ' ') ++pos;
    return line.substr(start, pos - start);
  };
  for (std::string_view piece = nextPiece(); !piece.empty(); piece = nextPiece()) {
    // A first word of "rem" in any case ends the split early, so quotes and the 20-entry limit are
    // not checked in a remark.
    if (pieces.empty() && lowerCased(piece) == "rem") {
      // A remark: only its first word is kept and the rest is not examined.
      tokens.append(piece);
      std::string_view word = nextPiece();
      if (!word.empty()) tokens.append(word);
      return true;
    }
    std::string entry(piece);
    bool quoted = piece.front() == '"';
    // A piece that opens a quote without closing it takes the raw line up to the next quote,
    // blanks included: for the quoted text my file.txt, the piece "my gets " file.txt" added, and
    // stripping the outer quotes gives one entry.
    if (quoted && (piece.size() == 1 || piece.back() != '"')) {
      std::size_t close = line.find('"', pos);
      if (close == std::string_view::npos) {
        ui.showError("Unmatched quote!");
        return false;
      }
      entry += line.substr(pos, close + 1 - pos);
      pos = close + 1;
    }
    if (quoted) {
      trimBlanks(entry);
      if (!entry.empty() && entry.front() == '"') entry.erase(0, 1);
      if (!entry.empty() && entry.back() == '"') entry.pop_back();
    }
    pieces.push_back(std::move(entry));
  }
  // The count is checked only after the whole line is split, and tokens, cleared above, stay empty
  // on failure.
  if (static_cast<int>(pieces.size()) > TokenArray::kMaxTokens) {
    ui.showError("Too many command line parameters!");
    return false;
  }
  for (const std::string& piece : pieces) tokens.append(piece);
  return true;
}

void dropFillerWords(TokenArray& tokens, ModuleFlags& modules, bool& polite) {
  int i = 0;
  while (i < tokens.count()) {
    std::string word = lowerCased(tokens[i]);
    if (const AnalysisEntry* module = analysisNamed(word)) modules.note(module->kind);
    if (word == "please") {
      polite = true;
      tokens.removeTokens(i, 1);
      continue;
    }
    if (word == "the" || word == "and" || word == "with" || word == "to") {
      tokens.removeTokens(i, 1);
      continue;
    }
    const std::string& entry = tokens[i];
    bool hasPrevious = i > 0;
    bool hasNext = i + 1 < tokens.count();
    // Three spellings give one entry: "a = b", "a =b" and "a= b" all become "a=b".
    if (entry == "=" && hasPrevious && hasNext) {
      tokens.set(i - 1, tokens[i - 1] + "=" + tokens[i + 1]);
      tokens.removeTokens(i, 2);
      continue;
    }
    if (hasPrevious && !entry.empty() && entry.front() == '=') {
      tokens.set(i - 1, tokens[i - 1] + entry);
      tokens.removeTokens(i, 1);
      continue;
    }
    if (hasNext && !entry.empty() && entry.back() == '=') {
      tokens.set(i, entry + tokens[i + 1]);
      tokens.removeTokens(i + 1, 1);
      // Steps past the merged entry so that, if it now ends in '=', it is not joined again with
      // what follows.
      ++i;
      continue;
    }
    ++i;
  }
}

void applyPrecisionModifiers(bool& fullPrecision, TokenArray& tokens) {
  applyModifiers(fullPrecision, tokens,
                 [](const std::string& word, const std::string& next, bool& flag) {
                   if (word == "precisely" || word == "+fp" || word == "precision" ||
                       word == "fullprecision") {
                     flag = true;
                     return 1;
                   }
                   if (word == "-fp") {
                     flag = false;
                     return 1;
                   }
                   if (word == "full" && next == "precision") {
                     flag = true;
                     return 2;
                   }
                   return 0;
                 });
}

void applyVerbosityModifiers(bool& verboseOutput, TokenArray& tokens) {
  applyModifiers(verboseOutput, tokens,
                 [](const std::string& word, const std::string& next, bool& flag) {
                   if (word == "verbosely" || word == "+v") {
                     flag = true;
                     return 1;
                   }
                   if (word == "briefly" || word == "-v") {
                     flag = false;
                     return 1;
                   }
                   if (word == "in" && next == "detail") {
                     flag = true;
                     return 2;
                   }
                   return 0;
                 });
}

}  // namespace talvex
